#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"
#include "UITestFixture.h"

namespace tw {
namespace {

struct FieldFixture : UIFixture {
  UIInputField* Field = nullptr;
  std::vector<std::string> Changes, Ends;
  const Vec2 FieldCentre{300, 115};
  FieldFixture() {
    auto* root = Canvas->CreateRoot("Price");
    Field = root->Add<UIInputField>("Input");
    Field->Place({0, 0}, {200, 100}, {200, 30});
    Field->onValueChanged.Add(this, [this](const std::string& s) { Changes.push_back(s); });
    Field->onEndEdit.Add(this, [this](const std::string& s) { Ends.push_back(s); });
  }
  void Type(const std::string& text) {
    In->QueueText(text);
    Frame();
  }
  void Key(KeyCode k) {
    In->QueueKey(k, true);
    In->QueueKey(k, false);
    Frames(2);
  }
};

TEST_F(FieldFixture, TypingNeedsFocusAndTheValidatorRejectsLetters) {
  Field->Validator = [](const std::string&, char32_t c) { return (c >= '0' && c <= '9') || c == '.'; };
  Type("12");
  EXPECT_EQ(Field->Text(), "");  // not focused yet
  Tap(FieldCentre);
  EXPECT_TRUE(Field->IsFocused());
  EXPECT_TRUE(Canvas->HasTextFocus());
  Type("1a2.b5");
  EXPECT_EQ(Field->Text(), "12.5");
  Key(KeyCode::BACKSPACE);
  EXPECT_EQ(Field->Text(), "12.");
  Key(KeyCode::LEFT_ARROW);
  Type("9");
  EXPECT_EQ(Field->Text(), "129.");
  EXPECT_EQ(Changes, (std::vector<std::string>{"1", "12", "12.", "12.5", "12.", "129."}));
  Key(KeyCode::RETURN);
  EXPECT_FALSE(Field->IsFocused());
  EXPECT_EQ(Ends, std::vector<std::string>{"129."});
  Type("7");
  EXPECT_EQ(Field->Text(), "129.");
}

// The game's keys read the text focus from the input model: a focused field holds it, and it goes
// a frame after the edit ends, also when the field is destroyed while focused.
TEST_F(FieldFixture, AFocusedFieldHoldsTheKeyboardUntilTheFrameAfterTheEdit) {
  EXPECT_FALSE(In->TextFocused());
  Tap(FieldCentre);
  EXPECT_TRUE(In->TextFocused());
  In->QueueKey(KeyCode::ESCAPE, true);
  In->QueueKey(KeyCode::ESCAPE, false);
  Frame();
  EXPECT_FALSE(Field->IsFocused());
  EXPECT_TRUE(In->TextFocused());  // the Escape that ended the edit is still the text's
  Frame();
  EXPECT_FALSE(In->TextFocused());
  Tap(FieldCentre);
  Canvas->DestroyRoot(Canvas->Find("Price"));
  Frames(2);
  EXPECT_FALSE(In->TextFocused());
}

TEST_F(FieldFixture, ASubmittingFieldKeepsTheFocusOnReturn) {
  Field->SubmitKeepsFocus = true;
  std::vector<std::string> submitted;
  Field->onSubmit.Add(this, [&](const std::string& s) { submitted.push_back(s); });
  Tap(FieldCentre);
  In->QueueText("one");
  In->QueueKey(KeyCode::RETURN, true);
  In->QueueKey(KeyCode::RETURN, false);
  Frames(2);
  EXPECT_EQ(submitted, std::vector<std::string>{"one"});
  EXPECT_TRUE(Field->IsFocused());
  EXPECT_TRUE(Ends.empty());
  Key(KeyCode::ESCAPE);
  EXPECT_FALSE(Field->IsFocused());
}

TEST_F(FieldFixture, PressElsewhereEndsTheEdit) {
  Tap(FieldCentre);
  Type("\xC3\xA9t\xC3\xA9");  // "été": the caret steps over whole characters
  Key(KeyCode::BACKSPACE);
  EXPECT_EQ(Field->Text(), "\xC3\xA9t");
  Tap({1500, 900});
  EXPECT_FALSE(Field->IsFocused());
  EXPECT_EQ(Ends, std::vector<std::string>{"\xC3\xA9t"});
  // Hiding a focused field ends its edit too.
  Tap(FieldCentre);
  Field->SetActive(false);
  Frame();
  EXPECT_FALSE(Canvas->HasTextFocus());
  EXPECT_EQ(Ends.size(), 2u);
}

TEST_F(FieldFixture, LimitAndEditingValidator) {
  Field->CharacterLimit = 3;
  Tap(FieldCentre);
  Type("abcd");
  EXPECT_EQ(Field->Text(), "abc");
  // An editing validator rewrites the text itself: here it drops a leading "$".
  Field->CharacterLimit = 0;
  Field->SetText("$4");
  Field->EditValidator = [](std::string& text, size_t& caret, char32_t c) -> char32_t {
    if (!text.empty() && text[0] == '$') {
      text.erase(0, 1);
      --caret;
    }
    text.insert(caret, 1, static_cast<char>(c));
    ++caret;
    return c;
  };
  Type("2");
  EXPECT_EQ(Field->Text(), "42");
  EXPECT_EQ(Field->CaretPosition(), 2u);
}

}  // namespace
}  // namespace tw
