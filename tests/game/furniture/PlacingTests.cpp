// Moving plain furniture with the furniture placer in "Main Scene": holding use on the bench,
// the red spots (an obstacle, the storage room, another fixture), the probe below the end of the
// forward ray, heading snaps, putting it down with its record and markings, and the reload.
#include <gtest/gtest.h>

#include "engine/runtime/Log.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "game/player/Highlightable.h"
#include "tests/game/furniture/FurnitureFixture.h"

namespace tillwick::test {
namespace {

using tw::KeyCode;

float AngleDiff(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

class PlacingTest : public FurnitureSceneTest {
 protected:
  FurniturePlacingMode* BenchPlacing() const { return bench->m_PlacingMode; }
  tw::GameObject* Marking(const std::string& obstacle) {
    return Object("PlacementObstacles", obstacle + "/Marking");
  }
  tw::Vec3 BenchAt() const { return bench->GetTransform().Position(); }
  tw::UIImage* PlaceIcon() const { return tw::UICanvas::Current()->Find<tw::UIImage>("PlacementControls/PlaceBtnIcon"); }
};

TEST_F(PlacingTest, HoldingUseOnTheBenchMovesItAndUseOnFreeFloorPutsItDownWithItsRecord) {
  std::vector<bool> moving;
  dispatcher->onStartedMovingFurniture.Add(this, [&moving](bool v) { moving.push_back(v); });
  ASSERT_TRUE(Recorded(bench));
  EXPECT_FALSE(Marking("Entrance")->ActiveSelf());
  tw::GameObject* fernZone = nullptr;
  for (tw::Transform* c : manager->GetTransform().Children())
    if (auto* f = c->GetGameObject()->GetComponent<Furniture>(); f && f->ID == 8) fernZone = f->m_PlacingMode->m_InteractionZoneCanvas;
  ASSERT_NE(fernZone, nullptr);
  EXPECT_FALSE(fernZone->ActiveSelf());

  ASSERT_NE(placer->PlacementControls, nullptr);
  EXPECT_FALSE(placer->PlacementControls->ActiveSelf());
  PickUpBench();
  EXPECT_TRUE(placer->PlacementControls->ActiveSelf());
  ASSERT_NE(PlaceIcon(), nullptr);
  EXPECT_EQ(moving, std::vector<bool>{true});
  EXPECT_EQ(Hints(), (std::vector<std::string>{"Use:Place", "Scroll:Rotate", "Close:BoxUp"}));
  EXPECT_FALSE(Recorded(bench)) << "its record is out while it moves";
  EXPECT_TRUE(Marking("Entrance")->ActiveSelf());
  EXPECT_TRUE(fernZone->ActiveSelf());

  // Red spots, each refusing use: the entrance's obstacle, the storage room, another fixture.
  struct Spot {
    const char* Name;
    float X, Z, Heading;
    bool OnItsSurface;
  };
  for (const Spot& s : {Spot{"entrance", 0, 1.3f, 180, true}, Spot{"storage room", -4, 15.5f, 0, false},
                        Spot{"display", -2, 6, 0, true}}) {
    SCOPED_TRACE(s.Name);
    AimAtFloor(s.X, s.Z, s.Heading);
    EXPECT_LT(tw::Distance(BenchAt(), {s.X, BenchAt().y, s.Z}), 0.6f);
    EXPECT_FALSE(Green(BenchPlacing()));
    EXPECT_FALSE(BenchPlacing()->AvailablePosition());
    EXPECT_EQ(BenchPlacing()->PlacedOnCorrectSurface(), s.OnItsSurface);
    EXPECT_GT(PlaceIcon()->Tint.r, 0.9f) << "the place icon is red too";
    Tap(KeyCode::E);
    EXPECT_TRUE(placer->PlacingMode());
  }

  // Looking level: the forward ray meets nothing, the probe finds the floor below its end.
  Stand(6.4f, 10, 180, 0);
  Seconds(1);
  EXPECT_LT(tw::Distance(BenchAt(), {6.4f, 0, 10 - placer->m_MaxRaycastDistanceForward}), 0.05f);
  EXPECT_TRUE(Green(BenchPlacing()));
  EXPECT_GT(PlaceIcon()->Tint.g, 0.9f);
  EXPECT_LT(PlaceIcon()->Tint.r, 0.1f);

  // Put down on free floor: record back at the new pose, markings gone, the drop's sound.
  AimAtFloor(6.4f, 8, 180);
  ASSERT_TRUE(BenchPlacing()->AvailablePosition());
  Tap(KeyCode::E);
  EXPECT_FALSE(placer->PlacingMode());
  EXPECT_FALSE(dispatcher->InInteraction());
  EXPECT_EQ(moving, (std::vector<bool>{true, false}));
  EXPECT_EQ(tw::Audio::Silent()->CountEffect("DroppingBox"), 1);
  ASSERT_TRUE(Recorded(bench));
  Step(2);
  const FurnitureData& record = *bench->Data();
  EXPECT_EQ(record.FurnitureID, 9);
  EXPECT_LT(tw::Distance(record.Transform.Position, {6.4f, 0, 8}), 0.05f);
  EXPECT_FALSE(Marking("Entrance")->ActiveSelf());
  EXPECT_FALSE(fernZone->ActiveSelf());
  EXPECT_FALSE(BenchPlacing()->InPlacingMode());
  EXPECT_FALSE(placer->PlacementControls->ActiveSelf());

  // Two solid colliders on its root, both back on its own layer: it can be aimed at again.
  Stand(6.4f, 6.5f, 0, std::atan2(1.62f - 0.43f, 1.5f) * tw::kRad2Deg);
  EXPECT_EQ(dispatcher->CurrentInteractable(), static_cast<IInteractable*>(bench));
  dispatcher->onStartedMovingFurniture.RemoveAll(this);
}

TEST_F(PlacingTest, HeadingsSnapToTheStepAndRotateOneStep) {
  PickUpBench();
  AimAtFloor(6.4f, 8, 180);
  // 45 is half a step: it goes to the even neighbour, 0.
  bench->GetTransform().SetLocalEulerAngles({0, 45, 0});
  Step(1);
  EXPECT_LT(AngleDiff(bench->GetTransform().LocalEulerAngles().y, 0), 0.01f);
  Tap(KeyCode::N);
  EXPECT_LT(AngleDiff(bench->GetTransform().LocalEulerAngles().y, 90), 0.01f);
  Tap(KeyCode::M);
  EXPECT_LT(AngleDiff(bench->GetTransform().LocalEulerAngles().y, 0), 0.01f);
  // Never tilted, whatever it is aimed at.
  EXPECT_LT(std::fabs(bench->GetTransform().Up().y - 1), 1e-4f);
}

TEST_F(PlacingTest, AMovedBenchComesBackWhereItWasPutAndAnEmptyListBringsTheDefaultsBack) {
  // A new game records the scene's two pieces in the save's own list.
  EXPECT_EQ(&manager->FurnituresDatas(), &Records());
  EXPECT_EQ(Records().size(), 2u);

  PickUpBench();
  AimAtFloor(6.4f, 8, 180);
  Tap(KeyCode::N);
  Tap(KeyCode::E);
  ASSERT_FALSE(placer->PlacingMode());
  Step(2);
  tw::Vec3 put = BenchAt();
  float heading = bench->GetTransform().EulerAngles().y;
  EXPECT_GT(AngleDiff(heading, 180), 1) << "turned from its scene heading";
  SaveManager::Instance()->Save();
  Reload();
  EXPECT_LT(tw::Distance(BenchAt(), put), 1e-3f);
  EXPECT_LT(AngleDiff(bench->GetTransform().EulerAngles().y, heading), 0.01f);
  EXPECT_EQ(Records().size(), 2u);
  EXPECT_EQ(&manager->FurnituresDatas(), &Records());

  // An emptied list: the scene's defaults again, recorded anew.
  Records().clear();
  SaveManager::Instance()->Save();
  Reload();
  EXPECT_EQ(Records().size(), 2u);
  EXPECT_LT(tw::Distance(BenchAt(), {6.4f, 0, 11.55f}), 1e-3f);
}

TEST_F(PlacingTest, ASavedRecordOfUnknownFurnitureIsLoggedAndSkippedAndTheRestComeBack) {
  auto unknown = std::make_shared<FurnitureData>();
  unknown->FurnitureID = 99;
  unknown->Transform.Position = {1, 0, 9};
  Records().push_back(unknown);
  SaveManager::Instance()->Save();
  m_Log.Expect("Can't spawn furniture with id: 99");
  m_Log.Expect("Couldn't find any FurnitureSO with id: 99");
  Reload();
  int pieces = 0;
  for (tw::Transform* c : manager->GetTransform().Children())
    if (c->GetGameObject()->ActiveInHierarchy() && c->GetGameObject()->GetComponent<Furniture>()) ++pieces;
  EXPECT_EQ(pieces, 2);
  // The records stay: a piece the game cannot make today is not thrown away.
  EXPECT_EQ(Records().size(), 3u);
}

// A piece without a placing component cannot be moved: logged, and the player stays free.
TEST_F(PlacingTest, APieceWithoutAPlacingComponentLeavesThePlayerFree) {
  bench->m_PlacingMode = nullptr;
  m_Log.Expect("Bench doesn't have FurniturePlacingMode");
  tw::Vec3 at = BenchAt();
  Stand(at.x, at.z - 1.5f, 0, std::atan2(1.62f - 0.43f, 1.5f) * tw::kRad2Deg);
  Hold(KeyCode::E, dispatcher->m_HoldingInteractionTime + 0.2f);
  EXPECT_FALSE(placer->PlacingMode());
  EXPECT_FALSE(dispatcher->InInteraction());
  EXPECT_TRUE(Recorded(bench));
  EXPECT_LT(tw::Distance(BenchAt(), at), 1e-4f);
}

}  // namespace
}  // namespace tillwick::test
