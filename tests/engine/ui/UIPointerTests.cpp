#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIToggle.h"
#include "UITestFixture.h"

namespace tw {
namespace {

// A window with a button in the middle of the screen.
struct ButtonScene : UIWorld {
  UIElement* Root = nullptr;
  UIPanel* Window = nullptr;
  UIButton* Button = nullptr;
  int Clicks = 0, DoubleClicks = 0;
  const Vec2 Centre{960, 540};
  const Vec2 Outside{100, 100};

  ButtonScene() {
    Root = Canvas->CreateRoot("Menu");
    Window = Root->Add<UIPanel>("Window");
    Window->SizeDelta = {600, 400};
    Button = Window->Add<UIButton>("Play", "", "Play");
    Button->SizeDelta = {200, 60};
    Button->onClick.Add(this, [this] { ++Clicks; });
    Button->onDoubleClick.Add(this, [this] { ++DoubleClicks; });
  }
};

struct ButtonFixture : ::testing::Test, ButtonScene {};

TEST_F(ButtonFixture, PressAndReleaseOverTheButtonClicksOnce) {
  Down(Centre);
  EXPECT_TRUE(Button->IsPressed());
  EXPECT_EQ(Clicks, 0);
  MoveTo(Centre + Vec2{50, 0});  // still on the button
  Up(Centre + Vec2{50, 0});
  EXPECT_EQ(Clicks, 1);
  EXPECT_FALSE(Button->IsPressed());
  Frames(3);
  EXPECT_EQ(Clicks, 1);
}

// A button that acts while held hears its press at once and its release even off the button.
TEST_F(ButtonFixture, PressAndReleaseAreReportedEvenWhenThePointerSlidesOff) {
  int presses = 0, releases = 0;
  Button->onPress.Add(this, [&] { ++presses; });
  Button->onRelease.Add(this, [&] { ++releases; });
  Down(Centre);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 0);
  MoveTo(Outside);
  Frames(3);
  EXPECT_EQ(releases, 0);
  Up(Outside);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(Clicks, 0);
  Tap(Centre);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(Clicks, 1);
  // Pressing beside it reports nothing.
  Tap(Outside);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(releases, 2);
}

TEST_F(ButtonFixture, ReleasingElsewhereDoesNotClick) {
  Down(Centre);
  MoveTo(Outside);
  Up(Outside);
  EXPECT_EQ(Clicks, 0);
  EXPECT_FALSE(Button->IsPressed());
  // Pressing elsewhere and releasing on the button does not click either.
  Down(Outside);
  MoveTo(Centre);
  Up(Centre);
  EXPECT_EQ(Clicks, 0);
}

TEST(ButtonBlocking, BlockedButtonsDoNotClick) {
  struct Case {
    const char* What;
    std::function<void(ButtonScene&)> Block;
    bool OverUI;
  } cases[] = {
      {"disabled", [](ButtonScene& f) { f.Button->Interactable = false; }, true},
      {"disabled parent group", [](ButtonScene& f) { f.Window->Interactable = false; }, true},
      {"hidden parent", [](ButtonScene& f) { f.Window->SetActive(false); }, false},
      {"transparent parent", [](ButtonScene& f) { f.Window->SetAlpha(0); }, false},
      {"parent not blocking raycasts", [](ButtonScene& f) { f.Window->BlocksRaycasts = false; }, false},
      {"covered by a later root", [](ButtonScene& f) {
         auto* cover = f.Canvas->CreateRoot<UIPanel>("Dimmer", 5);
         cover->RaycastTarget = true;
       }, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.What);
    ButtonScene f;
    c.Block(f);
    f.Frame();
    f.Tap(f.Centre);
    f.Frame();
    EXPECT_EQ(f.Clicks, 0);
    EXPECT_EQ(f.Canvas->IsPointerOverUI(), c.OverUI);
  }
}

TEST_F(ButtonFixture, DoubleClickAndClickCounts) {
  Tap(Centre);
  Tap(Centre + Vec2{3, 3});
  EXPECT_EQ(Clicks, 2);
  EXPECT_EQ(DoubleClicks, 1);
  EXPECT_EQ(Button->LastClickCount(), 2);
  Frame(0.5f);  // too late for a double click
  Tap(Centre);
  EXPECT_EQ(DoubleClicks, 1);
  EXPECT_EQ(Button->LastClickCount(), 1);
}

TEST_F(ButtonFixture, ClickPathGoesThroughThePointer) {
  EXPECT_TRUE(Canvas->ClickPath("Menu/Window/Play"));
  Frame();
  EXPECT_EQ(Clicks, 0);  // pressed this frame, released the next
  EXPECT_TRUE(Button->IsPressed());
  Frame();
  EXPECT_EQ(Clicks, 1);
  EXPECT_FALSE(Canvas->ClickPath("Menu/Window/Quit"));
  // A covered button can't be clicked through the cover.
  Canvas->CreateRoot<UIPanel>("Cover", 1);
  EXPECT_TRUE(Canvas->ClickPath("Menu/Window/Play"));
  Frames(2);
  EXPECT_EQ(Clicks, 1);
}

TEST_F(ButtonFixture, PointerOverUIIncludesAPressUntilItsRelease) {
  MoveTo(Outside);
  EXPECT_FALSE(Canvas->IsPointerOverUI());
  MoveTo(Centre);
  EXPECT_TRUE(Canvas->IsPointerOverUI());
  Down(Centre);
  MoveTo(Outside);  // dragged off the UI while still pressed
  EXPECT_TRUE(Canvas->IsPointerOverUI());
  Up(Outside);
  EXPECT_FALSE(Canvas->IsPointerOverUI());
}

TEST_F(ButtonFixture, HandlerDestroyingItsButtonIsSafe) {
  Button->onClick.Add(this, [this] { Window->DestroyChild(Button); }, 1);
  Tap(Centre);
  Tap(Centre);  // the second press lands on the window
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Root->Find("Window/Play"), nullptr);
}

TEST_F(UIFixture, SliderFollowsPressAndDrag) {
  auto* root = Canvas->CreateRoot("Price");
  auto* slider = root->Add<UISlider>("Slider");
  slider->Place({0, 0}, {100, 100}, {420, 20});  // x 100..520, handle 20 wide
  slider->HandleSize = 20;
  slider->SetRange(0, 40);
  slider->SetWholeNumbers(true);
  std::vector<float> changes;
  slider->onValueChanged.Add(this, [&](float v) { changes.push_back(v); });

  Down({110, 110});  // the handle's leftmost centre
  EXPECT_EQ(slider->Value(), 0);
  MoveTo({310, 110});  // middle
  EXPECT_EQ(slider->Value(), 20);
  MoveTo({900, 300});  // off the slider: keeps following, clamped
  EXPECT_EQ(slider->Value(), 40);
  Up({900, 300});
  MoveTo({110, 110});
  EXPECT_EQ(slider->Value(), 40);  // released
  EXPECT_EQ(changes, (std::vector<float>{20, 40}));

  slider->SetValue(12.5f);  // whole numbers round half to even
  EXPECT_EQ(slider->Value(), 12);
  slider->SetRange(50, 10);
  EXPECT_EQ(slider->Min(), 10);
  EXPECT_EQ(slider->Value(), 12);
}

TEST_F(UIFixture, ToggleAndDropdown) {
  auto* root = Canvas->CreateRoot("Settings");
  auto* toggle = root->Add<UIToggle>("Sound", "", true);
  toggle->Place({0, 0}, {10, 10}, {30, 30});
  std::vector<bool> seen;
  toggle->onValueChanged.Add(this, [&](bool on) { seen.push_back(on); });
  Tap({25, 25});
  Tap({25, 25});
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));

  auto* dd = root->Add<UIDropdown>("Quality");
  dd->Place({0, 0}, {100, 100}, {200, 40});
  dd->SetOptions({"Low", "Medium", "High"});
  // Something under where the list opens must not get the press.
  auto* below = root->Add<UIButton>("Below");
  below->Place({0, 0}, {100, 140}, {200, 200});
  int belowClicks = 0;
  below->onClick.Add(this, [&] { ++belowClicks; });
  below->SetSiblingIndex(99);  // drawn after the dropdown
  int picked = -1;
  dd->onValueChanged.Add(this, [&](int v) { picked = v; });

  EXPECT_TRUE(Canvas->ClickPath("Settings/Quality"));
  Frames(2);
  ASSERT_TRUE(dd->IsOpen());
  EXPECT_TRUE(Canvas->ClickPath("Settings/Quality/List/Item 2"));
  Frames(2);
  EXPECT_EQ(picked, 2);
  EXPECT_EQ(dd->CaptionText(), "High");
  EXPECT_FALSE(dd->IsOpen());
  EXPECT_EQ(belowClicks, 0);

  Canvas->ClickPath("Settings/Quality");
  Frames(2);
  Tap({1500, 900});  // a press elsewhere closes it
  EXPECT_FALSE(dd->IsOpen());
}

// A list 300 px tall holding ten 100 px rows, with a row factory.
struct ListFixture : UIFixture {
  UIScrollList* List = nullptr;
  int Made = 0;
  std::vector<int> Clicked;
  ListFixture() {
    auto* root = Canvas->CreateRoot("Market");
    List = root->Add<UIScrollList>("Listings");
    List->Place({0, 0}, {100, 100}, {400, 300});
    List->Spacing = 0;
    List->Padding = 0;
    List->SetRowFactory([this] {
      ++Made;
      auto row = std::make_unique<UIButton>("Row");
      row->SizeDelta = {0, 100};
      UIButton* raw = row.get();
      row->onClick.Add(this, [this, raw] { Clicked.push_back(static_cast<int>(reinterpret_cast<intptr_t>(raw->UserData))); });
      return row;
    });
    for (int i = 0; i < 10; ++i) List->TakeRow()->UserData = reinterpret_cast<void*>(static_cast<intptr_t>(i));
    Frame();
  }
};

TEST_F(ListFixture, WheelScrollsAndClipsHitTesting) {
  EXPECT_FLOAT_EQ(List->ContentHeight(), 1000);
  EXPECT_FLOAT_EQ(List->MaxScroll(), 700);
  // Row 3 starts at y 400, below the list's bottom edge (400): not hittable.
  auto rows = List->ActiveRows();
  EXPECT_EQ(Canvas->HitTest({300, 450}), nullptr);
  EXPECT_EQ(Canvas->HitTest({300, 350}), rows[2]);

  In->QueuePointer(PointerEventKind::MOVE, 300, 250);
  In->QueueScroll(-2);  // two steps down: 120 px
  Frame();
  EXPECT_FLOAT_EQ(List->ScrollOffset(), 120);
  // Rows now start at y -20 + 100 i: row 4 peeks in at 380..400, row 1 spans 80..180.
  EXPECT_EQ(Canvas->HitTest({300, 390}), rows[4]);
  EXPECT_EQ(Canvas->HitTest({300, 50}), nullptr);  // row 0, scrolled above the list
  Tap({300, 150});
  ASSERT_EQ(Clicked.size(), 1u);
  EXPECT_EQ(Clicked[0], 1);

  In->QueueScroll(-100);
  Frame();
  EXPECT_FLOAT_EQ(List->ScrollOffset(), 700);  // clamped at the bottom
  // Scrolling outside the list does nothing.
  In->QueuePointer(PointerEventKind::MOVE, 1500, 250);
  In->QueueScroll(5);
  Frame();
  EXPECT_FLOAT_EQ(List->ScrollOffset(), 700);
}

TEST_F(ListFixture, DragScrollsWithoutClickingTheRow) {
  Down({300, 350});
  MoveTo({300, 340});
  MoveTo({300, 250});  // 100 px up: past the drag threshold
  Up({300, 250});
  EXPECT_TRUE(Clicked.empty());
  EXPECT_NEAR(List->ScrollOffset(), 100, 1e-3);
}

TEST_F(ListFixture, ReturnedRowsAreReused) {
  List->ReturnAllRows();
  EXPECT_EQ(List->ActiveRows().size(), 0u);
  EXPECT_EQ(List->PooledRowCount(), 10u);
  for (int i = 0; i < 12; ++i) List->TakeRow();
  EXPECT_EQ(Made, 12);  // ten reused, two new
  EXPECT_EQ(List->ActiveRows().size(), 12u);
  Frame();
  EXPECT_FLOAT_EQ(List->ContentHeight(), 1200);
}

}  // namespace
}  // namespace tw

#include "engine/input/InputScriptPlayer.h"
#include "engine/runtime/Log.h"

namespace tw {
namespace {

// An input script's click finds the canvas among the engine's systems and clicks through it.
TEST_F(ButtonFixture, InputScriptClicksANamedElement) {
  auto script = InputScript::Parse("0.1 click Menu/Window/Play\n0.2 click Menu/Nothing\n");
  ASSERT_TRUE(script.Ok());
  Eng.AddSystem(std::make_unique<InputScriptPlayer>(script.Events), kInputScriptPlayerPriority);
  LogCapture log;
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(log.Contains("Menu/Nothing"));
}

}  // namespace
}  // namespace tw
