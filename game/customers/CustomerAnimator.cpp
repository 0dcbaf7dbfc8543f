/*
 * Turns calls about a customer's actions into animator flags and triggers, and copies the agent's
 * speed into the animator each frame. A pick-up sets m_Bending, FinishAnimation reads it to decide
 * what to trigger, and ResetPose clears it. Triggers go through one helper, so onTrigger listeners
 * hear them even when there is no animator.
 */
#include "game/customers/CustomerAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/content/FieldReader.h"
#include "engine/navigation/NavMeshAgent.h"

namespace tillwick {

void CustomerAnimator::Configure(tw::FieldReader& f) {
  f.Read("m_MinimumHeightForHighDisplay", m_MinimumHeightForHighDisplay);
  f.Read("m_MinimumHeightForMediumDisplay", m_MinimumHeightForMediumDisplay);
  f.Read("m_MinimumHeightForMediumLowDisplay", m_MinimumHeightForMediumLowDisplay);
  // The test is written as a negated "rises", so a NaN height, which compares false, is rejected
  // too.
  if (!(m_MinimumHeightForMediumLowDisplay < m_MinimumHeightForMediumDisplay &&
        m_MinimumHeightForMediumDisplay < m_MinimumHeightForHighDisplay))
    f.Fail("m_MinimumHeightForMediumDisplay", "the three heights must rise: medium-low < medium < high");
}

void CustomerAnimator::Awake() {
  if (!m_Animator) m_Animator = GetGameObject()->GetComponentInChildren<tw::Animator>(true);
  if (!m_Agent) m_Agent = GetComponent<tw::NavMeshAgent>();
}

void CustomerAnimator::Update() {
  if (m_Animator && m_Agent) m_Animator->SetFloat("Speed", m_Agent->Velocity().Length());
}

void CustomerAnimator::Trigger(const std::string& name) {
  if (m_Animator) m_Animator->SetTrigger(name);
  onTrigger.Invoke(name);
}

void CustomerAnimator::Shopping(bool value) {
  if (m_Animator) m_Animator->SetBool("Shopping", value);
}

void CustomerAnimator::HandPayment(bool play) {
  if (m_Animator) m_Animator->SetBool("Handing Money", play);
}

void CustomerAnimator::ExpensiveProduct() { Trigger("Expensive Product"); }
void CustomerAnimator::LookForProduct() { Trigger("Looking For Product"); }

// Limits are tested from the top down and each belongs to the band above it. With the defaults,
// 0.5 is under 0.8 but not under 0.4, so it triggers the medium pick-up, then "Bend Down" unless
// m_Bending is already set.
void CustomerAnimator::PickUpProductFromDisplay(float h) {
  if (h >= m_MinimumHeightForHighDisplay) {
    Trigger("PickUpProduct_High");
  } else if (h >= m_MinimumHeightForMediumDisplay) {
    Trigger("PickUpProduct_Medium");
  } else if (h >= m_MinimumHeightForMediumLowDisplay) {
    Trigger("PickUpProduct_Medium");
    if (!m_Bending) Trigger("Bend Down");
  } else {
    Trigger("PickUpProduct_Low");
  }
  m_Bending = true;
}

// Without standUp nothing is triggered while m_Bending is set, so the flag carries over to the
// next take.
void CustomerAnimator::FinishAnimation(bool standUp) {
  if (standUp) {
    if (m_Bending) {
      Trigger("Stand Up");
      m_Bending = false;
    }
    Trigger("Finish Animation");
  } else if (!m_Bending) {
    Trigger("Finish Animation");
  }
}

void CustomerAnimator::ResetPose() {
  // Cleared before the animator check, so it is reset even when there is no animator.
  m_Bending = false;
  if (!m_Animator) return;
  m_Animator->SetBool("Shopping", false);
  m_Animator->SetBool("Handing Money", false);
  for (const char* t : {"Expensive Product", "Looking For Product", "PickUpProduct_High", "PickUpProduct_Medium",
                        "PickUpProduct_Low", "Bend Down", "Stand Up", "Finish Animation"})
    m_Animator->ResetTrigger(t);
  m_Animator->Play("Idle");
}

}  // namespace tillwick
