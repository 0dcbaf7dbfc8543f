#pragma once
// One shopper: a pooled humanoid on a navigation agent of the crowd. It walks from a street point
// to the store door, takes a shopping list if the store is open, visits the slots that hold its
// products, judges each price, takes units one by one into its cart, queues at a checkout, pays
// and walks back to a street point, where it returns itself to the pool. Its trip is a chain of
// routines; a new queue place stops the chain and starts the walk to it afresh.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Routine.h"
#include "game/core/SaveDataCommon.h"

namespace tw {
class Animator;
class FieldReader;
class NavMeshAgent;
}  // namespace tw

namespace tillwick {

class Checkout;
class CustomerAnimator;
class Display;
class DisplaySlot;
class Product;

class Customer : public tw::Component {
 public:
  // Where the customer is on its trip (the console's report shows it).
  enum class TripStep { IDLE, GOING_TO_STORE, SHOPPING, GOING_TO_CHECKOUT, WAITING_FOR_CHECKOUT, IN_CHECKOUT, LEAVING };

  static constexpr float m_CreditCardPaymentChance = 0.5f;
  static constexpr float m_IdleWaitingDuration = 3.0f;
  static constexpr float m_ExpensiveProductAnimationDuration = 2.0f;
  static constexpr float m_RotatingToDisplayTime = 0.3f;
  static constexpr float m_TakingProductTime = 0.2f;
  static constexpr float m_RotationSmoothness = 5.0f;
  static constexpr tw::Vec2 m_WaitingIdleRange{2, 8};

  // A walk makes no headway along its path for this long, far from its goal, and fails.
  static constexpr float kStallSeconds = 5.0f;
  static constexpr float kStallHeadway = 0.25f;  // metres along the path that count as headway
  static constexpr float kStallRoam = 1.0f;      // metres moved anywhere that count as well
  // Halfway through a stall the customer steps this far aside for this long.
  static constexpr float kSideStep = 1.5f;
  static constexpr float kSideStepSeconds = 1.2f;
  // Frames a customer just placed gets to be found on the walkable area.
  static constexpr int kPlacementFrames = 10;
  // A pick-up whose clip never says it is over ends after this long.
  static constexpr float kPickUpTimeout = 3.0f;
  // Store points go this long (real time) after an unhappy customer leaves.
  static constexpr float kPenaltyDelay = 0.5f;

  CustomerAnimator* m_Animator = nullptr;  // found on the object when it wakes
  tw::NavMeshAgent* m_Agent = nullptr;
  tw::Transform* m_RightHand = nullptr;   // the rig's right hand unless set
  tw::GameObject* m_ShoppingBag = nullptr;  // shown while the cart holds anything
  int m_StorePointPenalty = 2;
  tw::Vec2 m_SpeedRange{1.26f, 1.54f};  // the agent's speed, drawn for each trip
  // The share of a bargain's allowance taken, drawn for each bargain: 0 to all of it.
  tw::Vec2 m_ExtraPurchaseAmount{0, 1};

  // ---- Called by others ----
  void GoToStore(tw::Vec3 doorPosition);
  void StartShopping();
  void MoveCheckoutPosition(Checkout* checkout, TransformData queuePosition, bool firstCustomer);
  void InteractWithCheckout();
  void DoPayment(bool viaCreditCard);
  void HandMoney(bool play);
  tw::GameObject* HandCard(bool play);
  void FinishShopping(bool shortchange);
  void ExitStore();
  // From the pick-up clip's events.
  void HoldProduct();
  void ReleaseProduct();

  // ---- Properties ----
  const ItemQuantity& ShoppingCart() const { return m_ShoppingCart; }
  void SetShoppingCart(const ItemQuantity& cart) { m_ShoppingCart = cart; }
  const ItemQuantity& ShoppingList() const { return m_ShoppingList; }
  void SetShoppingList(const ItemQuantity& list) { m_ShoppingList = list; }
  void SetIsSatisfied(bool value) { m_IsSatisfiedCustomer = value; }
  bool IsSatisfied() const { return m_IsSatisfiedCustomer; }
  bool IsPlayingAnimation() const { return m_IsPlayingAnimation; }
  void SetIsPlayingAnimation(bool value) { m_IsPlayingAnimation = value; }
  bool PaymentViaCreditCard() const { return m_PaymentViaCreditCard; }
  void SetPaymentViaCreditCard(bool value) { m_PaymentViaCreditCard = value; }
  bool HandingPayment() const { return m_HandingPayment; }
  bool IsShopping() const { return !m_ShoppingCart.Products.Empty(); }
  void SetIsShopping(bool value);
  bool StartedShopping() const { return m_StartedShopping; }
  bool InCheckout() const { return m_InCheckout; }
  Checkout* GetCheckout() const { return m_Checkout.Get(); }
  Product* CurrentItem() const { return m_CurrentItem.Get(); }
  tw::GameObject* PaymentMoney() const { return m_PaymentMoney.Get(); }
  Display* TargetDisplay() const { return m_TargetDisplay.Get(); }
  // The bill: noted unit price times units, over the cart.
  float TotalPrice() const;

  TripStep Step() const { return m_Step; }
  static const char* StepName(TripStep step);

  void Configure(tw::FieldReader& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Its work is its routines; the animator's speed is CustomerAnimator's.
  bool WantsUpdates() const override { return false; }

 private:
  tw::Routine GoToDoor(tw::Vec3 door);
  tw::Routine Shopping();
  tw::Routine ProcessShoppingList();
  tw::Routine TakeProductsFromDisplay(tw::Handle<DisplaySlot> slot, int productID);
  bool TakeProduct(DisplaySlot* slot, int productID);
  tw::Routine WalkAroundIdle(tw::Handle<DisplaySlot> slot);
  void GoToCheckout();
  tw::Routine WaitForAvailableCheckout();
  tw::Routine WalkToQueuePlace(TransformData place, bool firstCustomer);
  void CheckForProductsMissing(bool shortchange);
  tw::Routine Leave();
  // Walks to target, turning itself towards its velocity; m_WalkFailed tells whether it failed.
  tw::Routine MoveTo(tw::Vec3 target, const char* what);
  void TurnTo(tw::Quat rotation);
  void Say(int speechType, const std::vector<std::string>& args = {});
  std::string ProductName(int productID) const;
  void PenaltyLater();
  void ReturnToPool();
  DisplaySlot* RandomDisplaySlot() const;
  void OnDisplayMoved(Display* display);
  void OnPlayerInteractionDisabled();
  void OnCheckoutBoxed(Checkout* checkout);
  void OnCheckoutClosed(Checkout* checkout);
  void LeaveCheckoutFor(Checkout* checkout);
  void ListenToCheckout(Checkout* checkout, bool listen);
  void ReturnHeldThings();

  ItemQuantity m_ShoppingList;
  ItemQuantity m_ShoppingCart;
  tw::Handle<Product> m_CurrentItem;
  bool m_IsPickingUp = false;
  bool m_IsPlayingAnimation = false;
  bool m_IsSatisfiedCustomer = true;
  bool m_StartedShopping = false;
  tw::Handle<Checkout> m_Checkout;
  tw::Handle<tw::GameObject> m_PaymentMoney;
  tw::Handle<tw::GameObject> m_PaymentCard;
  tw::Handle<Display> m_TargetDisplay;
  bool m_InCheckout = false;
  bool m_HandingPayment = false;
  bool m_PaymentViaCreditCard = false;
  bool m_Finished = false;  // paid (or gave up): a checkout notice after it is ignored

  tw::Handle<Checkout> m_ListeningTo;  // the checkout whose notices it hears
  TripStep m_Step = TripStep::IDLE;
  bool m_WalkFailed = false;
};

}  // namespace tillwick
