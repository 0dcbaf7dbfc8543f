#pragma once
// "Main Scene" as the game builds it, a new game each test, with helpers to stand the player
// somewhere, aim, hold and tap keys, and read the furniture's records and markings.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Audio.h"
#include "engine/runtime/Scene.h"
#include "game/core/SaveManager.h"
#include "game/furniture/Furniture.h"
#include "game/furniture/FurnitureManager.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/furniture/FurniturePlacingMode.h"
#include "game/player/FirstPersonController.h"
#include "game/player/InputActions.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerInteraction.h"
#include "tests/content/StoreSceneFixture.h"

namespace tillwick::test {

class FurnitureSceneTest : public tw::test::StoreSceneTest {
 protected:
  void SetUp() override {
    if (!SaveManager::DataFolder().empty() && std::filesystem::exists(SaveManager::DataFolder()))
      for (auto& f : std::filesystem::directory_iterator(SaveManager::DataFolder())) std::filesystem::remove_all(f.path());
    tw::Audio::Reset();
    StoreSceneTest::SetUp();
    Step(2);
    Refetch();
  }
  void Refetch() {
    input = tw::Input::Current();
    player = Object("Player");
    ASSERT_NE(player, nullptr);
    fpc = player->GetComponent<FirstPersonController>();
    dispatcher = PlayerInteraction::Instance();
    placer = FurniturePlacer::Instance();
    manager = FurnitureManager::Instance();
    ASSERT_TRUE(input && fpc && dispatcher && placer && manager);
    bench = nullptr;
    for (tw::Transform* c : manager->GetTransform().Children())
      if (auto* f = c->GetGameObject()->GetComponent<Furniture>(); f && f->ID == 9 && c->GetGameObject()->ActiveInHierarchy())
        bench = f;
  }
  void Reload() {
    ASSERT_TRUE(m_Engine.LoadScene("Main Scene"));
    Step(2);
    Refetch();
  }

  void Seconds(float s) { Step(int(s / kDt + 0.5f)); }
  void Tap(tw::KeyCode key) {
    input->QueueKey(key, true);
    Step(1);
    input->QueueKey(key, false);
    Step(1);
  }
  void Hold(tw::KeyCode key, float seconds) {
    input->QueueKey(key, true);
    Seconds(seconds);
    input->QueueKey(key, false);
    Step(2);
  }
  // Feet at (x, z), facing a heading (0 is +z, 90 is +x), looking down by pitch degrees.
  void Stand(float x, float z, float heading, float pitch) {
    player->GetTransform().SetPositionAndRotation({x, 0, z}, tw::Quat::Euler(0, heading, 0));
    Step(2);
    InputActions* actions = InputActions::Instance();
    float perPixel = InputActions::kDegreesPerPixel * (actions ? actions->LookSensitivity : 1.0f);
    if (actions && actions->InvertYAxis) perPixel = -perPixel;
    input->QueueMouseDelta(0, -(pitch - fpc->Pitch()) / perPixel);
    Step(3);
  }
  // The pitch that looks at the floor `distance` ahead of the eye.
  static float PitchToFloor(float distance) { return std::atan2(1.62f, distance) * tw::kRad2Deg; }
  // Stands so the floor point (x, z) is `distance` ahead along the heading, aims there, and lets
  // the hologram settle.
  void AimAtFloor(float x, float z, float heading, float distance = 2.0f) {
    tw::Vec3 f = tw::Quat::Euler(0, heading, 0) * tw::Vec3::Forward();
    Stand(x - f.x * distance, z - f.z * distance, heading, PitchToFloor(distance));
    Seconds(1);
  }
  // Holds E on the bench standing in front of it: the placer has it.
  void PickUpBench() {
    ASSERT_NE(bench, nullptr);
    tw::Vec3 at = bench->GetTransform().Position();
    Stand(at.x, at.z - 1.5f, 0, std::atan2(1.62f - 0.43f, 1.5f) * tw::kRad2Deg);
    ASSERT_EQ(dispatcher->CurrentInteractable(), static_cast<IInteractable*>(bench));
    input->QueueKey(tw::KeyCode::E, true);
    Seconds(dispatcher->m_HoldingInteractionTime + 0.2f);
    input->QueueKey(tw::KeyCode::E, false);
    Step(2);
    ASSERT_TRUE(placer->PlacingMode());
  }
  std::vector<std::shared_ptr<FurnitureData>>& Records() { return SaveManager::Instance()->Progression.FurnitureDatas; }
  bool Recorded(const Furniture* f) const {
    const auto& list = SaveManager::Instance()->Progression.FurnitureDatas;
    for (const auto& r : list)
      if (r == const_cast<Furniture*>(f)->Data()) return true;
    return false;
  }
  std::vector<std::string> Hints() {
    std::vector<std::string> out;
    auto* hints = InteractionHintsManager::Instance();
    for (const std::string& name : hints->HintNames()) out.push_back(name + ":" + hints->HintText(name));
    return out;
  }
  bool Green(const FurniturePlacingMode* p) const { return p->HologramColor().g > 0.5f && p->HologramColor().r < 0.5f; }

  tw::Input* input = nullptr;
  tw::GameObject* player = nullptr;
  FirstPersonController* fpc = nullptr;
  PlayerInteraction* dispatcher = nullptr;
  FurniturePlacer* placer = nullptr;
  FurnitureManager* manager = nullptr;
  Furniture* bench = nullptr;
};

}  // namespace tillwick::test
