#pragma once
// A carrying mode and a crate for tests, until the game ships something to carry. The mode drives
// the object holder the way docs/holding.md tells the box and furniture-box modes to; the crate
// is built like a real carried object: a solid collider and a body on its root, a placing volume
// on a child, a Throwable, an IPlacingMode, and a label kept on "Ignore Raycast" the way a box
// keeps its units.
#include <string>

#include "engine/graphics/Renderables.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Scene.h"
#include "game/core/Interaction.h"
#include "game/core/PlacingMode.h"
#include "game/player/FirstPersonController.h"
#include "game/player/Highlightable.h"
#include "game/player/InputActions.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/player/Throwable.h"
#include "game/player/TrashBin.h"

namespace tillwick::test {

// What the player picks up: a BOX-type interactable whose pick-up enters the carrying mode.
class TestCrate : public tw::Component, public IInteractable {
 public:
  tw::Vec3 PositionOffset{0, -0.15f, 0.35f};

  InteractactableType Type() const override { return InteractactableType::BOX; }
  bool ContinousInteraction() const override { return true; }
  std::string InstantInteractionHint() const override { return "Pick Up"; }
  bool InstantInteract() override { return true; }

 protected:
  bool WantsUpdates() const override { return false; }
};

class TestCarryMode : public Interaction {
 public:
  tw::LayerMask m_AimLayer = tw::Layers::Mask({"Default", "Interactable"});
  float m_AimDistance = 3.0f;
  int Binned = 0;

  void SetInteractable(IInteractable* interactable) override {
    Interaction::SetInteractable(interactable);
    auto* crate = dynamic_cast<TestCrate*>(interactable);
    if (!crate) return;
    Holder()->HoldObject(crate->GetGameObject(), crate->PositionOffset, {0, 0, 0});
    CarryHints();
  }
  // The bin under the crosshair, as the box mode aims for one.
  TrashBin* AimedBin() const {
    tw::Camera* camera = tw::Camera::Main(*GetScene());
    tw::RaycastHit hit;
    if (!camera || !tw::PhysicsWorld::Current()->Raycast(camera->GetTransform().Position(),
                                                         camera->GetTransform().Forward(), m_AimDistance, m_AimLayer,
                                                         false, hit))
      return nullptr;
    return hit.Object->GetComponentInParent<TrashBin>();
  }

 protected:
  void Awake() override { Type = InteractactableType::BOX; }
  void OnEnable() override {
    PlayerInteraction* p = PlayerInteraction::Instance();
    p->onDrop.Add(this, [this] { Drop(); }, 1);
    p->onUse.Add(this, [this](bool down) { Use(down); }, 2);
    p->onCancel.Add(this, [this] { Cancel(); }, 3);
    p->onRotate.Add(this, [this](bool cw) { Rotate(cw); }, 4);
    p->onThrow.Add(this, [this] { Throw(); }, 5);
  }
  void OnDisable() override {
    if (PlayerInteraction* p = PlayerInteraction::Instance()) {
      for (auto* e : {&p->onDrop, &p->onCancel, &p->onThrow}) e->RemoveAll(this);
      for (auto* e : {&p->onUse, &p->onRotate}) e->RemoveAll(this);
    }
  }
  bool WantsUpdates() const override { return false; }

 private:
  static PlayerObjectHolder* Holder() { return PlayerObjectHolder::Instance(); }
  static InteractionHintsManager* Hints() { return InteractionHintsManager::Instance(); }
  // On a touch screen these are the buttons: T needs one too.
  void CarryHints() {
    Hints()->Clear();
    Hints()->AddHint("Drop", "Drop");
    Hints()->AddHint("Throw", "Throw");
  }
  void PlacingHints() {
    Hints()->Clear();
    Hints()->AddHint("Use", "Drop");
    Hints()->AddHint("Scroll", "Rotate");
    Hints()->AddHint("Cancel", "Cancel");
  }
  void End() { PlayerInteraction::Instance()->InteractionEnd(this); }

  void Drop() {
    if (Holder()->PlacingModeOn()) return;
    Holder()->StartPlacingMode();
    if (Holder()->PlacingModeOn()) PlacingHints();
  }
  void Use(bool down) {
    if (!down) return;
    if (Holder()->PlacingModeOn()) {
      if (Holder()->DropObject()) End();
      return;
    }
    if (AimedBin()) {
      tw::GameObject* crate = Holder()->CurrentObject();
      Holder()->ThrowObjectToBin();
      tw::ObjectPool::Current()->Return(crate);
      ++Binned;
      End();
    }
  }
  void Cancel() {
    if (!Holder()->PlacingModeOn()) return;
    Holder()->CancelPlacingMode();
    CarryHints();
  }
  void Rotate(bool clockvise) {
    if (Holder()->PlacingModeOn()) Holder()->Rotate(clockvise);
  }
  void Throw() {
    if (Holder()->PlacingModeOn()) return;
    if (Holder()->ThrowObject()) End();
  }
};

struct CrateOptions {
  bool Throwable = true;
  bool Placing = true;
  float Size = 0.3f;
};

// A cardboard crate with its pivot at the middle of its base, on "Interactable" like the things
// the player picks up.
inline tw::GameObject* BuildTestCrate(tw::Scene& scene, tw::Vec3 position, CrateOptions o = {}) {
  float s = o.Size;
  scene.BeginBatch();
  tw::GameObject* crate = scene.CreateObject("TestCrate");
  crate->Layer = tw::Layers::NameToLayer("Interactable");
  crate->GetTransform().SetPosition(position);
  auto* body = crate->AddComponent<tw::ShapeRenderer>();
  body->Size = {s, s, s};
  body->Offset = {0, s / 2, 0};
  body->BaseColor = {0.78f, 0.64f, 0.45f, 1};
  body->Texture = "cardboard";
  auto* collider = crate->AddComponent<tw::BoxCollider>();
  collider->Size = {s, s, s};
  collider->Center = {0, s / 2, 0};
  auto* rb = crate->AddComponent<tw::Rigidbody>();
  rb->Mass = 2;
  rb->Interpolate = true;
  if (o.Throwable) {
    auto* t = crate->AddComponent<Throwable>();
    t->m_ForceForwards = 6;
    t->m_ForceUpwards = 2;
  }
  crate->AddComponent<TestCrate>();
  crate->AddComponent<Highlightable>();

  tw::GameObject* tape = scene.CreateObject("Tape", &crate->GetTransform());
  auto* tapeShape = tape->AddComponent<tw::ShapeRenderer>();
  tapeShape->Size = {s * 0.25f, 0.004f, s + 0.004f};
  tapeShape->Offset = {0, s + 0.002f, 0};
  tapeShape->BaseColor = {0.89f, 0.82f, 0.65f, 1};
  tw::GameObject* label = scene.CreateObject("Label", &crate->GetTransform());
  label->Layer = tw::Layers::IGNORE_RAYCAST;
  auto* labelShape = label->AddComponent<tw::ShapeRenderer>();
  labelShape->Size = {s * 0.5f, s * 0.3f, 0.004f};
  labelShape->Offset = {0, s * 0.55f, s / 2 + 0.002f};
  labelShape->BaseColor = {0.95f, 0.92f, 0.85f, 1};

  // Inset a little at the sides and lifted off the base: touching is not overlapping.
  tw::GameObject* volume = scene.CreateObject("PlacingVolume", &crate->GetTransform());
  auto* trigger = volume->AddComponent<tw::BoxCollider>();
  trigger->IsTrigger = true;
  trigger->Size = {s - 0.02f, s - 0.05f, s - 0.02f};
  trigger->Center = {0, s / 2 + 0.02f, 0};
  volume->AddComponent<PlacingTrigger>();
  if (o.Placing) crate->AddComponent<IPlacingMode>();
  scene.EndBatch();
  return crate;
}

// Pitches the view to the given degrees below level with the mouse, as the player's look
// sensitivity turns it; the view takes the turn in the next frame's late update.
inline void AimAtPitch(FirstPersonController& fpc, tw::Input& input, float pitchDegrees) {
  InputActions* actions = InputActions::Instance();
  float perPixel = InputActions::kDegreesPerPixel * (actions ? actions->LookSensitivity : 1.0f);
  if (actions && actions->InvertYAxis) perPixel = -perPixel;
  input.QueueMouseDelta(0, -(pitchDegrees - fpc.Pitch()) / perPixel);
}

}  // namespace tillwick::test
