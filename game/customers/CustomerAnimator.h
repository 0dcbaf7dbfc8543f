#pragma once
// The customer's animator parameters in one place: the walking speed each frame, the bag and
// payment flags, and the pick-up triggers chosen by how high the slot is. A customer stays bent
// between takes at a low slot and stands up once when it leaves it.
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"

namespace tw {
class Animator;
class FieldReader;
class NavMeshAgent;
}  // namespace tw

namespace tillwick {

class CustomerAnimator : public tw::Component {
 public:
  tw::Animator* m_Animator = nullptr;  // found on the object when not set
  tw::NavMeshAgent* m_Agent = nullptr;
  // Slot heights above the feet (metres), matched to the displays' rows.
  float m_MinimumHeightForHighDisplay = 1.2f;
  float m_MinimumHeightForMediumDisplay = 0.8f;
  float m_MinimumHeightForMediumLowDisplay = 0.4f;

  // Every trigger as it is set (the tests and the console read the order).
  tw::Event<const std::string&> onTrigger;

  void Shopping(bool value);
  void HandPayment(bool play);
  void ExpensiveProduct();
  void LookForProduct();
  void PickUpProductFromDisplay(float displayHeight);
  void FinishAnimation(bool standUp);
  bool Bending() const { return m_Bending; }
  // Back to standing idle with every flag off (a customer going back to the pool).
  void ResetPose();

  void Configure(tw::FieldReader& fields);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Trigger(const std::string& name);
  bool m_Bending = false;
};

}  // namespace tillwick
