/*
 * Checks how JSON text becomes a tree of UI elements. Parse returns a result that holds either the
 * root, which the result owns, or an error that opens with the file name passed as the second
 * argument. The tests cover the fields of the built-in kinds, the exact wording of errors, and
 * kinds registered at run time. A registered kind stays available to later Parse calls, so it has
 * to be registered before the first document that uses it.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UISlider.h"

namespace tw {
namespace {

TEST(UILayoutLoader, BuildsATreeFromJson) {
  // The root gives no kind and becomes a plain element. The children exercise conversions whose
  // results differ from the raw JSON, such as a rounded slider value and an option picked by
  // index.
  auto r = UILayoutLoader::Parse(R"({
    "name": "Pause", "stretch": 0, "children": [
      { "kind": "panel", "name": "Window", "size": [600, 400], "color": "#20202080", "rounded": true,
        "children": [
          { "kind": "text", "name": "Title", "anchor": [0.5, 0], "position": [0, 20], "size": [500, 60],
            "text": "<b>Paused</b>", "fontSize": 40, "alignH": "center" },
          { "kind": "button", "name": "Resume", "label": "Resume", "size": [200, 60] },
          { "kind": "slider", "name": "Volume", "min": 0, "max": 10, "value": 7.6, "wholeNumbers": true },
          { "kind": "dropdown", "name": "Quality", "options": ["Low", "High"], "value": 1 },
          { "kind": "scrollList", "name": "Saves", "children": [ { "kind": "button", "name": "Row", "size": [0, 50] } ] }
        ] }
    ] })", "pause.json");
  // Stops here on a failed parse, since the next line dereferences Root, which is null when there
  // is an error.
  ASSERT_TRUE(r.Ok()) << r.Error;
  UIElement& root = *r.Root;
  auto* window = root.Find<UIPanel>("Window");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->RoundedCorners);
  // The last two hex digits are the alpha: 0x80 is 128, so about 0.502 once divided by 255.
  EXPECT_NEAR(window->BackgroundColor.a, 128 / 255.0f, 1e-3);
  auto* title = root.Find<UIText>("Window/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->PlainText(), "Paused");
  EXPECT_EQ(title->AlignH, UITextAlignH::CENTER);
  // The JSON sets only "anchor" for the title, and the pivot takes the same [0.5, 0].
  EXPECT_EQ(title->Pivot, Vec2(0.5f, 0));
  EXPECT_EQ(root.Find<UIButton>("Window/Resume")->Label()->Text, "Resume");
  // 7.6 lies within 0 to 10 and becomes 8 because the slider takes whole numbers.
  EXPECT_EQ(root.Find<UISlider>("Window/Volume")->Value(), 8);
  // The value is an index from zero, so 1 picks the second option.
  EXPECT_EQ(root.Find<UIDropdown>("Window/Quality")->CaptionText(), "High");
  // A scroll list puts its JSON children under a Content element that the document never mentions,
  // so paths to rows must include it.
  EXPECT_NE(root.Find("Window/Saves/Content/Row"), nullptr);
}

TEST(UILayoutLoader, ErrorsNameTheElementAndField) {
  // Messages are compared whole, so rewording one in the loader means changing it here. The
  // element path runs from the root, as in A/B; the last two cases have no element to name and
  // give only the file. 4294967297 is 2^32 + 1, which would turn into 1 if it were cut to 32 bits,
  // so the range has to be checked before narrowing.
  struct Case { const char* Json; const char* Error; } cases[] = {
      {R"({"name": "A", "children": [{"name": "B", "size": [1]}]})", "x.json: A/B: field \"size\" must be [x, y]"},
      {R"({"name": "A", "colour": "#FFFFFF"})", "x.json: A: field \"colour\" is not a field of an element"},
      {R"({"name": "A", "kind": "window"})", "x.json: A: field \"kind\" must be one of element, panel, text, image, button, toggle, slider, inputField, dropdown, scrollList, animation, or a kind the game adds"},
      {R"({"name": "A", "kind": "panel", "color": "red"})", "x.json: A: field \"color\" must be a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]"},
      {R"({"name": "A", "kind": "text", "alignH": "middle"})", "x.json: A: field \"alignH\" must be one of \"left\", \"center\", \"right\" (or 0 to 2)"},
      {R"({"name": "A", "kind": "text", "alignH": 7})", "x.json: A: field \"alignH\" must be one of \"left\", \"center\", \"right\" (or 0 to 2)"},
      {R"({"name": "A", "kind": "dropdown", "value": 4294967297})", "x.json: A: field \"value\" must be a whole number from -2147483648 to 2147483647"},
      {R"({"name": "A", "kind": "text", "options": []})", "x.json: A: field \"options\" is not a field of a text element"},
      {R"({"name": "A", "children": [3]})", "x.json: A: field \"children[0]\" must be an element (a JSON object)"},
      {R"([1, 2])", "x.json: must hold one element (a JSON object)"},
      {R"({"name": )", "x.json: is not valid JSON"},
  };
  for (auto& c : cases) {
    auto r = UILayoutLoader::Parse(c.Json, "x.json");
    EXPECT_EQ(r.Error, c.Error) << c.Json;
    // An error deep in the tree, like the one in child B, discards the whole tree; callers never
    // get a partial one.
    EXPECT_EQ(r.Root, nullptr);
  }
  EXPECT_FALSE(UILayoutLoader::LoadFile("/nonexistent/ui.json").Ok());
}

// A game's own kind: made by its factory, reading the element's and a panel's fields, then its own.
struct NamedPanel : UIPanel {
  std::string Title;
};

TEST(UILayoutLoader, AnimationsActionsKeypadsAndKindsAGameAdds) {
  // A kind is a factory plus a reader for its extra fields. The reader handles only "title"; the
  // name, colour and children are read without its help.
  UILayoutLoader::RegisterKind("namedPanel", UILayoutKind{[] { return std::make_unique<NamedPanel>(); },
                                                          [](UIElement& e, JsonFields& f) {
                                                            // The static_cast does no check of its own: it
                                                            // relies on this reader being given elements made by
                                                            // the factory registered beside it.
                                                            f.Opt("title", static_cast<NamedPanel&>(e).Title);
                                                          }});
  EXPECT_TRUE(UILayoutLoader::HasKind("namedPanel"));
  auto r = UILayoutLoader::Parse(R"({
    "kind": "namedPanel", "name": "Bank", "title": "Bank", "color": "#102030", "children": [
      { "kind": "animation", "name": "Open", "id": "BankWindow", "duration": 0.4, "ease": "OUT_BACK",
        "fromAlpha": 0.5, "fromOffset": [0, 40], "fromScale": [0.9, 0.9] },
      { "kind": "button", "name": "Close", "action": "CloseApp Bank" },
      { "kind": "inputField", "name": "Amount", "keypad": "number" }
    ] })", "bank.json");
  ASSERT_TRUE(r.Ok()) << r.Error;
  // The cast succeeds only if the registered factory made the root. The result still owns the
  // element, so this pointer is valid only as long as r keeps it.
  auto* bank = dynamic_cast<NamedPanel*>(r.Root.get());
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->Title, "Bank");
  // Blue is the last pair of digits, 0x30 or 48, giving about 0.188. It shows that a kind built on
  // a panel gets the panel's fields too.
  EXPECT_NEAR(bank->BackgroundColor.b, 0x30 / 255.0f, 1e-3);
  auto* open = bank->Find<UIAnimation>("Open");
  ASSERT_NE(open, nullptr);
  // The id is separate from the element's name: Find looks for "Open", while Id holds
  // "BankWindow".
  EXPECT_EQ(open->Id, "BankWindow");
  EXPECT_EQ(open->EaseType, Ease::OUT_BACK);
  EXPECT_EQ(open->FromScale, Vec2(0.9f, 0.9f));
  EXPECT_EQ(bank->Find<UIButton>("Close")->Action, "CloseApp Bank");
  EXPECT_EQ(bank->Find<UIInputField>("Amount")->Keypad, UIKeypadLayout::NUMBER);

  // A misspelt field on an added kind is refused just as on a built-in one, and the message uses
  // the registered name.
  struct Case { const char* Json; const char* Error; } cases[] = {
      {R"({"kind": "namedPanel", "name": "A", "titel": "x"})", "x.json: A: field \"titel\" is not a field of a namedPanel element"},
      {R"({"kind": "animation", "name": "A", "ease": "WOBBLE"})", "x.json: A: field \"ease\" must be the name of an ease"},
      {R"({"kind": "inputField", "name": "A", "keypad": "phone"})", "x.json: A: field \"keypad\" must be one of \"text\", \"number\" (or 0, 1)"},
  };
  for (auto& c : cases) EXPECT_EQ(UILayoutLoader::Parse(c.Json, "x.json").Error, c.Error) << c.Json;
  // Built-in kinds stay what they are.
  UILayoutLoader::RegisterKind("panel", UILayoutKind{[] { return std::make_unique<NamedPanel>(); }, nullptr});
  // Registering under a built-in name doesn't replace that kind, so the panel made here is not a
  // NamedPanel. The parse result is a temporary that dies with this statement, which is why the
  // pointer is compared at once and not kept.
  EXPECT_EQ(dynamic_cast<NamedPanel*>(UILayoutLoader::Parse(R"({"kind": "panel"})", "x.json").Root.get()), nullptr);
}

}  // namespace
}  // namespace tw
