/*
 * Reads and writes one camera's field of view; SetFOV also looks for the camera, so it works
 * before Awake, and FOV gives 0 without one.
 */
#include "game/player/CameraSettings.h"

#include "engine/graphics/Renderables.h"

namespace tillwick {

void CameraSettings::Awake() {
  if (!m_Camera) m_Camera = GetGameObject()->GetComponentInChildren<tw::Camera>(true);
}

void CameraSettings::SetFOV(float fov) {
  if (!m_Camera) m_Camera = GetGameObject()->GetComponentInChildren<tw::Camera>(true);
  if (m_Camera) m_Camera->FieldOfView = fov;
}

float CameraSettings::FOV() const { return m_Camera ? m_Camera->FieldOfView : 0.0f; }

}  // namespace tillwick
