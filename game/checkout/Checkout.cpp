#include "game/checkout/Checkout.h"

#include "engine/animation/Animator.h"
#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Tween.h"
#include "game/checkout/AutomatedCheckout.h"
#include "game/checkout/Cashier.h"
#include "game/checkout/CheckoutBelt.h"
#include "game/checkout/CheckoutInteraction.h"
#include "game/checkout/CheckoutManager.h"
#include "game/checkout/CheckoutScreen.h"
#include "game/checkout/Queue.h"
#include "game/core/Onboarding.h"
#include "game/days/DayCycleManager.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/furniture/FurniturePlacingMode.h"
#include "game/player/PlayerController.h"
#include "game/player/WarningSystem.h"
#include "game/core/MoneyManager.h"
#include "game/customers/Customer.h"
#include "game/growth/StoreLevelManager.h"
#include "game/staff/EmployeeManager.h"
#include "game/ui/SFXManager.h"
#include "engine/physics/Collider.h"

namespace tillwick {

namespace {
void Show(tw::GameObject* o, bool show) {
  if (o) o->SetActive(show);
}
// Advances the tutorial when it stands at the step.
void TutorialStep(int step) {
  IOnboarding* onboarding = IOnboarding::Current();
  if (onboarding && !onboarding->Skipped() && onboarding->Step() == step) onboarding->NextStep(0, false);
}
bool TutorialAt(int step) {
  IOnboarding* onboarding = IOnboarding::Current();
  return onboarding && !onboarding->Skipped() && onboarding->Step() == step;
}
}  // namespace

const char* Checkout::StateName(State state) {
  static const char* const names[] = {"IDLE",          "SCANNING",  "CUSTOMER_HANDING_CASH",
                                      "CUSTOMER_HANDING_CARD", "PAYMENT_CREDIT_CARD", "PLACING",
                                      "PAYMENT_CASH",  "CASHIER",   "CLOSED"};
  int i = int(state);
  return i >= 0 && i < int(std::size(names)) ? names[i] : "";
}

void Checkout::Configure(tw::FieldReader& f) {
  f.Read("Vcam", Vcam);
  f.ReadComponent("m_Queue", m_Queue);
  f.ReadComponent("m_Belt", m_Belt);
  f.ReadComponent("m_CheckoutScreen", m_CheckoutScreen);
  f.Read("m_CheckoutDrawer", m_CheckoutDrawer);
  f.Read("m_ChangeManager", m_ChangeManager);
  f.Read("m_RegisterScreen", m_RegisterScreen);
  f.Read("m_PosTerminal", m_PosTerminal);
  f.ReadComponent("m_CashRegisterAnimator", m_CashRegisterAnimator);
  f.Read("m_CheckoutPosition", m_CheckoutPosition);
  f.Read("m_ShoppingBag", m_ShoppingBag);
  f.Read("m_ClosedSign", m_ClosedSign);
  f.Read("m_ID", m_ID);
  f.ReadComponent("m_AutomatedCheckout", m_AutomatedCheckout);
  f.Read("m_CorrectChangeColor", m_CorrectChangeColor);
  f.Read("m_WrongChangeColor", m_WrongChangeColor);
  f.Read("m_NoEnoughMoneyIndicator", m_NoEnoughMoneyIndicator);
  f.Read("m_NoEnoughMoneyIndicatorLifetime", m_NoEnoughMoneyIndicatorLifetime);
  f.Read("m_StorePointPerCheckout", m_StorePointPerCheckout);
  f.Read("m_PointPenaltyOnLowChange", m_PointPenaltyOnLowChange);
  f.Read("m_PointPenaltyChanceOnLowChange", m_PointPenaltyChanceOnLowChange);
  if (!f.Self()) return;
  for (const char* key : {"m_Queue", "m_Belt", "m_CheckoutScreen", "m_CheckoutPosition"})
    if (!f.Has(key)) f.Fail(key, "a checkout needs it");
}

void Checkout::Awake() {
  if (!m_PlacingMode) m_PlacingMode = GetGameObject()->GetComponent<FurniturePlacingMode>();
  if (!m_AutomatedCheckout) m_AutomatedCheckout = GetGameObject()->GetComponentInChildren<AutomatedCheckout>(true);
  // The visuals of the resting state: open, nobody served.
  Show(m_ShoppingBag, false);
  Show(m_ClosedSign, false);
  Show(Vcam, false);
}

// Out of the pool it is a new counter: its own record, resting and open.
void Checkout::OnEnable() {
  m_Despawning = false;
  SubscribeToDay();
}

void Checkout::Start() {
  SubscribeToDay();
  ResetCashRegister();
}

void Checkout::OnDisable() {
  UnsubscribeFromDay();
  if (m_InInteraction) StopInteraction();
  if (m_Belt) m_Belt->ClearBelt();
  if (m_CheckoutScreen) m_CheckoutScreen->Clear();
  m_CheckoutData.reset();
  m_CurrentShoppingCart = ItemQuantity();
  m_TotalPrice = 0;
  m_State = m_StateBeforeMoving = State::IDLE;
  m_HasCashier = false;
  Show(m_ShoppingBag, false);
  Show(m_ClosedSign, false);
}

void Checkout::SubscribeToDay() {
  DayCycleManager* day = DayCycleManager::Instance();
  if (!day || m_SubscribedToDay) return;
  day->OnDayFinished.Add(this, &Checkout::OnDayFinished, DayFinishedOrder::CHECKOUTS_CLEAR);
  day->OnDisabled.Add(this, &Checkout::UnsubscribeFromDay);
  m_SubscribedToDay = true;
}

void Checkout::UnsubscribeFromDay() {
  if (!m_SubscribedToDay) return;
  m_SubscribedToDay = false;
  if (DayCycleManager* day = DayCycleManager::Instance()) {
    day->OnDayFinished.RemoveAll(this);
    day->OnDisabled.RemoveAll(this);
  }
}

// The customers themselves are cleared before this; the counter is left clean and in its state.
void Checkout::OnDayFinished() {
  if (m_Belt) m_Belt->ClearBelt();
  m_CurrentShoppingCart = ItemQuantity();
  ClearQueue();
  ResetCashRegister();
  if (m_CheckoutScreen) m_CheckoutScreen->Clear();
  SetRegisterOpen(false);
  ShowDrawerMoney(false);
}

void Checkout::ChangeState(State state) {
  if (state == m_State) return;
  m_State = state;
  if (state == State::CLOSED) {
    Show(m_ClosedSign, true);
    Show(m_ShoppingBag, false);
  } else if (state == State::SCANNING) {
    Show(m_ShoppingBag, true);
  } else if (state == State::IDLE) {
    Show(m_ShoppingBag, false);
    Show(m_ClosedSign, false);
  }
  if (CheckoutInteraction* interaction = CheckoutInteraction::Current()) interaction->CheckoutStateChanged(this);
}

bool Checkout::Full() const { return m_Queue && int(Customers().size()) >= m_Queue->Length(); }

std::vector<Customer*> Checkout::Customers() const {
  std::vector<Customer*> out;
  for (const auto& c : m_Customers)
    if (Customer* customer = c.Get()) out.push_back(customer);
  return out;
}

// ---- The queue ------------------------------------------------------------------------------

void Checkout::Subscribe(Customer* customer) {
  if (!customer || !m_Queue) return;
  std::vector<Customer*> now = Customers();
  if (std::find(now.begin(), now.end(), customer) != now.end()) return;
  m_Customers.clear();
  for (Customer* c : now) m_Customers.push_back(tw::Handle<Customer>::InWorld(c));
  m_Customers.push_back(tw::Handle<Customer>::InWorld(customer));
  std::optional<TransformData> place = m_Queue->GetQueuePosition(int(now.size()));
  if (place) customer->MoveCheckoutPosition(this, *place, now.empty());
}

void Checkout::Unsubscribe(Customer* customer) {
  std::vector<Customer*> now = Customers();
  auto it = std::find(now.begin(), now.end(), customer);
  if (it == now.end()) {
    // A close, a move or a box-up empties the queue before its customers hear of it: their
    // leaving then is expected.
    if (m_State != State::CLOSED && m_State != State::PLACING)
      tw::Log::Warning("Tried to remove the customer from a list that doesn't contain it");
    return;
  }
  bool head = it == now.begin();
  now.erase(it);
  m_Customers.clear();
  for (Customer* c : now) m_Customers.push_back(tw::Handle<Customer>::InWorld(c));
  if (head && m_CartHandedIn) {
    // The head's cart leaves with it: what is left of it on the counter goes.
    m_CartHandedIn = false;
    m_CurrentShoppingCart = ItemQuantity();
    if (m_Belt) m_Belt->ClearBelt();
    if (!m_HasCashier && m_State != State::CLOSED && m_State != State::PLACING) {
      ResetCashRegister();
      if (m_CheckoutScreen) m_CheckoutScreen->Clear();
      ChangeState(State::IDLE);
    }
  }
  UpdateQueue();
  if (m_State != State::CLOSED && m_State != State::PLACING) AskForCustomer();
}

void Checkout::UpdateQueue() {
  if (!m_Queue) return;
  std::vector<Customer*> now = Customers();
  for (size_t i = 0; i < now.size(); ++i)
    if (std::optional<TransformData> place = m_Queue->GetQueuePosition(int(i)))
      now[i]->MoveCheckoutPosition(this, *place, i == 0);
}

void Checkout::AskForCustomer() {
  CheckoutManager* manager = CheckoutManager::Instance();
  if (!manager || !m_Queue) return;
  for (Customer* waiting : manager->GetAwaitingCustomer(m_Queue->Length() - int(Customers().size()))) Subscribe(waiting);
}

void Checkout::ClearQueue() {
  m_Customers.clear();
  m_CartHandedIn = false;
}

bool Checkout::ClosedSignShown() const { return m_ClosedSign && m_ClosedSign->ActiveSelf(); }
bool Checkout::BagShown() const { return m_ShoppingBag && m_ShoppingBag->ActiveSelf(); }
bool Checkout::VcamOn() const { return Vcam && Vcam->ActiveSelf(); }
bool Checkout::RegisterOpen() const { return m_CashRegisterAnimator && m_CashRegisterAnimator->GetBool("Open"); }

// ---- The record -----------------------------------------------------------------------------

const std::shared_ptr<CheckoutData>& Checkout::Data() {
  if (!m_CheckoutData || m_CheckoutData->FurnitureID == -1) {
    m_CheckoutData = std::make_shared<CheckoutData>();
    m_CheckoutData->FurnitureID = m_ID;
    m_CheckoutData->IsOpen = true;
    m_CheckoutData->Transform = TransformData(GetTransform().Position(), GetTransform().Rotation());
  }
  return m_CheckoutData;
}

void Checkout::SetData(std::shared_ptr<CheckoutData> data) {
  if (!data) return;
  m_CheckoutData = std::move(data);
  tw::Quat r = m_CheckoutData->Transform.Rotation;
  if (r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w < 1e-6f) r = tw::Quat::Identity();
  GetTransform().SetPositionAndRotation(m_CheckoutData->Transform.Position, r);
  ChangeState(m_CheckoutData->IsOpen ? State::IDLE : State::CLOSED);
}

bool Checkout::IsOpen() const { return !m_CheckoutData || m_CheckoutData->IsOpen; }
void Checkout::SetIsOpen(bool value) { Data()->IsOpen = value; }

int Checkout::CashierID() const {
  Cashier* cashier = m_AutomatedCheckout ? m_AutomatedCheckout->CurrentCashier() : nullptr;
  return cashier ? cashier->CashierID : -1;
}

void Checkout::SetPosInteraction(bool value) {
  m_PosInteraction = value;
  // The terminal's keypad takes input only while the player works it (the payment's own part).
  if (!m_PosTerminal) return;
  if (tw::Transform* keypad = m_PosTerminal->GetTransform().Find("Keypad")) keypad->GetGameObject()->SetActive(value);
}

// ---- The player ----------------------------------------------------------------------------

bool Checkout::InstantInteract() {
  if (m_State == State::CLOSED) {
    if (WarningSystem* warnings = WarningSystem::Instance())
      warnings->RaiseInteractionWarning(InteractionWarningType::CHECKOUT_IS_CLOSED);
    return false;
  }
  if (m_HasCashier || m_State == State::PLACING) return false;
  m_InInteraction = true;
  if (PlayerController* player = PlayerController::Instance()) {
    player->EnableController(false, true);
    if (m_CheckoutPosition)
      player->GetTransform().SetPositionAndRotation(m_CheckoutPosition->Position(), m_CheckoutPosition->Rotation());
  }
  Show(Vcam, true);
  TutorialStep(IOnboarding::InteractCheckout);
  return true;
}

void Checkout::StopInteraction() {
  m_InInteraction = false;
  SetPosInteraction(false);
  Show(Vcam, false);
  if (PlayerController* player = PlayerController::Instance()) player->EnableController(true, true);
}

bool Checkout::HoldingInteract() {
  if (!m_PlacingMode || !FurniturePlacer::Instance()) {
    tw::Log::Warning(GetGameObject()->Name + " doesn't have FurniturePlacingMode");
    return false;
  }
  // The checkout's mode starts the placer and then StartPlacingMode.
  return true;
}

bool Checkout::CustomInteract() {
  bool open = !IsOpen();
  SetIsOpen(open);
  if (!open) {
    m_StateBeforeMoving = m_State;
    ChangeState(State::CLOSED);
    CommonReset(true);
    return false;
  }
  ChangeState(State::IDLE);
  UpdateQueue();
  AskForCustomer();
  if (m_StateBeforeMoving == State::CASHIER && m_HasCashier)
    ChangeState(State::CASHIER);
  else
    RequestCashier();
  return false;
}

// ---- The head customer's cart -----------------------------------------------------------------

void Checkout::StartCheckout(const ItemQuantity& shoppingCart) {
  m_CartHandedIn = true;
  m_CurrentShoppingCart = shoppingCart;
  int placed = m_Belt ? m_Belt->PlaceProducts(m_CurrentShoppingCart) : 0;
  if (m_HasCashier) {
    if (m_AutomatedCheckout) m_AutomatedCheckout->StartScanning();
    return;
  }
  if (m_State == State::PLACING)
    m_StateBeforeMoving = State::SCANNING;
  else
    ChangeState(State::SCANNING);
  TutorialStep(IOnboarding::WaitForCustomer);
  TutorialStep(IOnboarding::WaitForSecondCustomer);
  // Every product fits every belt (the catalogue is checked at load); should nothing land anyway,
  // the bill is settled at once rather than waiting for scans that cannot come.
  if (placed == 0 && !shoppingCart.Products.Empty()) {
    tw::Log::Error("Nothing of the cart fits on the belt of " + GetGameObject()->Name);
    FinishedScanning();
  }
}

void Checkout::ProductScanned(Product* product, bool cashier) {
  if (!product || !m_Belt || !m_Belt->Scannable(product)) return;
  m_TotalPrice = tw::RoundMoney(m_TotalPrice + product->Price());
  if (m_CheckoutScreen) m_CheckoutScreen->AddProduct(product);
  m_Belt->ProductScanned(product);
  // Its collider is off from the scan on: it cannot be scanned twice on its way.
  if (tw::Collider* c = product->GetGameObject()->GetComponent<tw::Collider>()) c->SetEnabled(false);
  tw::Transform& t = product->GetTransform();
  tw::Tweens::Kill(&t, true);
  m_Belt->AddFlying(product);
  tw::Vec3 bag = m_ShoppingBag ? m_ShoppingBag->GetTransform().Position() : GetTransform().Position();
  CheckoutBelt* belt = m_Belt;
  tw::Tweens::Move(t, bag, m_MovingProductToBagTime)->OnComplete([belt, product] { belt->Arrived(product); });
  if (!cashier)
    if (SFXManager* sfx = SFXManager::Instance()) sfx->PlayScanningProductSFX();
}

void Checkout::FinishedScanning() {
  float r = tw::Random::Value();
  bool card = r <= kCreditCardPaymentChance;
  if (TutorialAt(IOnboarding::Scan)) card = false;
  if (TutorialAt(IOnboarding::CompleteScanning)) card = true;
  m_PaysByCard = card;
  std::vector<Customer*> queue = Customers();
  if (!queue.empty()) queue.front()->DoPayment(card);
  if (m_HasCashier) {
    if (m_AutomatedCheckout) m_AutomatedCheckout->StartPayment(card);
    return;
  }
  ChangeState(card ? State::CUSTOMER_HANDING_CARD : State::CUSTOMER_HANDING_CASH);
  TutorialStep(IOnboarding::Scan);
  TutorialStep(IOnboarding::CompleteScanning);
}

// ---- Register ------------------------------------------------------------------------------

// The register's "Open" slides its drawer out towards the cashier, or back in.
void Checkout::SetRegisterOpen(bool open) {
  if (m_CashRegisterAnimator) m_CashRegisterAnimator->SetBool("Open", open);
  if (!m_CheckoutDrawer) return;
  tw::Transform& drawer = m_CheckoutDrawer->GetTransform();
  if (!m_DrawerClosedKnown) {
    m_DrawerClosed = drawer.LocalPosition();
    m_DrawerClosedKnown = true;
  }
  tw::Vec3 target = m_DrawerClosed + tw::Vec3{0, 0, open ? -kDrawerTravel : 0.0f};
  tw::Tweens::Kill(&drawer);
  if ((drawer.LocalPosition() - target).SqrLength() > 1e-8f) tw::Tweens::LocalMove(drawer, target, kDrawerTime);
}

void Checkout::ShowDrawerMoney(bool show) {
  if (!m_CheckoutDrawer) return;
  if (tw::Transform* money = m_CheckoutDrawer->GetTransform().Find("Money")) money->GetGameObject()->SetActive(show);
}

void Checkout::ResetCashRegister() {
  m_TotalPrice = 0;
  m_ReceivedPayment = 0;
  m_CorrectChange = 0;
  m_CollectedChange = 0;
  m_CollectingChange = false;
  SetPosInteraction(false);
  SetRegisterOpen(false);
}

// The queue is emptied (its customers hear of it from the closed notice), the counter is cleared.
void Checkout::CommonReset(bool closedNotice) {
  ClearQueue();
  Show(m_ShoppingBag, false);
  if (closedNotice)
    if (CheckoutInteraction* interaction = CheckoutInteraction::Current()) interaction->onCheckoutClosed.Invoke(this);
  if (m_Belt) m_Belt->ClearBelt();
  m_CurrentShoppingCart = ItemQuantity();
  ResetCashRegister();
  if (m_CheckoutScreen) m_CheckoutScreen->Clear();
  SetRegisterOpen(false);
  ShowDrawerMoney(false);
  m_CollectingChange = false;
}

// ---- Moving --------------------------------------------------------------------------------

void Checkout::StartPlacingMode() {
  if (m_AutomatedCheckout && m_HasCashier) m_AutomatedCheckout->ShowCashier(false);
  m_StateBeforeMoving = m_State;
  ChangeState(State::PLACING);
  CommonReset(true);
}

void Checkout::PlaceCheckout() {
  Data()->Transform = TransformData(GetTransform().Position(), GetTransform().Rotation());
  ChangeState(m_StateBeforeMoving);
  if (m_HasCashier) {
    m_StateBeforeMoving = State::CASHIER;
    if (m_AutomatedCheckout) {
      m_AutomatedCheckout->MoveCashierToPoint();
      m_AutomatedCheckout->ShowCashier(true);
    }
  } else {
    RequestCashier();
  }
  if (m_State != State::CLOSED) {
    UpdateQueue();
    AskForCustomer();
  }
}

void Checkout::BoxUp() {
  if (m_HasCashier)
    if (EmployeeManager* staff = EmployeeManager::Instance()) staff->DespawnCashier(CashierID());
  RemoveCashier();
  ChangeState(State::IDLE);
  m_StateBeforeMoving = State::IDLE;
  CommonReset(false);
}

void Checkout::Despawn() {
  if (m_Despawning) return;
  m_Despawning = true;
  if (CheckoutManager* manager = CheckoutManager::Instance()) manager->RemoveCheckout(this);
  tw::Transform& t = GetTransform();
  tw::Tweens::Kill(&t);
  FurniturePlacer* placer = FurniturePlacer::Instance();
  float time = placer ? placer->ScalingDownAnimationTime() : 0.25f;
  tw::GameObject* self = GetGameObject();
  tw::Tweens::ScaleUniform(t, 0, time)->OnComplete([self] {
    self->GetTransform().SetLocalScale({1, 1, 1});
    if (tw::ObjectPool* pool = tw::ObjectPool::Current()) pool->Return(self);
  });
}

// ---- Cashier -------------------------------------------------------------------------------

void Checkout::AddCashier(Cashier* cashier) {
  if (!cashier || !m_AutomatedCheckout) return;
  if (m_State != State::CLOSED)
    ChangeState(State::CASHIER);
  else
    m_StateBeforeMoving = State::CASHIER;  // reopening gives the cashier its counter back
  m_AutomatedCheckout->SetEnabled(true);
  m_AutomatedCheckout->Setup(cashier);
  m_HasCashier = true;
  RefreshCurrentCheckout();
}

void Checkout::RemoveCashier() {
  if (!m_AutomatedCheckout || !m_AutomatedCheckout->CurrentCashier()) return;
  m_AutomatedCheckout->Release();
  m_AutomatedCheckout->SetEnabled(false);
  m_HasCashier = false;
  if (m_StateBeforeMoving == State::CASHIER) m_StateBeforeMoving = State::IDLE;
  RefreshCurrentCheckout();
  // Nobody was being served (or nobody's cart was in): the counter is the player's, idle, rather
  // than left running for a cashier who has gone.
  if (m_State == State::CASHIER) ChangeState(State::IDLE);
}

void Checkout::RefreshCurrentCheckout() {
  if (m_State == State::IDLE || m_State == State::PLACING || m_Customers.empty()) return;
  // Only a head customer whose cart is in starts over; one still walking up hands it in itself.
  if (!m_CartHandedIn) return;
  ResetCashRegister();
  SetPosInteraction(false);
  if (m_CheckoutScreen) m_CheckoutScreen->Clear();
  Customer* head = Customers().empty() ? nullptr : Customers().front();
  if (head && head->HandingPayment()) {
    if (head->PaymentViaCreditCard())
      head->HandCard(false);
    else
      head->HandMoney(false);
  }
  if (m_Belt) m_Belt->ClearBelt();
  m_CurrentShoppingCart = ItemQuantity();
  SetRegisterOpen(false);
  ShowDrawerMoney(false);
  m_CollectingChange = false;
  if (head) StartCheckout(ItemQuantity(head->ShoppingCart()));
}

void Checkout::RequestCashier() {
  if (CheckoutManager* manager = CheckoutManager::Instance()) manager->AddOrMoveCashier(nullptr);
}

// The cashier has the payment in hand: what was held out is no longer offered.
void Checkout::CashierTookPayment(bool card) {
  std::vector<Customer*> queue = Customers();
  if (queue.empty()) return;
  if (card)
    queue.front()->HandCard(false);
  else
    queue.front()->HandMoney(false);
}

void Checkout::CashierCompletedCheckout() {
  if (MoneyManager* money = MoneyManager::Instance())
    money->MoneyTransition(m_TotalPrice, MoneyManager::TransitionType::CHECKOUT_INCOME);
  std::vector<Customer*> queue = Customers();
  m_CartHandedIn = false;
  if (!queue.empty()) {
    queue.front()->FinishShopping(false);
    Unsubscribe(queue.front());
  }
  ResetCashRegister();
  if (m_CheckoutScreen) m_CheckoutScreen->Clear();
  AskForCustomer();
  if (StoreLevelManager* level = StoreLevelManager::Instance()) level->AddPoint(m_StorePointPerCheckout);
}

}  // namespace tillwick
