// A controller on a screen: the d-pad moves the focus to the nearest element that way, A presses
// the focused one (and is not also the game's), a covering screen keeps the focus until it goes,
// an open list keeps it on its items, a list scrolls to what is focused.
#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UISlider.h"
#include "tests/engine/ui/UITestFixture.h"

namespace tw {
namespace {

struct NavFixture : UIFixture {
  UIElement* Screen = nullptr;
  std::vector<UIButton*> Buttons;  // a 2 x 2 grid: 0 1 / 2 3
  std::vector<int> Clicks = std::vector<int>(4, 0);

  NavFixture() {
    Screen = Canvas->CreateRoot<UIElement>("Screen");
    for (int i = 0; i < 4; ++i) {
      auto* b = Screen->Add<UIButton>("B" + std::to_string(i));
      b->RaycastTarget = true;
      b->Place({0, 0}, {200.0f + 400 * (i % 2), 200.0f + 200 * (i / 2)}, {300, 120});
      b->onClick.Add(this, [this, i] { ++Clicks[size_t(i)]; });
      Buttons.push_back(b);
    }
  }
  void Tap(KeyCode k) {
    In->QueueKey(k, true);
    Frame();
    In->QueueKey(k, false);
    Frame();
  }
  UIElement* Focused() { return Canvas->Navigator().Focused(); }
};

TEST_F(NavFixture, TheDpadMovesTheFocusAndAPressesWithoutReachingTheGame) {
  Tap(KeyCode::PAD_RIGHT);  // the first press shows the focus on the first element
  ASSERT_EQ(Focused(), Buttons[0]);
  EXPECT_TRUE(Canvas->Navigator().Shown());
  struct Step {
    KeyCode Key;
    int Then;
  } steps[] = {{KeyCode::PAD_RIGHT, 1}, {KeyCode::PAD_DOWN, 3}, {KeyCode::PAD_LEFT, 2},
               {KeyCode::PAD_LEFT, 2} /* nothing further */, {KeyCode::PAD_UP, 0}};
  for (const Step& s : steps) {
    Tap(s.Key);
    EXPECT_EQ(Focused(), Buttons[size_t(s.Then)]) << KeyCodeName(s.Key);
  }
  bool gameSawA = false;
  In->QueueKey(KeyCode::PAD_A, true);
  Frame();
  gameSawA = In->GetKeyDown(KeyCode::PAD_A);
  EXPECT_EQ(Clicks[0], 0) << "the click comes as A comes up";
  In->QueueKey(KeyCode::PAD_A, false);
  Frame();
  gameSawA = gameSawA || In->GetKeyUp(KeyCode::PAD_A);
  EXPECT_EQ(Clicks, (std::vector<int>{1, 0, 0, 0}));
  EXPECT_FALSE(gameSawA);

  // The mouse hides the focus; first-person play (the cursor locked) leaves the pad alone.
  In->QueueMouseDelta(5, 0);
  Frame();
  EXPECT_FALSE(Canvas->Navigator().Shown());
  In->SetCursorLocked(true);
  In->QueueKey(KeyCode::PAD_A, true);
  Frame();
  EXPECT_TRUE(In->GetKeyDown(KeyCode::PAD_A));
  In->QueueKey(KeyCode::PAD_A, false);
  Frame();
  EXPECT_EQ(Clicks[0], 1);
}

TEST_F(NavFixture, ACoveringDialogHoldsTheFocusAndGivesItBack) {
  Tap(KeyCode::PAD_RIGHT);
  Tap(KeyCode::PAD_RIGHT);
  ASSERT_EQ(Focused(), Buttons[1]);
  auto* dialog = Canvas->CreateRoot<UIElement>("Dialog", 5);
  auto* dim = dialog->Add<UIImage>("Dim");
  dim->Stretch();
  auto* ok = dialog->Add<UIButton>("Ok");
  ok->RaycastTarget = true;
  ok->Place({0.5f, 0.5f}, {0, 0}, {300, 120});
  Tap(KeyCode::PAD_DOWN);
  EXPECT_EQ(Focused(), ok) << "the focus stayed under the dialog";
  Tap(KeyCode::PAD_UP);
  EXPECT_EQ(Focused(), ok) << "the focus left the dialog for what it covers";
  Canvas->DestroyRoot(dialog);
  Frame();
  EXPECT_EQ(Focused(), Buttons[1]) << "the focus did not come back";
  Tap(KeyCode::PAD_DOWN);
  EXPECT_EQ(Focused(), Buttons[3]);
}

TEST_F(NavFixture, AnOpenListKeepsTheFocusAndBClosesIt) {
  auto* d = Screen->Add<UIDropdown>("Quality");
  d->RaycastTarget = true;
  d->Place({0, 0}, {200, 700}, {300, 80});
  d->SetOptions({"Low", "Medium", "High"});
  d->SetValue(0, false);
  Canvas->Navigator().SetFocus(d);
  d->SetValue(1, false);
  Tap(KeyCode::PAD_A);
  ASSERT_TRUE(d->IsOpen());
  EXPECT_EQ(Focused(), d->List()->Find("Item 1")) << "the list opens on its chosen item";
  Tap(KeyCode::PAD_UP);
  Tap(KeyCode::PAD_UP);  // nothing above the first item but the list's own owner, which it keeps off
  EXPECT_EQ(Focused(), d->List()->Find("Item 0"));
  Tap(KeyCode::PAD_DOWN);
  Tap(KeyCode::PAD_DOWN);
  Tap(KeyCode::PAD_A);
  EXPECT_EQ(d->Value(), 2);
  Tap(KeyCode::PAD_A);  // open again, then B shuts it without choosing
  ASSERT_TRUE(d->IsOpen());
  In->QueueKey(KeyCode::PAD_B, true);
  Frame();
  EXPECT_FALSE(In->GetKeyDown(KeyCode::PAD_B)) << "B closing the list is not also the game's cancel";
  In->QueueKey(KeyCode::PAD_B, false);
  Frame();
  EXPECT_FALSE(d->IsOpen());
  EXPECT_EQ(d->Value(), 2);
}

TEST_F(NavFixture, ASliderMovesAndAListScrollsToTheFocus) {
  auto* s = Screen->Add<UISlider>("Speed");
  s->RaycastTarget = true;
  s->Place({0, 0}, {1100, 200}, {300, 40});
  s->SetRange(0, 1, false);
  s->SetValue(0.5f, false);
  Canvas->Navigator().SetFocus(s);
  Tap(KeyCode::PAD_RIGHT);
  EXPECT_NEAR(s->Value(), 0.55f, 1e-4f);
  Tap(KeyCode::PAD_LEFT);
  Tap(KeyCode::PAD_LEFT);
  EXPECT_NEAR(s->Value(), 0.45f, 1e-4f);

  auto* list = Screen->Add<UIScrollList>("List");
  list->RaycastTarget = true;
  list->Place({0, 0}, {1100, 400}, {400, 300});
  list->SetRowFactory([] {
    auto b = std::make_unique<UIButton>("Row");
    b->RaycastTarget = true;
    b->SizeDelta = {400, 90};
    return b;
  });
  for (int i = 0; i < 8; ++i) list->TakeRow();
  Canvas->Layout();
  Canvas->Navigator().SetFocus(list->ActiveRows()[0]);
  for (int i = 0; i < 7; ++i) Tap(KeyCode::PAD_DOWN);
  EXPECT_EQ(Focused(), list->ActiveRows()[7]);
  EXPECT_GT(list->ScrollOffset(), 300.0f) << "the last row is out of sight";
  Canvas->Layout();
  Rect row = Focused()->CanvasRect(), view = list->CanvasRect();
  EXPECT_LE(row.y + row.h, view.y + view.h + 0.5f);
}

}  // namespace
}  // namespace tw
