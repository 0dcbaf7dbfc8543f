/*
 * Lays out one 620 by 900 panel of sample widgets under a single canvas root, from texts and
 * buttons through inputs and a list to filled images and a faded group. A running height hands out
 * the top of each row, and widgets that share a row reuse the position of the one placed first, so
 * the order of the calls decides the layout. Values are fixed and no handlers are attached.
 */
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "tests/render/DemoScene.h"

namespace tw::render::demo {

void BuildUi(UICanvas& canvas) {
  UIElement* root = canvas.CreateRoot("Demo");
  auto* panel = root->Add<UIPanel>("Panel", "Panel", Color{0.12f, 0.14f, 0.18f, 0.88f});
  panel->RoundedCorners = true;
  // Anchor and pivot are both {1, 0}, so the -30 keeps the panel's right edge 30 units inside the
  // canvas's right edge.
  panel->Place({1, 0}, {-30, 30}, {620, 900});
  panel->Pivot = {1, 0};
  float y = 30;
  // Returns the current top, then moves y past the row and an 18 unit gap: row(50) gives 30 and
  // leaves y at 98, so row(70) gives 98 and leaves 186. Each call uses up a row.
  auto row = [&](float h) {
    float at = y;
    y += h + 18;
    return at;
  };
  auto* title = panel->Add<UIText>("Title", "Title", "Balance <b>$1,250</b><size=70%>.75</size>  <color=#7CFC00>+$12.50</color>");
  title->FontSize = 40;
  title->Place({0, 0}, {30, row(50)}, {560, 50});
  title->Pivot = {0, 0};
  auto* body = panel->Add<UIText>("Body", "Body",
                                  "Prices in € £ ¥ ₺ are shown with the <color=#FFD700>sprite</color> <sprite=0> of "
                                  "their coin; long lines wrap at the panel's edge.");
  body->FontSize = 26;
  body->Place({0, 0}, {30, row(70)}, {560, 70});
  body->Pivot = {0, 0};
  auto button = [&](const char* name, const char* label, float x, float top, bool enabled) {
    auto* b = panel->Add<UIButton>(name, name, label);
    b->RoundedCorners = true;
    b->Place({0, 0}, {x, top}, {170, 60});
    b->Pivot = {0, 0};
    b->Interactable = enabled;
    b->Label()->FontSize = 26;
    return b;
  };
  // Taken once for all three buttons; a row() call in each would stack them. At 170 wide they
  // leave gaps of 25 and end at 590, 30 short of the panel's edge.
  float top = row(60);
  button("Buy", "Buy", 30, top, true)->NormalColor = {0.35f, 0.8f, 0.45f, 1};
  button("Sell", "Sell", 225, top, true);
  button("Locked", "Locked", 420, top, false);
  auto* toggle = panel->Add<UIToggle>("Music", "Music", true);
  toggle->Place({0, 0}, {30, row(40)}, {40, 40});
  toggle->Pivot = {0, 0};
  auto* slider = panel->Add<UISlider>("Sensitivity", "Sensitivity");
  // The 5 centres the 30 high slider on the 40 high toggle, which must be placed first.
  slider->Place({0, 0}, {100, toggle->AnchoredPosition.y + 5}, {460, 30});
  slider->Pivot = {0, 0};
  slider->HandleSize = 30;
  slider->SetValue(0.65f);
  auto* field = panel->Add<UIInputField>("Price", "Price");
  field->FontSize = 28;
  field->Place({0, 0}, {30, row(50)}, {260, 50});
  field->Pivot = {0, 0};
  field->Placeholder = "Enter price";
  field->SetText("4.99");
  auto* dropdown = panel->Add<UIDropdown>("Quality", "Quality");
  dropdown->Place({0, 0}, {310, field->AnchoredPosition.y}, {250, 50});
  dropdown->Pivot = {0, 0};
  // Options go in before SetValue, so the value has an entry to refer to.
  dropdown->SetOptions({"Low", "Medium", "High"});
  dropdown->SetValue(1);
  dropdown->Caption()->FontSize = 26;
  auto* list = panel->Add<UIScrollList>("List", "List");
  list->BackgroundColor = {1, 1, 1, 0.08f};
  list->Place({0, 0}, {30, row(300)}, {560, 300});
  list->Pivot = {0, 0};
  // Builds a blank row and hands over its ownership; the loop below fills in the words. That loop
  // finds the child by the name "Text" and casts it to UIText unchecked, so name and type must
  // change in both places.
  list->SetRowFactory([] {
    auto r = std::make_unique<UIPanel>("Row", Color{1, 1, 1, 0.12f});
    r->SizeDelta = {0, 56};
    auto* t = r->Add<UIText>("Text", "Text", "");
    t->Stretch(12);
    t->FontSize = 24;
    return r;
  });
  const char* names[] = {"Cereal x12", "Milk 1L x6", "Apples x20", "Bread x8", "Cheese x10", "Soda x24", "Rice x15"};
  // A null row skips its name instead of ending the loop.
  for (const char* n : names)
    if (UIElement* r = list->TakeRow()) static_cast<UIText*>(r->Find("Text"))->SetText(std::string(n) + "   <b>$3.20</b>");
  auto* ring = panel->Add<UIImage>("Hold", "Hold", "HoldRing");
  ring->FillMethod = UIFillMethod::RADIAL_360;
  ring->SetFillAmount(0.7f);
  ring->Tint = {1, 0.85f, 0.2f, 1};
  ring->Place({0, 0}, {30, row(90)}, {90, 90});
  ring->Pivot = {0, 0};
  auto* bar = panel->Add<UIImage>("Progress", "Progress");
  bar->FillMethod = UIFillMethod::HORIZONTAL;
  bar->SetFillAmount(0.4f);
  bar->Tint = {0.3f, 0.6f, 1, 1};
  // Centred on the ring beside it: (90 - 30) / 2 = 30.
  bar->Place({0, 0}, {150, ring->AnchoredPosition.y + 30}, {410, 30});
  bar->Pivot = {0, 0};
  auto* icon = panel->Add<UIImage>("Icon", "Icon", "icon:Cereal Box");
  icon->Place({0, 0}, {30, row(90)}, {90, 90});
  icon->Pivot = {0, 0};
  // A faded, scaled group: the whole sub-panel at 60% opacity and 90% size.
  auto* group = panel->Add<UIPanel>("Faded", "Faded", Color{0.9f, 0.4f, 0.2f, 1});
  group->Place({0, 0}, {150, icon->AnchoredPosition.y}, {410, 90});
  group->Pivot = {0, 0};
  group->SetAlpha(0.6f);
  group->Scale = {0.9f, 0.9f};
  // A child of the group, not of the panel, so that it shows the group's opacity and scale.
  auto* gt = group->Add<UIText>("Text", "Text", "Group at 60% and 90% size");
  gt->Stretch(10);
  gt->FontSize = 26;
  gt->AlignH = UITextAlignH::CENTER;
}

}  // namespace tw::render::demo
