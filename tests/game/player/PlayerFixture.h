#pragma once
// A real engine with every system, the player prefab, and a small test level: a floor, a wall
// and interactables that count their uses. Frames step at a fixed 1/60 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/graphics/Renderables.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/UICanvas.h"
#include "game/GameStart.h"
#include "tests/support/LogWatch.h"
#include "game/player/FirstPersonController.h"
#include "game/player/Highlightable.h"
#include "game/core/Interaction.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerRegistration.h"
#include "game/computer/ComputerRegistration.h"

namespace tillwick::test {

constexpr float kDt = 1.0f / 60.0f;

// An object the player can use; it counts each kind of use and can enter a mode.
class TestInteractable : public tw::Component, public IInteractable {
 public:
  InteractactableType Kind = InteractactableType::DISPLAY;
  InteractionType Uses = InteractionType::BOTH;
  bool Continous = true;
  bool EntersMode = false;
  bool Racked = false;
  std::string Instant = "Interact", Hold = "Carry/Hold", Second = "Open Checkout";
  int InstantUses = 0, HoldUses = 0, CustomUses = 0;

  InteractactableType Type() const override { return Kind; }
  bool ContinousInteraction() const override { return Continous; }
  InteractionType GetInteractionType() const override { return Uses; }
  std::string InstantInteractionHint() const override { return Instant; }
  std::string HoldingInteractionHint() const override { return Hold; }
  std::string SecondInteractionHint() const override { return Second; }
  bool InstantInteract() override { return ++InstantUses, EntersMode; }
  bool HoldingInteract() override { return ++HoldUses, EntersMode; }
  bool CustomInteract() override { return ++CustomUses, EntersMode; }
  bool IsRacked() const override { return Racked; }

 protected:
  bool WantsUpdates() const override { return false; }
};

// A mode that records the controls forwarded to it while it is on.
class TestMode : public Interaction {
 public:
  std::vector<std::string> Log;
  int Enables = 0;

 protected:
  void Awake() override { Type = InteractactableType::BOX; }
  void OnEnable() override {
    ++Enables;
    auto* p = PlayerInteraction::Instance();
    p->onUse.Add(this, [this](bool d) { Log.push_back(d ? "use+" : "use-"); }, 1);
    p->onTake.Add(this, [this](bool d) { Log.push_back(d ? "take+" : "take-"); }, 2);
    p->onDrop.Add(this, [this] { Log.push_back("drop"); }, 3);
    p->onThrow.Add(this, [this] { Log.push_back("throw"); }, 4);
    p->onClose.Add(this, [this] { Log.push_back("close"); }, 5);
    p->onCancel.Add(this, [this] { Log.push_back("cancel"); }, 6);
    p->onRotate.Add(this, [this](bool cw) { Log.push_back(cw ? "rotate+" : "rotate-"); }, 7);
    p->onOpenClose.Add(this, [this] { Log.push_back("openclose"); }, 8);
  }
  void OnDisable() override {
    auto* p = PlayerInteraction::Instance();
    if (!p) return;
    for (auto* e : {&p->onUse, &p->onTake, &p->onRotate}) e->RemoveAll(this);
    for (auto* e : {&p->onDrop, &p->onThrow, &p->onClose, &p->onCancel, &p->onOpenClose}) e->RemoveAll(this);
  }
  bool WantsUpdates() const override { return false; }
};

class PlayerFixture : public ::testing::Test {
 protected:
  PlayerFixture() {
    tw::Time::Reset();
    tw::Time::SetFixedDeltaTime(kDt);
    GameStartOptions options;
    options.ContentDir = TW_CONTENT_DIR;
    options.Navigation = false;
    std::string error;
    EXPECT_TRUE(StartGame(engine, options, error)) << error;
    input = engine.GetSystem<tw::Input>();
    canvas = engine.GetSystem<tw::UICanvas>();
  }

  void TearDown() override { logWatch.Check(); }
  tw::Scene& Scene() { return engine.GetScene(); }
  void Frame() { engine.Step(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(int(s / kDt + 0.5f)); }

  tw::GameObject* Box(const std::string& name, tw::Vec3 position, tw::Vec3 size, const char* layer = "Default") {
    tw::GameObject* o = Scene().CreateObject(name);
    o->Layer = tw::Layers::NameToLayer(layer);
    o->GetTransform().SetPosition(position);
    auto* shape = o->AddComponent<tw::ShapeRenderer>();
    shape->Size = size;
    auto* collider = o->AddComponent<tw::BoxCollider>();
    collider->Size = size;
    return o;
  }
  TestInteractable* Interactable(const std::string& name, tw::Vec3 position) {
    tw::GameObject* o = Box(name, position, {0.5f, 0.5f, 0.5f}, "Interactable");
    o->AddComponent<Highlightable>();
    return o->AddComponent<TestInteractable>();
  }
  // Floor, a wall far ahead, and the player at the origin looking along +z.
  // With a mode, a TestMode joins the player before it wakes, as modes of the prefab do.
  void BuildLevel(bool withMode = false) {
    Box("Floor", {0, -0.05f, 0}, {200, 0.1f, 200});
    wall = Box("Wall", {0, 1.5f, 60}, {200, 3, 0.2f});
    Scene().BeginBatch();
    player = tw::ContentLibrary::Get().Instantiate("Player", Scene());
    if (player && withMode) mode = player->AddComponent<TestMode>();
    Scene().EndBatch();
    ASSERT_NE(player, nullptr);
    fpc = player->GetComponent<FirstPersonController>();
    interaction = player->GetComponent<PlayerInteraction>();
    Frames(30);  // settle onto the floor
  }

  void Key(tw::KeyCode key, bool down) { input->QueueKey(key, down); }
  void Pointer(tw::PointerEventKind kind, tw::Vec2 p) { input->QueuePointer(kind, p.x, p.y); }
  tw::Vec3 Position() const { return player->GetTransform().Position(); }
  float HorizontalSpeedOver(int frames) {
    tw::Vec3 a = Position();
    Frames(frames);
    tw::Vec3 d = Position() - a;
    return std::sqrt(d.x * d.x + d.z * d.z) / (frames * kDt);
  }

  // A warning or error the test did not announce (logWatch.Expect) fails it; it watches the engine's
  // whole life, so it comes first.
  tw::test::LogWatch logWatch;
  tw::Engine engine;
  tw::Input* input = nullptr;
  tw::UICanvas* canvas = nullptr;
  tw::GameObject* player = nullptr;
  FirstPersonController* fpc = nullptr;
  PlayerInteraction* interaction = nullptr;
  TestMode* mode = nullptr;
  tw::GameObject* wall = nullptr;
};

}  // namespace tillwick::test
