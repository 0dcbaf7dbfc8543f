#pragma once
// The interaction dispatcher. Every frame it casts a ray from the centre of the view, makes the
// object under the crosshair current (outline and hints), and turns the use control into
// instant uses, timed holds and taps. A use that enters a mode hands the controls to that mode:
// from then on no object is picked and the raw controls go out as events until the mode calls
// InteractionEnd. While the finished day is shown nothing is picked and the controls are paused.
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Singleton.h"
#include "game/core/Interactable.h"

namespace tw {
class Camera;
class GameObject;
}  // namespace tw

namespace tillwick {

class Interaction;
class Display;

class PlayerInteraction : public tw::Singleton<PlayerInteraction> {
 public:
  tw::LayerMask m_InteractableLayer = 1;
  float m_InteractionDistance = 3.0f;
  float m_HoldingInteractionTime = 0.6f;
  float m_MaxHoldingTimeForInstantInteraction = 0.25f;
  tw::Camera* m_MainCamera = nullptr;  // the scene's main camera when not set
  float Threshold = 5.0f;              // pixels a touch may move in a frame and still be a tap
  float m_RotateRepeatInterval = 0.15f;

  // Controls forwarded to the active mode.
  tw::Event<bool> onUse;
  tw::Event<bool> onTake;
  tw::Event<> onDrop;
  tw::Event<> onThrow;
  tw::Event<> onClose;
  tw::Event<> onOpenClose;
  tw::Event<> onApproveCheckout;
  tw::Event<> onFinishDay;
  tw::Event<> onCancel;
  tw::Event<bool> onRotate;  // clockvise
  tw::Event<bool> onHoldingStateChanged;
  tw::Event<float> onHolding;
  tw::Event<> onDisable;
  tw::Event<bool> onStartedMovingFurniture;
  tw::Event<bool> onSell;
  tw::Event<Display*> onDisplayMoved;

  void SetCurrentInteraction(InteractactableType type);
  void InteractionEnd(Interaction* mode);
  void Interact(bool holdInteraction, bool customInteraction);

  // True while paused by SetPause (the pause menu, a screen) or by the finished day.
  bool Pause() const;
  void SetPause(bool pause);
  // What SetPause last set, without the finished day (what a screen restores when it closes).
  bool PauseFlag() const { return m_Pause; }
  bool Use() const { return m_Use; }
  bool Holding() const { return m_Holding; }
  bool InInteraction() const { return m_InInteraction; }
  float HoldingPercentage() const { return m_HoldingPercentage; }
  bool LookDragging() const { return m_Dragging; }

  // The object under the crosshair (none while a mode runs).
  IInteractable* CurrentInteractable() const;
  // Makes an object current: outline and hints. Objects that hand a use over to another one
  // make that one current and call Interact themselves.
  void SetCurrentInteractable(IInteractable* interactable);
  const std::vector<Interaction*>& Interactions() const { return m_Interactions; }

  // The interactable a collider's object carries, or the nearest one above it; for a racked
  // box, its rack slot. Null when there is none.
  static IInteractable* InteractableOf(tw::GameObject* hitObject);

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandlePointer();
  void UpdateLookDrag();
  void CastCrosshairRay();
  bool TextHasKeyboard();
  void HandleKeys();
  void HandleRotate(float dt);
  void StartUse();
  void EndUse();
  void StartHold();
  void StopHold();
  void AdvanceHold(float dt);
  void AddHintsOf(IInteractable* interactable);
  bool PointerHitsCurrent();
  static bool DayFinished();
  tw::Camera* MainCamera();

  bool m_Pause = false;
  bool m_Use = false;
  bool m_Holding = false;
  float m_HoldingPercentage = 0;
  float m_HoldingTime = 0;
  bool m_InInteraction = false;
  // Weak: the object under the crosshair may be binned, sold or sent back to its pool any time.
  tw::Handle<IInteractable> m_Current;
  tw::Handle<IInteractable> m_InteractableOnUseStarted;
  std::vector<Interaction*> m_Interactions;

  bool m_Dragging = false;
  bool m_PointerPressed = false;
  bool m_PressOnUI = false;
  tw::Vec2 m_LastPointerPosition;

  int m_RotateDirection = 0;  // 1 for N (clockwise), -1 for M, 0 when neither repeats
  float m_RotateTimer = 0;
};

}  // namespace tillwick
