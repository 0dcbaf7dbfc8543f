// The computer's saved pose, its carrying hints and notices, and its mode's single instance.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"
#include "tests/game/computer/ComputerFixture.h"

namespace tillwick::test {
namespace {

using tw::KeyCode;

bool SamePose(const TransformData& a, tw::Vec3 position, tw::Quat rotation) {
  return tw::Distance(a.Position, position) < 1e-3f && tw::Angle(a.Rotation, rotation) < 0.01f;
}

class ComputerPoseTest : public ComputerSceneTest {
 protected:
  void Reload() {
    if (ComputerInteraction::Instance()) ComputerInteraction::Instance()->onComputerInteractionStopped.RemoveAll(this);
    ASSERT_TRUE(m_Engine.LoadScene("Main Scene"));
    Step(2);
    Refetch();
  }
  nlohmann::json SavedProgression() {
    std::filesystem::path newest;
    for (auto& f : std::filesystem::directory_iterator(SaveManager::DataFolder()))
      if (f.path().extension() == ".es3" && (newest.empty() || f.path().filename() > newest.filename())) newest = f.path();
    std::ifstream in(newest);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    return doc.is_object() && doc.contains("Progression") ? doc["Progression"] : nlohmann::json();
  }
};

TEST_F(ComputerPoseTest, ANewGameHoldsTheScenePoseAndAReloadFindsTheComputerWhereItWasPut) {
  const tw::Vec3 scenePosition{-7.35f, 0, 3.2f};
  const tw::Quat sceneRotation = tw::Quat::Euler(0, 90, 0);
  EXPECT_TRUE(SamePose(SaveManager::Instance()->Progression.ComputerTransform, scenePosition, sceneRotation));
  EXPECT_EQ(&computer->SavedTransform(), &SaveManager::Instance()->Progression.ComputerTransform);

  // Put down elsewhere: the pose goes into the save, with the drop's sound.
  const tw::Vec3 moved{-2.5f, 0, 9.0f};
  const tw::Quat turned = tw::Quat::Euler(0, 180, 0);
  computer->GetTransform().SetPositionAndRotation(moved, turned);
  computer->PlaceComputer();
  EXPECT_EQ(tw::Audio::Silent()->CountEffect("DroppingBox"), 1);
  EXPECT_FALSE(dispatcher->InInteraction());
  SaveManager::Instance()->Save();
  nlohmann::json saved = SavedProgression().value("ComputerTransform", nlohmann::json::object());
  ASSERT_TRUE(saved.contains("Position")) << saved.dump();
  EXPECT_NEAR(saved["Position"].value("x", 0.0f), -2.5f, 1e-3f) << saved.dump();
  EXPECT_NEAR(saved["Position"].value("z", 0.0f), 9.0f, 1e-3f) << saved.dump();

  Reload();
  EXPECT_LT(tw::Distance(computer->GetTransform().Position(), moved), 1e-3f);
  EXPECT_LT(tw::Angle(computer->GetTransform().Rotation(), turned), 0.01f);
  // And it is used where it stands now.
  player->GetTransform().SetPositionAndRotation({-2.5f, 0, 9.75f}, tw::Quat::Euler(0, 180, 0));
  Step(10);
  input->QueueAxis("Mouse Y", -270);  // pixels: 27 degrees at the default sensitivity
  Step(1);
  input->QueueAxis("Mouse Y", 0);
  Step(2);
  EXPECT_EQ(dispatcher->CurrentInteractable(), static_cast<IInteractable*>(computer));
}

// A save from before the computer could move holds the zero pose: it reads as a new game's.
TEST_F(ComputerPoseTest, AnOlderSaveWithTheZeroPoseTakesTheScenePose) {
  SaveManager::Instance()->Progression.ComputerTransform = TransformData();
  SaveManager::Instance()->Save();
  Reload();
  EXPECT_TRUE(SamePose(SaveManager::Instance()->Progression.ComputerTransform, {-7.35f, 0, 3.2f}, tw::Quat::Euler(0, 90, 0)));
  EXPECT_LT(tw::Distance(computer->GetTransform().Position(), {-7.35f, 0, 3.2f}), 1e-3f);
}

// On the hold path the computer is marked as carried before the dispatcher switches the mode
// on: the mode then shows the carrying hints only, and cancel does nothing until it is put down.
TEST_F(ComputerPoseTest, CarryingShowsItsOwnHintsAndTellsTheFurnitureOnce) {
  std::vector<bool> moving;
  dispatcher->onStartedMovingFurniture.Add(this, [&moving](bool v) { moving.push_back(v); });
  FaceComputer();
  mode->SetPlacingMode(true);
  mode->SetPlacingMode(true);  // the same value again: nothing
  dispatcher->SetCurrentInteraction(InteractactableType::COMPUTER);
  EXPECT_TRUE(mode->Enable());
  EXPECT_EQ(Hints(), (std::vector<std::string>{"Use:Place", "Scroll:Rotate"}));
  EXPECT_EQ(moving, std::vector<bool>{true});
  Tap(KeyCode::ESCAPE);
  EXPECT_TRUE(mode->Enable());
  EXPECT_TRUE(mode->PlacingMode());
  computer->Back();  // the desktop's button neither
  EXPECT_TRUE(mode->Enable());

  computer->PlaceComputer();
  EXPECT_FALSE(mode->PlacingMode());
  EXPECT_FALSE(mode->Enable());
  EXPECT_FALSE(dispatcher->InInteraction());
  EXPECT_EQ(moving, (std::vector<bool>{true, false}));
  EXPECT_EQ(stopped, 1);
  dispatcher->onStartedMovingFurniture.RemoveAll(this);
}

// Holding use carries the computer with the furniture placer; only free floor takes it, and the
// save keeps where it went.
TEST_F(ComputerPoseTest, HoldingUseCarriesItAndUseOnFreeFloorPutsItDownForGood) {
  std::vector<bool> moving;
  dispatcher->onStartedMovingFurniture.Add(this, [&moving](bool v) { moving.push_back(v); });
  FaceComputer();
  input->QueueKey(KeyCode::E, true);
  Seconds(dispatcher->m_HoldingInteractionTime + 0.2f);
  input->QueueKey(KeyCode::E, false);
  Step(2);
  ASSERT_TRUE(mode->Enable());
  EXPECT_TRUE(mode->PlacingMode());
  EXPECT_FALSE(shop->IsShopPanelShown());
  EXPECT_EQ(Hints(), (std::vector<std::string>{"Use:Place", "Scroll:Rotate"}));
  EXPECT_EQ(moving, std::vector<bool>{true});
  const TransformData before = SaveManager::Instance()->Progression.ComputerTransform;

  // Looking down 35 degrees from the eye: the floor about 2.3 m ahead.
  auto aim = [&](tw::Vec3 feet, float heading) {
    player->GetTransform().SetPositionAndRotation(feet, tw::Quat::Euler(0, heading, 0));
    Step(2);
    input->QueueAxis("Mouse Y", -(35 - fpc->Pitch()) * 10);  // pixels: 0.1 degree each at the default sensitivity
    Step(1);
    input->QueueAxis("Mouse Y", 0);
    Step(30);
  };
  // Cancel does nothing while it is carried; nor does use in the entrance's clearance.
  Tap(KeyCode::ESCAPE);
  EXPECT_TRUE(mode->Enable());
  aim({0, 0, 3.6f}, 180);
  Tap(KeyCode::E);
  EXPECT_TRUE(mode->Enable());
  EXPECT_EQ(SaveManager::Instance()->Progression.ComputerTransform, before);
  EXPECT_EQ(tw::Audio::Silent()->CountEffect("DroppingBox"), 0);

  aim({0, 0, 6.7f}, 0);
  Tap(KeyCode::E);
  EXPECT_FALSE(mode->Enable());
  EXPECT_FALSE(mode->PlacingMode());
  EXPECT_FALSE(dispatcher->InInteraction());
  EXPECT_EQ(moving, (std::vector<bool>{true, false}));
  EXPECT_EQ(tw::Audio::Silent()->CountEffect("DroppingBox"), 1);
  const tw::Vec3 put = computer->GetTransform().Position();
  EXPECT_GT(put.z, 8.0f);
  EXPECT_NEAR(put.y, 0.0f, 1e-3f);
  EXPECT_LT(tw::Distance(SaveManager::Instance()->Progression.ComputerTransform.Position, put), 1e-4f);
  dispatcher->onStartedMovingFurniture.RemoveAll(this);

  SaveManager::Instance()->Save();
  Reload();
  EXPECT_LT(tw::Distance(computer->GetTransform().Position(), put), 1e-3f);
}

TEST_F(ComputerPoseTest, ASecondModeSwitchesItselfOffAndTheFirstSaysGoodbyeBeforeItGoes) {
  m_Log.Expect("A second ComputerInteraction");
  tw::LogCapture log;
  tw::GameObject* extra = GetScene().CreateObject("ExtraPlayerPart");
  auto* second = extra->AddComponent<ComputerInteraction>();
  EXPECT_FALSE(second->Enabled());
  EXPECT_NE(second->Type, InteractactableType::COMPUTER);
  EXPECT_EQ(ComputerInteraction::Instance(), mode);
  EXPECT_EQ(log.CountContaining("A second ComputerInteraction"), 1);

  int goodbyes = 0;
  ComputerInteraction* seen = nullptr;
  mode->onDestroyed.Add(this, [&] {
    ++goodbyes;
    seen = ComputerInteraction::Instance();
  });
  mode->onComputerInteractionStopped.RemoveAll(this);
  GetScene().Destroy(player);
  Step(1);
  EXPECT_EQ(goodbyes, 1);
  EXPECT_NE(seen, nullptr);  // still reachable while it says so
  EXPECT_EQ(ComputerInteraction::Instance(), nullptr);
}

}  // namespace
}  // namespace tillwick::test
