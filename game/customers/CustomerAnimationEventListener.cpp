/*
 * Finds the customer this component serves and turns named animation events into calls on it;
 * other names are ignored.
 */
#include "game/customers/CustomerAnimationEventListener.h"

#include "game/customers/Customer.h"

namespace tillwick {

void CustomerAnimationEventListener::Awake() {
  // Climbs from this object towards the root and stops at the nearest Customer.
  for (tw::Transform* t = &GetTransform(); t && !m_Customer; t = t->Parent()) m_Customer = t->GetGameObject()->GetComponent<Customer>();
}

void CustomerAnimationEventListener::OnAnimationEvent(const std::string& name) {
  if (!m_Customer) return;
  if (name == "HoldItem")
    m_Customer->HoldProduct();
  else if (name == "ReleaseItem")
    m_Customer->ReleaseProduct();
  else if (name == "AnimationFinished")
    m_Customer->SetIsPlayingAnimation(false);
}

}  // namespace tillwick
