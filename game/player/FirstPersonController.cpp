#include "game/player/FirstPersonController.h"

#include "engine/input/Input.h"

#include <cmath>

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Time.h"
#include "game/player/InputActions.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFields.h"

namespace tillwick {

void FirstPersonController::Awake() {
  m_Controller = GetComponent<tw::CharacterController>();
  m_JumpTimeoutDelta = JumpTimeout;
  m_FallTimeoutDelta = FallTimeout;
}

// Instances on other components are set while they wake, so the first subscription waits for
// Start; later enables subscribe at once.
void FirstPersonController::OnEnable() {
  if (HasStarted()) Subscribe();
}
void FirstPersonController::Start() { Subscribe(); }
void FirstPersonController::OnDisable() {
  Unsubscribe();
  if (auto* in = tw::Input::Current()) in->SetCursorLocked(false);
}

void FirstPersonController::Subscribe() {
  if (auto* input = InputActions::Instance()) input->onJump.Add(this, &FirstPersonController::Jump);
  if (auto* player = PlayerController::Instance())
    player->onControllerEnabled.Add(this, &FirstPersonController::OnControllerEnabled);
}

void FirstPersonController::Unsubscribe() {
  if (auto* input = InputActions::Instance()) input->onJump.RemoveAll(this);
  if (auto* player = PlayerController::Instance()) player->onControllerEnabled.RemoveAll(this);
}

void FirstPersonController::OnControllerEnabled(bool enable, bool includeCamera) {
  MovementInteraction = enable;
  if (includeCamera) CameraInteraction = enable;
  if (tw::UIElement* panel = FindUI(UICanvasGroup)) panel->SetAlpha(enable ? 1.0f : 0.0f);
}

void FirstPersonController::Jump() {
  if (Grounded && m_JumpTimeoutDelta <= 0 && MovementInteraction)
    m_VerticalVelocity = std::sqrt(JumpHeight * -2.0f * m_Gravity);
}

void FirstPersonController::Update() {
  float dt = tw::Time::DeltaTime();
  ApplyGravity(dt);
  GroundedCheck();
  if (MovementInteraction) MoveCharacter(dt);
}

void FirstPersonController::LateUpdate() {
  // The mouse looks exactly while the view may turn; screens that turn it off, and text fields
  // and the console while they have the keyboard, get the pointer.
  if (auto* in = tw::Input::Current()) in->SetCursorLocked(CameraInteraction && !in->TextFocused());
  if (CameraInteraction) CameraRotation();
}

void FirstPersonController::ApplyGravity(float dt) {
  if (Grounded) {
    m_FallTimeoutDelta = FallTimeout;
    if (m_JumpTimeoutDelta >= 0) m_JumpTimeoutDelta -= dt;
    return;
  }
  m_JumpTimeoutDelta = JumpTimeout;
  if (m_FallTimeoutDelta >= 0) m_FallTimeoutDelta -= dt;
  if (m_VerticalVelocity < kTerminalVelocity) m_VerticalVelocity += m_Gravity * dt;
  // Moving up but the last move did not: the head hit a ceiling.
  float actualVertical = m_Controller ? m_Controller->Velocity().y : 0.0f;
  if (m_VerticalVelocity > 0 && actualVertical <= 0) m_VerticalVelocity = 0;
}

void FirstPersonController::GroundedCheck() {
  tw::Vec3 p = GetTransform().Position();
  tw::Vec3 probe{p.x, p.y - GroundedOffset, p.z};
  tw::PhysicsWorld* world = tw::PhysicsWorld::Current();
  bool grounded = world && world->CheckSphere(probe, GroundedRadius, GroundLayers, false);
  if (!Grounded && grounded) m_VerticalVelocity = -1.0f;  // landing
  Grounded = grounded;
}

void FirstPersonController::MoveCharacter(float dt) {
  InputActions* input = InputActions::Instance();
  tw::Vec2 move = input ? input->Move : tw::Vec2{};
  bool sprint = input && input->Sprint;
  bool analog = input && input->AnalogMovement;
  bool hasMove = move.SqrLength() >= 1e-10f;

  float target = hasMove ? (sprint ? SprintSpeed : MoveSpeed) : 0.0f;
  float magnitude = analog ? move.Length() : 1.0f;
  tw::Vec3 v = m_Controller ? m_Controller->Velocity() : tw::Vec3{};
  float current = std::sqrt(v.x * v.x + v.z * v.z);
  const float offset = 0.1f;
  if (current < target - offset || current > target + offset) {
    float s = current + (target * magnitude - current) * tw::Clamp01(dt * SpeedChangeRate);
    m_Speed = float(tw::RoundHalfEven(double(s), 3));
  } else {
    m_Speed = target;
  }

  // On release the character keeps its last heading while the speed runs down, so it slows to a
  // stop instead of halting in one frame.
  tw::Transform& t = GetTransform();
  if (hasMove) {
    tw::Vec3 d = t.Right() * move.x + t.Forward() * move.y;
    d.y = 0;
    m_LastDirection = d.Normalized();
  } else if (m_Speed <= 0) {
    m_LastDirection = {};
  }
  tw::Vec3 displacement = m_LastDirection * (m_Speed * dt) + tw::Vec3{0, m_VerticalVelocity * dt, 0};
  if (m_Controller)
    m_Controller->Move(displacement);
  else
    t.SetPosition(t.Position() + displacement);
}

void FirstPersonController::CameraRotation() {
  InputActions* input = InputActions::Instance();
  tw::Vec2 look = input ? input->Look : tw::Vec2{};
  // Look input is a per-frame delta (mouse motion, touch drag), so it is not scaled by time.
  m_Pitch += look.y * RotationSpeed;
  m_YawSpeed = look.x * RotationSpeed;
  if (m_Pitch < -360.0f) m_Pitch += 360.0f;
  if (m_Pitch > 360.0f) m_Pitch -= 360.0f;
  m_Pitch = tw::Clamp(m_Pitch, BottomClamp, TopClamp);
  if (CameraTarget) CameraTarget->SetLocalRotation(tw::Quat::Euler(m_Pitch, 0, 0));
  if (m_YawSpeed != 0) GetTransform().RotateAround(tw::Vec3::Up(), m_YawSpeed);
}

}  // namespace tillwick
