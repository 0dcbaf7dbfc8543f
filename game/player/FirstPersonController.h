#pragma once
// Walking, gravity, jumping and looking of the first-person character. It moves through the
// capsule character controller on its object and turns the head object (CameraTarget) up and
// down and the whole character about the world's up axis.
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Layers.h"
#include "engine/ui/UIElement.h"

namespace tw {
class CharacterController;
}

namespace tillwick {

class FirstPersonController : public tw::Component {
 public:
  float MoveSpeed = 4.0f;
  float SprintSpeed = 6.0f;
  float RotationSpeed = 1.0f;
  float SpeedChangeRate = 10.0f;
  float JumpHeight = 1.2f;
  float m_Gravity = -15.0f;
  float m_FreeGravity = -15.0f;  // kept for the scene data; nothing reads it
  float JumpTimeout = 0.1f;
  float FallTimeout = 0.15f;
  bool Grounded = true;
  float GroundedOffset = -0.14f;
  float GroundedRadius = 0.5f;
  tw::LayerMask GroundLayers = 1;  // "Default"
  tw::Transform* CameraTarget = nullptr;
  float TopClamp = 90.0f;
  float BottomClamp = -90.0f;
  bool MovementInteraction = true;
  bool CameraInteraction = true;
  // The on-screen controls panel, by its path in the canvas.
  std::string UICanvasGroup;

  static constexpr float kTerminalVelocity = 53.0f;

  float Speed() const { return m_Speed; }
  float Pitch() const { return m_Pitch; }
  float VerticalVelocity() const { return m_VerticalVelocity; }

  void OnControllerEnabled(bool enable, bool includeCamera);
  void Jump();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void ApplyGravity(float dt);
  void GroundedCheck();
  void MoveCharacter(float dt);
  void CameraRotation();

  tw::CharacterController* m_Controller = nullptr;
  float m_Speed = 0;
  float m_Pitch = 0;
  float m_YawSpeed = 0;
  float m_VerticalVelocity = -1.0f;
  float m_JumpTimeoutDelta = 0;
  float m_FallTimeoutDelta = 0;
  tw::Vec3 m_LastDirection;
};

}  // namespace tillwick
