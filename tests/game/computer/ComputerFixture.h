#pragma once
// "Main Scene" as the game builds it, with the player put in front of the computer and helpers
// to press keys, click the desktop's buttons and read what a player would see.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/runtime/Audio.h"
#include "engine/ui/UICanvas.h"
#include "game/computer/Computer.h"
#include "game/computer/ComputerInteraction.h"
#include "game/computer/ShopManager.h"
#include "game/core/SaveManager.h"
#include "game/player/FirstPersonController.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerInteraction.h"
#include "tests/content/StoreSceneFixture.h"

namespace tillwick::test {

class ComputerSceneTest : public tw::test::StoreSceneTest {
 protected:
  void SetUp() override {
    // Each test starts a new game: no save left by the one before.
    if (!SaveManager::DataFolder().empty() && std::filesystem::exists(SaveManager::DataFolder()))
      for (auto& f : std::filesystem::directory_iterator(SaveManager::DataFolder())) std::filesystem::remove_all(f.path());
    tw::Audio::Reset();
    StoreSceneTest::SetUp();
    Step(2);
    input = tw::Input::Current();
    canvas = tw::UICanvas::Current();
    player = Object("Player");
    Refetch();
  }
  // The scene's objects, again after a reload.
  void Refetch() {
    player = Object("Player");
    ASSERT_NE(player, nullptr);
    fpc = player->GetComponent<FirstPersonController>();
    dispatcher = PlayerInteraction::Instance();
    mode = ComputerInteraction::Instance();
    shop = ShopManager::Instance();
    computer = Object("Spots", "ComputerDefault/Computer")->GetComponent<Computer>();
    ASSERT_TRUE(input && canvas && fpc && dispatcher && mode && shop && computer);
    mode->onComputerInteractionStopped.Add(this, [this] {
      ++stopped;
      hintsWhenStopped = Hints();
    });
  }
  void TearDown() override {
    // The scene goes after this fixture's own members: its last notices must not reach them.
    if (ComputerInteraction::Instance()) ComputerInteraction::Instance()->onComputerInteractionStopped.RemoveAll(this);
    if (input) input->SetTouchMode(false);
    if (input) input->SetWindowSize({tw::kReferenceWidth, tw::kReferenceHeight});
    StoreSceneTest::TearDown();
  }

  // In front of the desk, looking down at the screen.
  void FaceComputer() {
    player->GetTransform().SetPositionAndRotation({-6.6f, 0, 3.2f}, tw::Quat::Euler(0, -90, 0));
    Step(10);
    input->QueueAxis("Mouse Y", -270);  // pixels: 27 degrees at the default sensitivity
    Step(1);
    input->QueueAxis("Mouse Y", 0);
    Step(2);
    ASSERT_EQ(dispatcher->CurrentInteractable(), static_cast<IInteractable*>(computer));
  }
  void Tap(tw::KeyCode key) {
    input->QueueKey(key, true);
    Step(1);
    input->QueueKey(key, false);
    Step(1);
  }
  void SitDown() {
    FaceComputer();
    Tap(tw::KeyCode::E);
    ASSERT_TRUE(mode->Enable());
  }
  // Clicks a desktop element through the pointer, as a player would.
  void Click(const std::string& path) {
    tw::UIElement* e = canvas->Find("Desktop/ShopPanel/" + path);
    ASSERT_NE(e, nullptr) << path;
    ASSERT_TRUE(canvas->Click(e)) << path;
    Step(2);
  }
  void Seconds(float s) { Step(int(s / kDt + 0.5f)); }
  tw::UIElement* UI(const std::string& path) { return canvas->Find("Desktop/ShopPanel/" + path); }
  std::vector<std::string> Hints() {
    std::vector<std::string> out;
    auto* hints = InteractionHintsManager::Instance();
    for (const std::string& name : hints->HintNames()) out.push_back(name + ":" + hints->HintText(name));
    return out;
  }
  bool Frozen() const { return !fpc->MovementInteraction && !fpc->CameraInteraction; }

  tw::Input* input = nullptr;
  tw::UICanvas* canvas = nullptr;
  tw::GameObject* player = nullptr;
  FirstPersonController* fpc = nullptr;
  PlayerInteraction* dispatcher = nullptr;
  ComputerInteraction* mode = nullptr;
  ShopManager* shop = nullptr;
  Computer* computer = nullptr;
  int stopped = 0;
  std::vector<std::string> hintsWhenStopped{"(not stopped)"};
};

}  // namespace tillwick::test
