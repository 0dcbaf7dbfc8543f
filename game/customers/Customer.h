#pragma once
// One shopper: a pooled humanoid on a navigation agent. It walks from a street point to the store
// door, takes a shopping list there if the store is open, and walks back to a street point where
// it returns itself to the pool.
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "game/core/SaveDataCommon.h"

namespace tw {
class Animator;
class FieldReader;
class NavMeshAgent;
}  // namespace tw

namespace tillwick {

class Customer : public tw::Component {
 public:
  // Where the customer is on its trip (the console's report shows it).
  enum class TripStep { IDLE, GOING_TO_STORE, SHOPPING, LEAVING };

  tw::Animator* m_Animator = nullptr;  // found on the object when it wakes
  tw::NavMeshAgent* m_Agent = nullptr;

  // A walk makes no headway along its path for this long, far from its goal, and fails.
  static constexpr float kStallSeconds = 5.0f;
  static constexpr float kStallHeadway = 0.25f;  // metres along the path that count as headway
  static constexpr float kStallRoam = 1.0f;      // metres moved anywhere that count as well
  // Halfway through a stall the customer steps this far aside for this long.
  static constexpr float kSideStep = 1.5f;
  static constexpr float kSideStepSeconds = 1.2f;
  // Frames a customer just placed gets to be found on the walkable area.
  static constexpr int kPlacementFrames = 10;

  // Starts the trip: to the door, then shopping if the store is open, else back to the street.
  void GoToStore(tw::Vec3 doorPosition);
  // Takes a shopping list from the customer manager and shops.
  void StartShopping();
  // Walks to a random street point and returns to the pool there.
  void ExitStore();

  const ItemQuantity& ShoppingList() const { return m_ShoppingList; }
  void SetShoppingList(const ItemQuantity& list) { m_ShoppingList = list; }
  TripStep Step() const { return m_Step; }
  static const char* StepName(TripStep step);

  void Configure(tw::FieldReader& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  tw::Routine GoToDoor(tw::Vec3 door);
  tw::Routine Leave();
  // Walks to target; m_WalkFailed tells afterwards whether it got there.
  tw::Routine MoveTo(tw::Vec3 target, const char* what);
  void ReturnToPool();

  ItemQuantity m_ShoppingList;
  TripStep m_Step = TripStep::IDLE;
  bool m_WalkFailed = false;
};

}  // namespace tillwick
