// Play tests of box work by the player in "Main Scene": filling and emptying a display slot one
// unit per interval from a held box, the wait after opening, every placement warning, binning,
// racking, dropping through the hologram, throwing, the lid's refused close, the tutorial's
// steps, the touch buttons, and the units of a product kept whole through all of it.
#include <cmath>
#include <utility>
#include <vector>

#include "engine/graphics/Renderables.h"
#include "engine/input/Input.h"
#include "engine/runtime/Audio.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Time.h"
#include "game/core/Onboarding.h"
#include "game/core/SaveManager.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HighlightManager.h"
#include "game/player/InputActions.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/player/WarningSystem.h"
#include "game/stock/Box.h"
#include "game/stock/BoxInteraction.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/Rack.h"
#include "game/stock/RackManager.h"
#include "game/stock/RackSlot.h"
#include "game/ui/OnboardingManager.h"
#include "tests/game/stock/StockSceneFixture.h"

namespace tillwick::testing {
namespace {

using Json = nlohmann::json;
using tw::KeyCode;

Json BoxRecord(int productID, int count, int size, tw::Vec3 at) {
  return {{"Size", size},
          {"Transform",
           {{"Position", {{"x", at.x}, {"y", at.y}, {"z", at.z}}}, {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}}},
          {"IsOpen", false},
          {"ProductID", productID},
          {"ProductCount", count}};
}

// A Tall Shelf at the second default spot (front towards -z) with these slot contents.
Json ShelfRecord(std::vector<Json> slots) {
  Json list = Json::array();
  slots.resize(8, Json::object());
  for (Json& s : slots) list.push_back({{"Products", s.is_null() ? Json::object() : s}, {"ProductPrice", Json::object()}});
  return {{"Transform",
           {{"Position", {{"x", -2}, {"y", 0}, {"z", 6}}}, {"Rotation", {{"x", 0}, {"y", 1}, {"z", 0}, {"w", 0}}}}},
          {"DisplaySlots", list},
          {"FurnitureID", 1}};
}

constexpr int k40x26x26 = 6, k30x20x20 = 4;

class BoxWork : public StockScene {
 protected:
  tw::GameObject* Player() { return m_Engine.GetScene().Find("Player"); }
  BoxInteraction* Mode() { return Player()->GetComponent<BoxInteraction>(); }
  PlayerInteraction* Dispatcher() { return PlayerInteraction::Instance(); }
  InventoryManager& Inventory() { return *InventoryManager::Instance(); }
  InteractionHintsManager& Hints() { return *InteractionHintsManager::Instance(); }
  tw::SilentAudio& Audio() { return *tw::Audio::Silent(); }
  DisplaySlot* Slot(int display, int slot) {
    return DisplayManager::Instance()->Displays().at(size_t(display))->Slots().at(size_t(slot));
  }
  Box* LiveBox(size_t record) {
    for (Box* box : m_Engine.GetScene().FindObjectsOfType<Box>())
      if (box->Data() == Inventory().BoxesList().at(record)) return box;
    return nullptr;
  }
  // A store with one shelf and these loose boxes lying on the floor behind the player.
  void LoadStore(std::vector<Json> slots, std::vector<Json> boxes, Json onboarding = Json{{"Step", 18}}) {
    LoadFrom({{"Progression",
               {{"MysteryBox", true}, {"DisplayDatas", Json::array({ShelfRecord(std::move(slots))})}, {"BoxDatas", boxes}}},
              {"Onboarding", onboarding}});
    Seconds(1);
    Listen();
  }
  void Listen() {
    WarningSystem::Instance()->onInteractionWarningRaised.Add(
        this, [this](InteractionWarningType type, const std::vector<std::string>& args) { m_Warnings.push_back({type, args}); });
  }
  int Warned(InteractionWarningType type) const {
    int n = 0;
    for (const auto& w : m_Warnings) n += w.first == type;
    return n;
  }

  // Takes the box up as the crosshair's use does.
  void Hold(Box* box) {
    ASSERT_NE(box, nullptr);
    Dispatcher()->SetCurrentInteractable(box);
    Dispatcher()->Interact(false, false);
    ASSERT_EQ(Mode()->CurrentBox(), box);
    Seconds(PlayerObjectHolder::kCarryDuration + 0.1f);
  }
  // Stands at feet and looks straight at the target.
  void LookAt(tw::Vec3 target, tw::Vec3 feet) {
    tw::Vec3 to = target - feet;
    float yaw = std::atan2(to.x, to.z) * tw::kRad2Deg;
    Player()->GetTransform().SetPositionAndRotation(feet, tw::Quat::Euler(0, yaw, 0));
    Step(2);
    tw::Transform& eye = tw::Camera::Main(m_Engine.GetScene())->GetTransform();
    tw::Vec3 flat{target.x - eye.Position().x, 0, target.z - eye.Position().z};
    float pitch = std::atan2(eye.Position().y - target.y, flat.Length()) * tw::kRad2Deg;
    auto* fpc = Player()->GetComponent<FirstPersonController>();
    InputActions* actions = InputActions::Instance();
    float perPixel = InputActions::kDegreesPerPixel * (actions ? actions->LookSensitivity : 1.0f);
    if (actions && actions->InvertYAxis) perPixel = -perPixel;
    tw::Input::Current()->QueueMouseDelta(0, -(pitch - fpc->Pitch()) / perPixel);
    Step(3);
  }
  // The middle of the slot's front, from 1.1 m in front of it.
  void Face(DisplaySlot* slot) {
    tw::Transform& t = slot->GetTransform();
    tw::Vec3 size = slot->GetGameObject()->GetComponent<tw::ShapeRenderer>()->Size;
    tw::Vec3 front = t.Forward();
    front.y = 0;
    front = front.Normalized();
    tw::Vec3 target = t.Position() + tw::Vec3{0, size.y * 0.5f, 0} + front * (size.z * 0.5f);
    tw::Vec3 feet = target + front * 1.1f;
    feet.y = 0;
    LookAt(target, feet);
    ASSERT_EQ(Mode()->CurrentDisplaySlot(), slot);
  }
  void FaceBin() {
    tw::Vec3 bin = m_Engine.GetScene().Find("Spots")->GetTransform().Find("TrashBin")->Position();
    LookAt(bin + tw::Vec3{0, 0.6f, 0}, bin + tw::Vec3{1.3f, 0, 0});
    ASSERT_NE(Mode()->CurrentTrashBin(), nullptr);
  }
  void Down(KeyCode key) {
    tw::Input::Current()->QueueKey(key, true);
    Step();
  }
  void Up(KeyCode key) {
    tw::Input::Current()->QueueKey(key, false);
    Step();
  }
  void Press(KeyCode key) {
    Down(key);
    Up(key);
  }
  // E on a closed box opens it; then the wait before placing.
  void OpenAndWait() {
    Press(KeyCode::E);
    ASSERT_TRUE(Mode()->CurrentBox()->IsOpen());
    Seconds(0.8f);  // past the wait and the lid's lock
    ASSERT_TRUE(Mode()->IsBoxOpen());
  }
  // Holds a key for the given seconds.
  void HoldKey(KeyCode key, float seconds) {
    Down(key);
    Seconds(seconds);
    Up(key);
  }
  // Product 1's units in the books: boxes, racked boxes and display slots.
  int UnitsOf(int productID) {
    int n = 0;
    for (const auto& b : Inventory().BoxesList())
      if (b->ProductID == productID) n += b->ProductCount;
    for (const auto& rack : SaveManager::Instance()->Progression.RackDatas)
      for (const auto& slot : rack->RackSlots)
        for (const auto& b : slot->RackedBoxDatas)
          if (b->ProductID == productID) n += b->ProductCount;
    for (const auto& d : DisplayManager::Instance()->DisplayDatas())
      for (const auto& s : d->DisplaySlots)
        if (s->FirstItemID() == productID) n += s->FirstItemCount();
    return n;
  }

  std::vector<std::pair<InteractionWarningType, std::vector<std::string>>> m_Warnings;
};

// The gift's box over an empty slot of a new game's shelf: the wait, the pace, the books.
TEST_F(BoxWork, HeldUseFillsASlotOneUnitPerIntervalAfterTheWaitAndTakeWorksAtOnce) {
  LoadNewGame();
  Seconds(3);
  Listen();
  ASSERT_EQ(Inventory().BoxesList().size(), 3u);
  Box* box = LiveBox(2);
  Audio().ClearRecord();
  Hold(box);
  EXPECT_EQ(Audio().CountEffect("PickingUpBox"), 1);
  EXPECT_TRUE(Hints().HasHint("Throw"));
  EXPECT_EQ(Hints().HintText("Drop"), "Put Down");
  EXPECT_EQ(Hints().HintText("Use"), "Open");
  DisplaySlot* slot = Slot(1, 2);
  ASSERT_FALSE(slot->HasProduct());
  Face(slot);

  // E pressed and held: the box opens, and units follow once the wait is over.
  Down(KeyCode::E);
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(Hints().HintText("Use"), "Place");
  EXPECT_EQ(Hints().HintText("Take"), "Take");
  EXPECT_EQ(Hints().HintText("Close"), "Close");
  std::vector<double> moved;
  double opened = tw::Time::GameTime();
  int last = slot->ProductCount();
  for (int frame = 0; frame < 100 && box->ProductCount() > 0; ++frame) {
    Step();
    if (slot->ProductCount() != last) {
      EXPECT_EQ(slot->ProductCount(), last + 1);
      last = slot->ProductCount();
      moved.push_back(tw::Time::GameTime() - opened);
    }
  }
  Up(KeyCode::E);
  ASSERT_EQ(moved.size(), 12u);
  EXPECT_GE(moved.front(), 0.5 - 1e-3);
  EXPECT_LE(moved.front(), 0.5 + 2.0 / 30);
  for (size_t i = 1; i < moved.size(); ++i) EXPECT_NEAR(moved[i] - moved[i - 1], 0.15, 1.0 / 30 + 1e-3) << i;
  EXPECT_EQ(slot->ProductCount(), 12);
  EXPECT_EQ(box->ProductID(), -1);
  EXPECT_EQ(box->Data()->ProductCount, 0);
  EXPECT_EQ(Inventory().ProductCount(1), 12);
  EXPECT_EQ(Audio().CountEffect("PlacingProduct"), 12);
  for (const auto& e : Audio().Effects())
    if (e.Name == "PlacingProduct") {
      EXPECT_TRUE(e.Pitch >= 0.9f && e.Pitch <= 1.1f) << e.Pitch;
    }
  EXPECT_TRUE(m_Warnings.empty());

  // Closed and opened again: take moves a unit in the very next frame, with no wait.
  Seconds(0.8f);
  Press(KeyCode::U);
  ASSERT_FALSE(box->IsOpen());
  Seconds(0.8f);
  Press(KeyCode::E);
  ASSERT_TRUE(box->IsOpen());
  ASSERT_FALSE(Mode()->IsBoxOpen());
  Down(KeyCode::R);
  EXPECT_EQ(slot->ProductCount(), 11);
  EXPECT_EQ(box->ProductID(), 1);
  EXPECT_EQ(box->ProductCount(), 1);
  Up(KeyCode::R);
  EXPECT_EQ(Inventory().ProductCount(1), 11);

  // Both held (pressed and lifted in the same frames): nothing moves either way.
  Seconds(1);
  tw::Input::Current()->QueueKey(KeyCode::E, true);
  Down(KeyCode::R);
  Seconds(1);
  tw::Input::Current()->QueueKey(KeyCode::E, false);
  Up(KeyCode::R);
  EXPECT_EQ(slot->ProductCount(), 11);
  EXPECT_EQ(box->ProductCount(), 1);
}

// Three gift boxes on one slot: 24 fit; the third box's held use warns once per interval and
// the panel shows the warning at most once per 1.5 s.
TEST_F(BoxWork, AFullSlotWarnsEveryIntervalWhileThePanelIsHeldBack) {
  LoadNewGame();
  Seconds(3);
  Listen();
  DisplaySlot* slot = Slot(1, 2);
  for (size_t b = 0; b < 2; ++b) {
    Hold(LiveBox(b));
    Face(slot);
    OpenAndWait();
    HoldKey(KeyCode::E, 2.2f);
    EXPECT_EQ(slot->ProductCount(), int(12 * (b + 1)));
    EXPECT_EQ(Mode()->CurrentBox()->ProductCount(), 0);
    Press(KeyCode::Y);  // thrown away from the shelf
    ASSERT_FALSE(Mode()->Enabled());
    Seconds(1);
  }
  EXPECT_TRUE(slot->Full());
  EXPECT_TRUE(m_Warnings.empty());

  Hold(LiveBox(2));
  Face(slot);
  OpenAndWait();
  int shownBefore = WarningSystem::Instance()->InteractionWarningsShown();
  HoldKey(KeyCode::E, 3.0f);
  int warned = Warned(InteractionWarningType::FULL_DISPLAY);
  // 3 s at one attempt per 5 frames (0.167 s): 18, give or take the edges.
  EXPECT_GE(warned, 17);
  EXPECT_LE(warned, 19);
  EXPECT_EQ(int(m_Warnings.size()), warned);
  int shown = WarningSystem::Instance()->InteractionWarningsShown() - shownBefore;
  EXPECT_GE(shown, 2);
  EXPECT_LE(shown, 3);
  EXPECT_EQ(WarningSystem::Instance()->LastInteractionWarningText(), "<sprite=0> FULL DISPLAY");
  EXPECT_EQ(Mode()->CurrentBox()->ProductCount(), 12);
  EXPECT_EQ(UnitsOf(1), 36);
}

struct WarningCase {
  const char* Name;
  Json Box;       // the held box's record
  Json Slot;      // the slot's content
  KeyCode Key;    // held: E places, R takes
  InteractionWarningType Expected;
  std::vector<std::string> Args;
};

class BoxWorkWarnings : public BoxWork, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(BoxWorkWarnings, ARefusedMoveWarnsAndMovesNothing) {
  const WarningCase& c = GetParam();
  LoadStore({c.Slot}, {c.Box});
  DisplaySlot* slot = Slot(0, 0);
  int slotCount = slot->ProductCount();
  Box* box = LiveBox(0);
  int boxCount = box->ProductCount(), boxProduct = box->ProductID();
  Hold(box);
  Face(slot);
  OpenAndWait();
  HoldKey(c.Key, 0.1f);
  ASSERT_EQ(m_Warnings.size(), 1u);
  EXPECT_EQ(m_Warnings[0].first, c.Expected);
  EXPECT_EQ(m_Warnings[0].second, c.Args);
  EXPECT_EQ(WarningSystem::Instance()->LastInteractionWarningText(),
            WarningSystem::InteractionWarningText(c.Expected));
  EXPECT_EQ(slot->ProductCount(), slotCount);
  EXPECT_EQ(box->ProductCount(), boxCount);
  EXPECT_EQ(box->ProductID(), boxProduct);
}

const tw::Vec3 kFloor{-2, 0, 3.5f};

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxWorkWarnings,
    ::testing::Values(
        WarningCase{"MilkOnAShelf", BoxRecord(21, 8, k30x20x20, kFloor), Json::object(), KeyCode::E,
                    InteractionWarningType::PRODUCT_PLACEMENT_DISPLAY_TYPE, {"FRIDGE"}},
        WarningCase{"WaterOnOats", BoxRecord(5, 12, k40x26x26, kFloor), Json{{"1", 5}}, KeyCode::E,
                    InteractionWarningType::PRODUCTS_MUSTBE_SAME, {}},
        WarningCase{"OatsIntoWater", BoxRecord(5, 6, k40x26x26, kFloor), Json{{"1", 5}}, KeyCode::R,
                    InteractionWarningType::PRODUCTS_MUSTBE_SAME, {}},
        WarningCase{"IntoAFullBox", BoxRecord(1, 12, k40x26x26, kFloor), Json{{"1", 5}}, KeyCode::R,
                    InteractionWarningType::FULL_BOX, {}},
        WarningCase{"IntoASmallerBox", BoxRecord(-1, 0, k30x20x20, kFloor), Json{{"1", 5}}, KeyCode::R,
                    InteractionWarningType::BOX_DOESNT_MATCH, {}}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.Name); });

TEST_F(BoxWork, AnEmptiedBoxOfTheRightSizeTakesTheSlotsProduct) {
  LoadStore({Json{{"1", 5}}}, {BoxRecord(-1, 0, k40x26x26, kFloor)});
  Box* box = LiveBox(0);
  Hold(box);
  Face(Slot(0, 0));
  Press(KeyCode::E);
  HoldKey(KeyCode::R, 0.1f);
  EXPECT_TRUE(m_Warnings.empty());
  EXPECT_EQ(box->ProductID(), 1);
  EXPECT_EQ(box->ProductCount(), 1);
  EXPECT_EQ(Slot(0, 0)->ProductCount(), 4);
  EXPECT_EQ(Inventory().ProductCount(1), 4);
  EXPECT_EQ(Inventory().BoxesList().at(0)->ProductID, 1);
}

// A box the holder cannot throw (it overlaps the shelf) stays in the hands, mode and all.
TEST_F(BoxWork, ARefusedThrowKeepsTheBoxAndTheMode) {
  LoadStore({}, {BoxRecord(1, 12, k40x26x26, kFloor)});
  Box* box = LiveBox(0);
  Hold(box);
  DisplaySlot* slot = Slot(0, 0);
  tw::Vec3 front = slot->GetTransform().Position();
  LookAt(front + tw::Vec3{0, 0.15f, 0}, {front.x, 0, front.z - 0.45f});
  Step(5);
  Press(KeyCode::Y);
  EXPECT_EQ(Warned(InteractionWarningType::CANT_THROW), 1);
  EXPECT_TRUE(Mode()->Enabled());
  EXPECT_EQ(Mode()->CurrentBox(), box);
  EXPECT_TRUE(PlayerObjectHolder::Instance()->Carrying());
  EXPECT_TRUE(Hints().HasHint("Throw"));
}

// A held box that goes back to its pool by other means leaves the player free, not stuck in the mode.
TEST_F(BoxWork, ABoxGoneFromTheHandsEndsTheMode) {
  LoadStore({}, {BoxRecord(1, 12, k40x26x26, kFloor)});
  Box* box = LiveBox(0);
  Hold(box);
  tw::ObjectPool::Current()->Return(box->GetGameObject());
  Step(2);
  EXPECT_FALSE(Mode()->Enabled());
  EXPECT_FALSE(Dispatcher()->InInteraction());
  EXPECT_TRUE(Hints().HintNames().empty());
}

// The console hands a box over and reports it with the slot under its ray.
TEST_F(BoxWork, TheConsoleHoldsABoxAndTheStateReportsItAndItsSlot) {
  LoadStore({Json{{"1", 5}}}, {BoxRecord(1, 12, k40x26x26, kFloor)});
  EXPECT_TRUE(State("heldBox").is_null());
  ASSERT_TRUE(Command("box.hold 0").Ok);
  EXPECT_FALSE(Command("box.hold 0").Ok) << "the hands are full";
  Face(Slot(0, 0));
  Press(KeyCode::E);
  nlohmann::ordered_json held = State("heldBox");
  EXPECT_EQ(held["product"], 1);
  EXPECT_EQ(held["count"], 12);
  EXPECT_EQ(held["open"], true);
  EXPECT_EQ(held["preview"], false);
  EXPECT_EQ(held["slot"], nlohmann::ordered_json({{"display", 0}, {"slot", 0}, {"product", 1}, {"count", 5}}));
  EXPECT_EQ(held["bin"], false);
}

// A close refused by the lid's lock leaves the box open and still placing; a wait left from an
// earlier opening never lets a later one skip its own.
TEST_F(BoxWork, ARefusedCloseKeepsPlacingAndAnOldWaitNeverCutsANewOneShort) {
  LoadStore({}, {BoxRecord(1, 12, k40x26x26, kFloor)});
  Box* box = LiveBox(0);
  Hold(box);
  DisplaySlot* slot = Slot(0, 0);
  Face(slot);
  Press(KeyCode::E);
  Press(KeyCode::U);  // inside the lock: refused
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(Hints().HintText("Close"), "Close");
  Seconds(0.6f);
  EXPECT_TRUE(Mode()->IsBoxOpen());
  HoldKey(KeyCode::E, 0.2f);
  EXPECT_GE(slot->ProductCount(), 1);

  // Open, close and open again quickly: the first opening's wait must not count for the third.
  Seconds(1);
  Press(KeyCode::U);
  ASSERT_FALSE(box->IsOpen());
  EXPECT_EQ(Hints().HintText("Use"), "Open");
  EXPECT_FALSE(Hints().HasHint("Close"));
  Seconds(0.75f);
  Press(KeyCode::E);  // opens; its wait would end 0.5 s from now
  Seconds(0.75f);
  Press(KeyCode::U);
  ASSERT_FALSE(box->IsOpen());
  Seconds(0.75f);
  int before = slot->ProductCount();
  Down(KeyCode::E);  // opens again
  Seconds(0.4f);
  EXPECT_EQ(slot->ProductCount(), before);
  Seconds(0.3f);
  EXPECT_GT(slot->ProductCount(), before);
  Up(KeyCode::E);
}

TEST_F(BoxWork, BinningDropsTheRecordAndTheUnitsAndEndsTheMode) {
  LoadStore({}, {BoxRecord(1, 12, k40x26x26, kFloor), BoxRecord(1, 12, k40x26x26, kFloor + tw::Vec3{0.6f, 0, 0})});
  Box* box = LiveBox(0);
  auto record = box->Data();
  Hold(box);
  FaceBin();
  EXPECT_EQ(Hints().HintText("Use"), "Trash");
  EXPECT_NE(HighlightManager::Instance()->Current(), nullptr);
  Audio().ClearRecord();
  Press(KeyCode::E);
  EXPECT_FALSE(Mode()->Enabled());
  EXPECT_FALSE(Dispatcher()->InInteraction());
  EXPECT_FALSE(PlayerObjectHolder::Instance()->Carrying());
  EXPECT_TRUE(Hints().HintNames().empty());
  EXPECT_EQ(Inventory().BoxesList().size(), 1u);
  EXPECT_NE(Inventory().BoxesList().front(), record);
  EXPECT_EQ(Audio().CountEffect("DroppingBox"), 1);
  EXPECT_FALSE(box->GetGameObject()->ActiveSelf());
  Step(2);
  ASSERT_TRUE(SaveManager::Instance()->Save());
  EXPECT_EQ(NewestSave()["Progression"]["BoxDatas"].size(), 1u);
}

TEST_F(BoxWork, TheHologramDropsOnAFreeSpotAndEscapeBringsItBack) {
  LoadStore({}, {BoxRecord(1, 12, k40x26x26, kFloor)});
  Box* box = LiveBox(0);
  Hold(box);
  // Looking at the floor ahead, away from the shelf.
  LookAt({-2, 0, 1.2f}, {-2, 0, 3.0f});
  Press(KeyCode::T);
  EXPECT_TRUE(Mode()->PlacingMode());
  EXPECT_EQ(Hints().HintNames(), (std::vector<std::string>{"Use", "Scroll", "Cancel"}));
  EXPECT_EQ(Hints().HintText("Use"), "Drop");
  EXPECT_EQ(Hints().HintText("Scroll"), "Rotate");
  EXPECT_EQ(Hints().HintText("Cancel"), "Cancel");
  Press(KeyCode::ESCAPE);
  EXPECT_FALSE(Mode()->PlacingMode());
  EXPECT_FALSE(PlayerObjectHolder::Instance()->PlacingModeOn());
  EXPECT_EQ(Hints().HintText("Drop"), "Put Down");
  EXPECT_EQ(Hints().HintText("Use"), "Open");

  Press(KeyCode::T);
  Step(3);
  ASSERT_TRUE(PlayerObjectHolder::Instance()->OnSurface());
  // N turns the hologram a quarter.
  tw::Quat before = box->GetTransform().Rotation();
  Press(KeyCode::N);
  Seconds(0.5f);
  EXPECT_NEAR(std::abs(tw::Dot(before, box->GetTransform().Rotation())), std::cos(tw::kDeg2Rad * 45), 0.02f);
  Press(KeyCode::E);
  EXPECT_FALSE(Mode()->Enabled());
  EXPECT_FALSE(PlayerObjectHolder::Instance()->Carrying());
  // The mode's hints are gone (the crosshair may offer the box it now looks at).
  for (const char* name : {"Throw", "Drop", "Scroll", "Cancel"}) EXPECT_FALSE(Hints().HasHint(name)) << name;
  Seconds(2);
  tw::Vec3 at = box->GetTransform().Position();
  EXPECT_NEAR(at.z, 1.2f, 0.3f);
  EXPECT_NEAR(at.y, 0, 0.02f);
  EXPECT_LT(tw::Distance(Inventory().BoxesList().at(0)->Transform.Position, at), 1e-3f);
}

TEST_F(BoxWork, TheTutorialStepsThroughTakingUpPlacingAndBinning) {
  LoadStore({}, {BoxRecord(1, 12, k40x26x26, kFloor)}, Json{{"Step", 1}});
  OnboardingManager* onboarding = OnboardingManager::Instance();
  ASSERT_NE(onboarding, nullptr);
  onboarding->SkipOnboarding = false;
  Hold(LiveBox(0));
  EXPECT_EQ(onboarding->Step(), IOnboarding::PlaceProducts);
  Face(Slot(0, 0));
  OpenAndWait();
  HoldKey(KeyCode::E, 0.5f);
  EXPECT_GE(Slot(0, 0)->ProductCount(), 2);
  EXPECT_EQ(onboarding->Step(), IOnboarding::TrashBin);
  FaceBin();
  Press(KeyCode::E);
  EXPECT_EQ(onboarding->Step(), IOnboarding::SetPrice);
}

// On a touch screen the hint entries are the buttons: a held "Place" places, "Put Down" brings
// the hologram out.
TEST_F(BoxWork, OnTouchTheHintButtonsPlaceAndPutDown) {
  LoadStore({}, {BoxRecord(1, 12, k40x26x26, kFloor)});
  tw::Input* input = tw::Input::Current();
  input->SetTouchMode(true);
  Box* box = LiveBox(0);
  Hold(box);
  Face(Slot(0, 0));
  auto centre = [&](const std::string& action) {
    tw::UIElement* entry = Hints().Entry(action);
    EXPECT_NE(entry, nullptr) << action;
    tw::UIElement* press = entry ? entry->Find("Press") : nullptr;
    return press ? press->Center() : tw::Vec2{};
  };
  Step(2);
  auto tap = [&](tw::Vec2 at, bool down) {
    input->QueuePointer(down ? tw::PointerEventKind::DOWN : tw::PointerEventKind::UP, at.x, at.y);
    Step();
  };
  tap(centre("Use"), true);  // "Open"
  tap(centre("Use"), false);
  ASSERT_TRUE(box->IsOpen());
  Seconds(0.8f);
  Step(2);
  ASSERT_EQ(Hints().HintText("Use"), "Place");
  tap(centre("Use"), true);
  Seconds(0.5f);
  tap(centre("Use"), false);
  EXPECT_GE(Slot(0, 0)->ProductCount(), 2);
  int placed = Slot(0, 0)->ProductCount();
  Seconds(0.5f);
  EXPECT_EQ(Slot(0, 0)->ProductCount(), placed);

  LookAt({-2, 0, 1.2f}, {-2, 0, 3.0f});
  Step(2);
  tap(centre("Drop"), true);
  tap(centre("Drop"), false);
  EXPECT_TRUE(Mode()->PlacingMode());
}

// Placing, taking back and binning an emptied box: product 1's units stay whole in the books.
TEST_F(BoxWork, UnitsAreNeitherMadeNorLostByBoxWork) {
  LoadNewGame();
  Seconds(3);
  EXPECT_EQ(UnitsOf(1), 36);
  DisplaySlot* slot = Slot(1, 2);
  Hold(LiveBox(0));
  Face(slot);
  OpenAndWait();
  HoldKey(KeyCode::E, 1.0f);
  EXPECT_EQ(UnitsOf(1), 36);
  HoldKey(KeyCode::R, 0.5f);
  EXPECT_EQ(UnitsOf(1), 36);
  ASSERT_TRUE(SaveManager::Instance()->Save());
  Json saved = NewestSave()["Progression"];
  int inSave = 0;
  for (const Json& b : saved["BoxDatas"])
    if (b["ProductID"] == 1) inSave += b["ProductCount"].get<int>();
  for (const Json& d : saved["DisplayDatas"])
    for (const Json& s : d["DisplaySlots"])
      if (s["Products"].contains("1")) inSave += s["Products"]["1"].get<int>();
  EXPECT_EQ(inSave, 36);
}

// ---- Racks ---------------------------------------------------------------------------------

constexpr int kOatsBox = 7, k30x20x20Box = 5;
const tw::Vec3 kRackArea{-3.6f, 0, 17.4f};  // the rack faces -z there

Json RackedBox(int productID, int count, int size = k40x26x26) { return BoxRecord(productID, count, size, kRackArea); }
Json RackSlotRecord(int productID = -1, int boxID = -1, Json boxes = Json::array()) {
  return {{"RackedBoxDatas", boxes}, {"ProductID", productID}, {"BoxID", boxID}};
}
Json Rack6(Json firstSlot) {
  Json slots = Json::array({firstSlot});
  for (int i = 1; i < 6; ++i) slots.push_back(RackSlotRecord());
  return {{"Transform",
           {{"Position", {{"x", kRackArea.x}, {"y", 0}, {"z", kRackArea.z}}},
            {"Rotation", {{"x", 0}, {"y", 1}, {"z", 0}, {"w", 0}}}}},
          {"RackSlots", slots},
          {"FurnitureID", 6}};
}
Json Boxes(int n, int productID, int count, int size = k40x26x26) {
  Json list = Json::array();
  for (int i = 0; i < n; ++i) list.push_back(RackedBox(productID, count, size));
  return list;
}

class BoxWorkRacks : public BoxWork {
 protected:
  // One rack at the back room's spot with this first slot, and loose boxes near it.
  void LoadRack(Json firstSlot, std::vector<Json> boxes) {
    for (Json& b : boxes) b["Transform"]["Position"] = {{"x", kRackArea.x + 1.5f}, {"y", 0}, {"z", kRackArea.z - 1.5f}};
    LoadFrom({{"Progression", {{"MysteryBox", true}, {"RackDatas", Json::array({Rack6(std::move(firstSlot))})}, {"BoxDatas", boxes}}}});
    Seconds(1);
    Listen();
  }
  RackSlot* Slot0() { return RackManager::Instance()->Racks().at(0)->Slots().at(0); }
  // From the slot's standing point, at the middle of its opening.
  void FaceRackSlot(RackSlot* slot) {
    tw::Vec3 feet = slot->InteractionPosition();
    feet.y = 0;
    LookAt(slot->GetTransform().Position() + tw::Vec3{0, 0.2f, 0}, feet);
    ASSERT_EQ(Mode()->CurrentRackSlot(), slot);
  }
  void ExpectRefused(InteractionWarningType type) {
    Box* box = LiveBox(0);
    auto record = box->Data();
    int before = Slot0()->BoxCount();
    Hold(box);
    FaceRackSlot(Slot0());
    EXPECT_EQ(Hints().HintText("Use"), "Place");
    Press(KeyCode::E);
    ASSERT_EQ(m_Warnings.size(), 1u);
    EXPECT_EQ(m_Warnings[0].first, type);
    EXPECT_EQ(Slot0()->BoxCount(), before);
    EXPECT_EQ(Mode()->CurrentBox(), box);
    EXPECT_EQ(Inventory().BoxesList().at(0), record);
  }
};

TEST_F(BoxWorkRacks, ANinthBoxFindsTheSlotFull) {
  LoadRack(RackSlotRecord(1, kOatsBox, Boxes(8, 1, 12)), {BoxRecord(1, 12, k40x26x26, {})});
  ExpectRefused(InteractionWarningType::FULL_RACK);
  EXPECT_EQ(State("heldBox")["rackSlot"], nlohmann::ordered_json({{"rack", 0}, {"slot", 0}, {"product", 1}, {"boxes", 8}}));
}

TEST_F(BoxWorkRacks, AnEmptyBoxCannotJoinAStockedSlot) {
  LoadRack(RackSlotRecord(1, kOatsBox, Boxes(2, 1, 12)), {BoxRecord(-1, 0, k40x26x26, {})});
  ExpectRefused(InteractionWarningType::PRODUCTS_MUSTBE_SAME);
}

TEST_F(BoxWorkRacks, ABoxWithUnitsCannotJoinASlotOfEmptyBoxes) {
  LoadRack(RackSlotRecord(-1, kOatsBox, Boxes(2, -1, 0)), {BoxRecord(1, 12, k40x26x26, {})});
  ExpectRefused(InteractionWarningType::PRODUCTS_MUSTBE_SAME);
}

TEST_F(BoxWorkRacks, ABoxOfAnotherModelCannotJoinASlotsBoxes) {
  LoadRack(RackSlotRecord(-1, kOatsBox, Boxes(2, -1, 0)), {BoxRecord(-1, 0, k30x20x20, {})});
  ExpectRefused(InteractionWarningType::BOX_DOESNT_MATCH);
}

TEST_F(BoxWorkRacks, APlacedBoxLeavesTheHandsAndItsRecordMovesOntoTheSlot) {
  LoadRack(RackSlotRecord(1, kOatsBox, Boxes(2, 1, 12)), {BoxRecord(1, 12, k40x26x26, {})});
  Box* box = LiveBox(0);
  auto record = box->Data();
  Hold(box);
  FaceRackSlot(Slot0());
  Audio().ClearRecord();
  Press(KeyCode::E);
  EXPECT_TRUE(m_Warnings.empty());
  EXPECT_FALSE(Mode()->Enabled());
  EXPECT_FALSE(Dispatcher()->InInteraction());
  EXPECT_FALSE(PlayerObjectHolder::Instance()->Carrying());
  for (const char* name : {"Throw", "Drop", "Close", "Take"}) EXPECT_FALSE(Hints().HasHint(name)) << name;
  EXPECT_TRUE(box->IsRacked());
  EXPECT_EQ(Slot0()->BoxCount(), 3);
  EXPECT_EQ(Slot0()->Data()->RackedBoxDatas.back(), record);
  EXPECT_TRUE(Inventory().BoxesList().empty());
  EXPECT_EQ(Audio().CountEffect("DroppingBox"), 1);
  ASSERT_TRUE(SaveManager::Instance()->Save());
  Json saved = NewestSave()["Progression"];
  EXPECT_TRUE(saved["BoxDatas"].empty());
  EXPECT_EQ(saved["RackDatas"][0]["RackSlots"][0]["RackedBoxDatas"].size(), 3u);
}

// A new game's 36 units of Crunch Oats, through the shelf and the rack and back.
TEST_F(BoxWorkRacks, UnitsStayWholeThroughPlacingTakingRackingAndUnracking) {
  LoadFrom({{"Progression", {{"MysteryBox", true},
                             {"RackDatas", Json::array({Rack6(RackSlotRecord())})},
                             {"BoxDatas", Json::array({BoxRecord(1, 12, k40x26x26, {-2, 0, 3.5f}),
                                                       BoxRecord(1, 12, k40x26x26, {-2.6f, 0, 3.5f}),
                                                       BoxRecord(1, 12, k40x26x26, {-1.4f, 0, 3.5f})})},
                             {"DisplayDatas", Json::array({ShelfRecord({})})}}}});
  Seconds(1);
  EXPECT_EQ(UnitsOf(1), 36);
  // Half a box onto the shelf, a few back.
  Box* box = LiveBox(0);
  Hold(box);
  Face(Slot(0, 0));
  OpenAndWait();
  HoldKey(KeyCode::E, 1.0f);
  HoldKey(KeyCode::R, 0.4f);
  EXPECT_EQ(UnitsOf(1), 36);
  Seconds(0.8f);
  Press(KeyCode::U);
  Seconds(0.8f);
  // Onto the rack, and a second box after it.
  FaceRackSlot(Slot0());
  Press(KeyCode::E);
  ASSERT_TRUE(box->IsRacked());
  EXPECT_EQ(UnitsOf(1), 36);
  Box* second = LiveBox(0);
  Hold(second);
  FaceRackSlot(Slot0());
  Press(KeyCode::E);
  ASSERT_EQ(Slot0()->BoxCount(), 2);
  EXPECT_EQ(UnitsOf(1), 36);
  // The top box back into the hands from the slot, and its units onto the shelf.
  Step(2);
  ASSERT_EQ(Dispatcher()->CurrentInteractable(), static_cast<IInteractable*>(Slot0()));
  Press(KeyCode::E);
  ASSERT_EQ(Mode()->CurrentBox(), second);
  EXPECT_EQ(Slot0()->BoxCount(), 1);
  EXPECT_EQ(UnitsOf(1), 36);
  Seconds(0.4f);
  Face(Slot(0, 0));
  OpenAndWait();
  HoldKey(KeyCode::E, 1.0f);
  EXPECT_EQ(UnitsOf(1), 36);
  ASSERT_TRUE(SaveManager::Instance()->Save());
  Json saved = NewestSave()["Progression"];
  int inSave = 0;
  for (const Json& b : saved["BoxDatas"])
    if (b["ProductID"] == 1) inSave += b["ProductCount"].get<int>();
  for (const Json& r : saved["RackDatas"])
    for (const Json& s : r["RackSlots"])
      for (const Json& b : s["RackedBoxDatas"])
        if (b["ProductID"] == 1) inSave += b["ProductCount"].get<int>();
  for (const Json& d : saved["DisplayDatas"])
    for (const Json& s : d["DisplaySlots"])
      if (s["Products"].contains("1")) inSave += s["Products"]["1"].get<int>();
  EXPECT_EQ(inSave, 36);
}

}  // namespace
}  // namespace tillwick::testing
