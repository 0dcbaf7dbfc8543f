#pragma once
// The field of view of the first-person camera rig (the settings menu sets it from the save).
#include "engine/runtime/GameObject.h"

namespace tw {
class Camera;
}

namespace tillwick {

class CameraSettings : public tw::Component {
 public:
  // The rig's camera; the first camera on this object or below it when not set.
  tw::Camera* m_Camera = nullptr;

  void SetFOV(float fov);
  float FOV() const;

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
