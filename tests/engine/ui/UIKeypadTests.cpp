/*
 * Drives the on-screen keypad through real taps: focusing an input field in touch mode makes the
 * canvas open its keypad, and the keys tapped there edit that field until the edit ends. The
 * fixture supplies one field near the top with the default layout and one lower down with the
 * number layout. Touch mode is set before the tap that gives a field its focus, and ClearFocus
 * separates one edit from the next.
 */
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIKeypad.h"
#include "UITestFixture.h"

namespace tw {
namespace {

struct KeypadFixture : UIFixture {
  UIInputField* Search = nullptr;
  UIInputField* Count = nullptr;
  std::vector<std::string> Ends;
  KeypadFixture() {
    auto* root = Canvas->CreateRoot("Screen");
    Search = root->Add<UIInputField>("Search");
    Search->Place({0, 0}, {100, 100}, {400, 96});
    Count = root->Add<UIInputField>("Count");
    Count->Place({0, 0}, {100, 900}, {200, 96});
    Count->Keypad = UIKeypadLayout::NUMBER;
    Count->onEndEdit.Add(this, [this](const std::string& s) { Ends.push_back(s); });
    In->SetTouchMode(true);
    Frame();  // laid out
  }
  // ASSERT_NE leaves only this helper, so after a missing key the calling test goes on to its next
  // step. The macro also needs the void return type.
  void TapKey(const std::string& name) {
    UIButton* key = Canvas->Keypad().Key(name);
    ASSERT_NE(key, nullptr) << name;
    Tap(key->Center());
  }
};

TEST_F(KeypadFixture, OpensWithTheFocusInTheTouchLayoutOnly) {
  In->SetTouchMode(false);
  Tap(Search->Center());
  EXPECT_TRUE(Search->IsFocused());
  EXPECT_FALSE(Canvas->KeypadOpen());  // a keyboard types here
  // Drops the focus the first tap gave, so the next tap starts a new edit under touch mode.
  Canvas->ClearFocus();
  In->SetTouchMode(true);
  Tap(Search->Center());
  EXPECT_TRUE(Canvas->KeypadOpen());
  EXPECT_EQ(Canvas->Keypad().Layout(), UIKeypadLayout::TEXT);
  EXPECT_NE(Canvas->Keypad().Key("q"), nullptr);
  Tap({1800, 40});  // a press anywhere else ends the edit, and the keypad goes with it
  EXPECT_FALSE(Search->IsFocused());
  EXPECT_FALSE(Canvas->KeypadOpen());
}

TEST_F(KeypadFixture, NumberKeysTypeIntoTheFieldWithoutEndingTheEdit) {
  Tap(Count->Center());
  ASSERT_TRUE(Canvas->KeypadOpen());
  EXPECT_EQ(Canvas->Keypad().Layout(), UIKeypadLayout::NUMBER);
  EXPECT_EQ(Canvas->Keypad().Key("q"), nullptr);
  // The text grows to "12.5", Backspace cuts it to "12." and the last key makes "12.0".
  for (const char* k : {"1", "2", ".", "5", "Backspace", "0"}) TapKey(k);
  EXPECT_TRUE(Count->IsFocused());
  EXPECT_EQ(Count->Text(), "12.0");
  TapKey("Done");
  EXPECT_FALSE(Count->IsFocused());
  EXPECT_FALSE(Canvas->KeypadOpen());
  EXPECT_EQ(Ends, std::vector<std::string>{"12.0"});
}

TEST_F(KeypadFixture, LettersShiftForOneCapitalAndValidatorsStillApply) {
  Search->CharacterLimit = 4;
  Tap(Search->Center());
  // Shift raises only the first "p"; "o", the space and the second "p" then fill the limit of
  // four, so "x" is refused.
  for (const char* k : {"Shift", "p", "o", "Space", "p", "x"}) TapKey(k);
  EXPECT_EQ(Search->Text(), "Po p");
  EXPECT_FALSE(Canvas->Keypad().Shifted());
}

TEST_F(KeypadFixture, DocksAwayFromTheFieldOrIntoTheScreensOwnArea) {
  Vec2 canvas = Canvas->CanvasSize();
  Tap(Search->Center());  // a field near the top: the keypad sits at the bottom
  Rect board = Canvas->Keypad().Board()->CanvasRect();
  EXPECT_FLOAT_EQ(board.y + board.h, canvas.y);
  EXPECT_GT(board.y, Search->CanvasRect().y + Search->CanvasRect().h);
  Canvas->ClearFocus();
  Tap(Count->Center());  // near the bottom: at the top
  EXPECT_FLOAT_EQ(Canvas->Keypad().Board()->CanvasRect().y, 0);
  Canvas->ClearFocus();

  auto* dock = Canvas->CreateRoot("Dock");
  dock->Place({0, 0}, {1200, 300}, {700, 500});
  Count->KeypadDock = UIElement::Ref(dock);
  Tap(Count->Center());
  Frame();
  board = Canvas->Keypad().Board()->CanvasRect();
  EXPECT_FLOAT_EQ(board.x, 1200);
  EXPECT_FLOAT_EQ(board.w, 700);
  // Every key stays a fingertip wide unless a dock is too small for it.
  for (auto& row : Canvas->Keypad().Board()->Find("NumberKeys")->Children())
    for (auto& key : row->Children()) {
      // Taking the smaller side holds both width and height to the 96 minimum.
      EXPECT_GE(std::min(key->CanvasRect().w, key->CanvasRect().h), 96.0f) << key->Name;
      EXPECT_GE(key->CanvasRect().x, board.x);
      EXPECT_LE(key->CanvasRect().x + key->CanvasRect().w, board.x + board.w + 0.01f);
    }
}

}  // namespace
}  // namespace tw
