/*
 * Turns a throw direction into a single impulse on the object's body, which is looked up at
 * wake-up and again at the throw if still unset.
 */
#include "game/player/Throwable.h"

#include "engine/physics/Rigidbody.h"

namespace tillwick {

void Throwable::Awake() {
  if (!m_Rigidbody) m_Rigidbody = GetComponent<tw::Rigidbody>();
}

void Throwable::Throw(tw::Vec3 direction) {
  if (!m_Rigidbody) m_Rigidbody = GetComponent<tw::Rigidbody>();
  if (!m_Rigidbody) return;
  m_Rigidbody->AddImpulse(direction * m_ForceForwards + tw::Vec3::Up() * m_ForceUpwards);
}

}  // namespace tillwick
