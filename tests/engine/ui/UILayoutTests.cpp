#include <gtest/gtest.h>

#include "engine/ui/UIPanel.h"
#include "engine/ui/UIText.h"
#include "UITestFixture.h"

namespace tw {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3);
  EXPECT_NEAR(r.y, y, 1e-3);
  EXPECT_NEAR(r.w, w, 1e-3);
  EXPECT_NEAR(r.h, h, 1e-3);
}

TEST(UILayout, AnchorsPivotSizeAndScale) {
  UIElement root("Root");
  root.Stretch();
  // Pinned to the bottom-right corner, pivot there, 20 px in from both edges.
  auto* corner = root.Add<UIPanel>("Corner");
  corner->Place({1, 1}, {-20, -20}, {200, 100});
  // Stretched across the top with 10 px margins, 50 tall.
  auto* bar = root.Add<UIPanel>("Bar");
  bar->AnchorMin = {0, 0};
  bar->AnchorMax = {1, 0};
  bar->Pivot = {0.5f, 0};
  bar->AnchoredPosition = {0, 10};
  bar->SizeDelta = {-20, 50};
  // A centred box scaled 2x about its centre, with a child filling its left half.
  auto* box = root.Add<UIPanel>("Box");
  box->SizeDelta = {100, 100};
  box->Scale = {2, 2};
  auto* half = box->Add<UIPanel>("Half");
  half->AnchorMin = {0, 0};
  half->AnchorMax = {0.5f, 1};
  half->SizeDelta = {0, 0};

  root.LayoutTree({0, 0, 1920, 1080});
  ExpectRect(corner->CanvasRect(), 1920 - 20 - 200, 1080 - 20 - 100, 200, 100);
  ExpectRect(bar->CanvasRect(), 10, 10, 1900, 50);
  ExpectRect(box->CanvasRect(), 860, 440, 200, 200);
  ExpectRect(half->CanvasRect(), 860, 440, 100, 200);
  EXPECT_EQ(root.Find("Box/Half"), half);
  EXPECT_EQ(root.Find("Box/Missing"), nullptr);
  EXPECT_EQ(half->Path(), "Root/Box/Half");
}

TEST_F(UIFixture, LayoutScalesUniformlyWithTheWindow) {
  auto* root = Canvas->CreateRoot("Hud");
  auto* corner = root->Add<UIPanel>("Corner");
  corner->Place({1, 1}, {-20, -20}, {200, 100});

  // A 2400x1080 phone: same height, so the canvas is wider and the panel keeps its size.
  In->SetWindowSize({2400, 1080});
  Canvas->Layout();
  ExpectRect(corner->CanvasRect(), 2400 - 220, 1080 - 120, 200, 100);
  // A 960x540 window: everything at half size in window pixels.
  In->SetWindowSize({960, 540});
  Canvas->Layout();
  ExpectRect(corner->ScreenRect({960, 540}), 850, 480, 100, 50);
  // A 4:3 tablet: width decides, the canvas is taller than 1080.
  In->SetWindowSize({1024, 768});
  EXPECT_NEAR(Canvas->CanvasSize().y, 1440, 1e-3);
}

TEST(UIElementTree, ActiveAlphaAndGroupFlagsFollowParents) {
  UIElement root("Root");
  auto* mid = root.Add<UIPanel>("Mid");
  auto* leaf = mid->Add<UIPanel>("Leaf");
  mid->Alpha = 0.5f;
  leaf->Alpha = 0.5f;
  EXPECT_FLOAT_EQ(leaf->EffectiveAlpha(), 0.25f);
  mid->SetActive(false);
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  mid->Interactable = false;
  EXPECT_FALSE(leaf->InteractableInHierarchy());

  // Weak references notice destruction; reparenting keeps the element.
  UIElement::Ref ref(leaf);
  auto* other = root.Add("Other");
  leaf->SetParent(other);
  EXPECT_EQ(root.Find("Other/Leaf"), leaf);
  EXPECT_EQ(ref.Get(), leaf);
  root.DestroyChild(other);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(root.Find("Other"), nullptr);
}

TEST(UIText, RunsFromRichText) {
  UIText t("Price", "$5.<size=20>00");
  t.FontSize = 25;
  EXPECT_EQ(t.Runs().size(), 2u);
  EXPECT_EQ(t.PlainText(), "$5.00");
  t.Rich = false;
  EXPECT_EQ(t.Runs().size(), 1u);
}

}  // namespace
}  // namespace tw
