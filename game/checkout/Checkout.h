#pragma once
// A checkout counter: its queue of standing places, the belt the head customer's cart lands on,
// the screen that adds up the bill, the register, the bag and the closed sign. Its behaviour is
// a state machine driven by the head customer, the player (operate, close, open, move, box up)
// and a seated cashier. Its record is the save game's own CheckoutData.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"
#include "game/core/Interactable.h"
#include "game/core/SaveDataCommon.h"
#include "game/core/SaveDataStock.h"
#include "game/stock/Product.h"

namespace tw {
class Animator;
class FieldReader;
}  // namespace tw

namespace tillwick {

class AutomatedCheckout;
class Cashier;
class Customer;
class CheckoutBelt;
class CheckoutScreen;
class FurniturePlacingMode;
class Queue;

class Checkout : public tw::Component, public IInteractable, public IProductCheckout {
 public:
  enum class State {
    IDLE = 0,
    SCANNING = 1,
    CUSTOMER_HANDING_CASH = 2,
    CUSTOMER_HANDING_CARD = 3,
    PAYMENT_CREDIT_CARD = 4,
    PLACING = 5,
    PAYMENT_CASH = 6,
    CASHIER = 7,
    CLOSED = 8,
  };
  static const char* StateName(State state);

  static constexpr float m_MovingProductToBagTime = 1.0f;
  static constexpr float m_ChangeTolerance = 0.5f;
  static constexpr float m_MaxPercentageOfTotalPriceForMissingChange = 0.5f;
  // The chance that a customer pays by card (the customer's own setting, until it lands).
  static constexpr float kCreditCardPaymentChance = 0.5f;

  // Template values.
  tw::GameObject* Vcam = nullptr;
  Queue* m_Queue = nullptr;
  CheckoutBelt* m_Belt = nullptr;
  CheckoutScreen* m_CheckoutScreen = nullptr;
  tw::GameObject* m_CheckoutDrawer = nullptr;
  tw::GameObject* m_ChangeManager = nullptr;
  tw::GameObject* m_RegisterScreen = nullptr;
  tw::GameObject* m_PosTerminal = nullptr;
  tw::Animator* m_CashRegisterAnimator = nullptr;
  tw::Transform* m_CheckoutPosition = nullptr;
  tw::GameObject* m_ShoppingBag = nullptr;
  tw::GameObject* m_ClosedSign = nullptr;
  FurniturePlacingMode* m_PlacingMode = nullptr;  // the one on this object when not set
  int m_ID = -1;
  AutomatedCheckout* m_AutomatedCheckout = nullptr;  // the one below this object when not set
  tw::Color m_CorrectChangeColor{0.2f, 0.8f, 0.3f, 1};
  tw::Color m_WrongChangeColor{0.9f, 0.25f, 0.2f, 1};
  tw::GameObject* m_NoEnoughMoneyIndicator = nullptr;
  float m_NoEnoughMoneyIndicatorLifetime = 2.0f;
  int m_StorePointPerCheckout = 3;
  int m_PointPenaltyOnLowChange = 1;
  float m_PointPenaltyChanceOnLowChange = 0.5f;

  void Configure(tw::FieldReader& f);

  // Interactable: operate (instant), move (hold), close and open (second use).
  InteractactableType Type() const override { return InteractactableType::CHECKOUT; }
  bool ContinousInteraction() const override { return true; }
  // Instant and hold, and the second use that opens and closes it: the dispatcher shows the
  // second use's hint only for ALL.
  InteractionType GetInteractionType() const override { return InteractionType::ALL; }
  std::string InstantInteractionHint() const override { return "Interact"; }
  std::string HoldingInteractionHint() const override { return "Carry/Hold"; }
  std::string SecondInteractionHint() const override { return IsOpen() ? "Close Checkout" : "Open Checkout"; }
  bool InstantInteract() override;
  bool HoldingInteract() override;
  bool CustomInteract() override;

  // Joining and leaving the queue; everyone behind moves up a place.
  void Subscribe(Customer* customer);
  void Unsubscribe(Customer* customer);
  // Waiting customers take the places that are free.
  void AskForCustomer();
  // Everyone is sent to their place again, the head first.
  void UpdateQueue();
  // The queue list is emptied; its customers are not told one by one.
  void ClearQueue();
  // The head customer hands over its cart: it goes onto the belt (what fits).
  void StartCheckout(const ItemQuantity& shoppingCart);
  void ProductScanned(Product* product, bool cashier) override;
  void FinishedScanning();
  // The player's operating mode ends: movement and the player's view come back.
  void StopInteraction();

  // Moving and removing.
  void StartPlacingMode();
  void PlaceCheckout();
  void BoxUp();
  void Despawn();
  bool Despawning() const { return m_Despawning; }

  // The cashier side.
  void AddCashier(Cashier* cashier);
  void RemoveCashier();
  void RefreshCurrentCheckout();
  void RequestCashier();
  void CashierTookPayment(bool card);
  void CashierCompletedCheckout();

  // The register back to its resting state: nothing received, no change, drawer shut.
  void ResetCashRegister();
  void ChangeState(State state);

  // Properties.
  int ID() const { return m_ID; }
  bool InInteraction() const { return m_InInteraction; }
  void SetInInteraction(bool value) { m_InInteraction = value; }
  State CurrentState() const { return m_State; }
  State StateBeforeMoving() const { return m_StateBeforeMoving; }
  CheckoutBelt* Belt() const { return m_Belt; }
  CheckoutScreen* Screen() const { return m_CheckoutScreen; }
  float TotalPrice() const { return m_TotalPrice; }
  void SetTotalPrice(float value) { m_TotalPrice = value; }
  bool CollectingChange() const { return m_CollectingChange; }
  const std::shared_ptr<CheckoutData>& Data();
  void SetData(std::shared_ptr<CheckoutData> data);
  FurniturePlacingMode* PlacingMode() const { return m_PlacingMode; }
  bool PosInteraction() const { return m_PosInteraction; }
  void SetPosInteraction(bool value);
  bool HasCashier() const { return m_HasCashier; }
  bool IsOpen() const;
  void SetIsOpen(bool value);
  int CashierID() const;
  const ItemQuantity& CurrentShoppingCart() const { return m_CurrentShoppingCart; }
  // How the head customer pays for the bill scanned last: by card, or in cash.
  bool PaysByCard() const { return m_PaysByCard; }
  bool ClosedSignShown() const;
  bool BagShown() const;
  bool VcamOn() const;
  bool RegisterOpen() const;
  // The queue: customers in order, the head first.
  std::vector<Customer*> Customers() const;
  bool Full() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void CommonReset(bool closedNotice);
  void SubscribeToDay();
  void UnsubscribeFromDay();
  void OnDayFinished();
  void SetRegisterOpen(bool open);
  void ShowDrawerMoney(bool show);

  ItemQuantity m_CurrentShoppingCart;
  bool m_InInteraction = false;
  State m_State = State::IDLE;
  float m_TotalPrice = 0;
  float m_ReceivedPayment = 0;
  float m_CorrectChange = 0;
  float m_CollectedChange = 0;
  bool m_CollectingChange = false;
  std::shared_ptr<CheckoutData> m_CheckoutData;
  State m_StateBeforeMoving = State::IDLE;
  bool m_PosInteraction = false;
  bool m_HasCashier = false;
  bool m_PaysByCard = false;
  bool m_Despawning = false;
  bool m_SubscribedToDay = false;
  static constexpr float kDrawerTravel = 0.2f;  // metres the drawer slides out
  static constexpr float kDrawerTime = 0.3f;
  tw::Vec3 m_DrawerClosed;
  bool m_DrawerClosedKnown = false;
  bool m_CartHandedIn = false;  // the head customer's cart is on the belt (or was)
  std::vector<tw::Handle<Customer>> m_Customers;  // the queue, the head first
};

}  // namespace tillwick
