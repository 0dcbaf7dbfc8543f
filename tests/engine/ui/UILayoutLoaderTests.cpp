#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UISlider.h"

namespace tw {
namespace {

TEST(UILayoutLoader, BuildsATreeFromJson) {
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
  ASSERT_TRUE(r.Ok()) << r.Error;
  UIElement& root = *r.Root;
  auto* window = root.Find<UIPanel>("Window");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->RoundedCorners);
  EXPECT_NEAR(window->BackgroundColor.a, 128 / 255.0f, 1e-3);
  auto* title = root.Find<UIText>("Window/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->PlainText(), "Paused");
  EXPECT_EQ(title->AlignH, UITextAlignH::CENTER);
  EXPECT_EQ(title->Pivot, Vec2(0.5f, 0));
  EXPECT_EQ(root.Find<UIButton>("Window/Resume")->Label()->Text, "Resume");
  EXPECT_EQ(root.Find<UISlider>("Window/Volume")->Value(), 8);
  EXPECT_EQ(root.Find<UIDropdown>("Window/Quality")->CaptionText(), "High");
  EXPECT_NE(root.Find("Window/Saves/Content/Row"), nullptr);
}

TEST(UILayoutLoader, ErrorsNameTheElementAndField) {
  struct Case { const char* Json; const char* Error; } cases[] = {
      {R"({"name": "A", "children": [{"name": "B", "size": [1]}]})", "x.json: A/B: field \"size\" must be [x, y]"},
      {R"({"name": "A", "colour": "#FFFFFF"})", "x.json: A: field \"colour\" is not a field of an element"},
      {R"({"name": "A", "kind": "window"})", "x.json: A: field \"kind\" must be one of element, panel, text, image, button, toggle, slider, inputField, dropdown, scrollList"},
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
    EXPECT_EQ(r.Root, nullptr);
  }
  EXPECT_FALSE(UILayoutLoader::LoadFile("/nonexistent/ui.json").Ok());
}

}  // namespace
}  // namespace tw
