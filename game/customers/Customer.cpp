/*
 * Runs one pooled customer's trip as a chain of routines: walk to the door, fill a cart from the
 * shelves, queue and pay, then walk to the street and go back to the pool. The shopping list holds
 * what is still wanted and the cart what was taken, with the price of each product's first unit;
 * TakeProduct moves units from one to the other. MoveCheckoutPosition takes over from the shopping
 * routines once a checkout gives the customer a place. Shelves, checkouts and held objects can
 * vanish while a routine waits, so they are kept as handles and looked up again afterwards.
 */
#include "game/customers/Customer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/animation/CharacterPalette.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/content/FieldReader.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Tween.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutInteraction.h"
#include "game/checkout/CheckoutManager.h"
#include "game/checkout/MoneyGenerator.h"
#include "game/core/IDManager.h"
#include "game/customers/CustomerAnimator.h"
#include "game/customers/CustomerGenerator.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerSpeech.h"
#include "game/customers/CustomerPayment.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/days/StoreStatus.h"
#include "game/growth/StoreLevelManager.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/WarningSystem.h"
#include "game/pricing/PriceEvaluationManager.h"
#include "game/pricing/PriceManager.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/Product.h"
#include "game/stock/ProductPool.h"

namespace tillwick {

namespace {
std::string At(tw::Vec3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", double(p.x), double(p.y), double(p.z));
  return text;
}

// Drops the height, so that slopes and steps count neither in headings nor in distances walked.
tw::Vec3 Flat(tw::Vec3 v) { return {v.x, 0, v.z}; }

// Visits to slots for one product before the customer moves on, however the shelves change.
constexpr int kMaxVisitsPerProduct = 12;
}  // namespace

const char* Customer::StepName(TripStep step) {
  switch (step) {
    case TripStep::IDLE: return "idle";
    case TripStep::GOING_TO_STORE: return "going_to_store";
    case TripStep::SHOPPING: return "shopping";
    case TripStep::GOING_TO_CHECKOUT: return "going_to_checkout";
    case TripStep::WAITING_FOR_CHECKOUT: return "waiting_for_checkout";
    case TripStep::IN_CHECKOUT: return "in_checkout";
    case TripStep::LEAVING: return "leaving";
  }
  // A step without a case above reads as idle.
  return "idle";
}

void Customer::Configure(tw::FieldReader& f) {
  f.Read("m_StorePointPenalty", m_StorePointPenalty);
  f.Read("m_SpeedRange", m_SpeedRange);
  f.Read("m_ShoppingBag", m_ShoppingBag);
  if (m_StorePointPenalty < 0) f.Fail("m_StorePointPenalty", "must not be negative");
  // Written as a negated test so that a NaN speed fails as well; a range of 1.4 to 1.1 fails
  // because it runs high to low.
  if (!(m_SpeedRange.x > 0 && m_SpeedRange.x <= m_SpeedRange.y)) f.Fail("m_SpeedRange", "must be a range of speeds above 0, low to high");
  // Listed after its agent, whose fields are read first: an agent that must come within 0 m of
  // its goal never arrives.
  auto* agent = f.Self() ? f.Self()->GetComponent<tw::NavMeshAgent>() : nullptr;
  if (!agent) f.Fail("type", "needs a NavMeshAgent on its object, listed before it");
  if (!(agent->StoppingDistance > 0)) f.Fail("type", "needs its NavMeshAgent's StoppingDistance above 0");
}

void Customer::Awake() {
  if (!m_Animator) m_Animator = GetComponent<CustomerAnimator>();
  if (!m_Agent) m_Agent = GetComponent<tw::NavMeshAgent>();
  // The customer turns itself: toward where it walks, and to face shelves and queue places.
  if (m_Agent) m_Agent->UpdateRotation = false;
  if (!m_RightHand)
    if (auto* rig = GetComponent<tw::HumanoidRig>()) {
      // The rig is built first so that its hand bone can be read; products, cash and cards are all
      // held there.
      rig->Build();
      m_RightHand = rig->Bones().HandR;
    }
  if (m_ShoppingBag) m_ShoppingBag->SetActive(false);
}

void Customer::OnEnable() {
  // A customer back from the pool is someone else: new colours, height and pace.
  if (auto* rig = GetComponent<tw::HumanoidRig>(); rig && rig->Built() && rig->RandomizeAppearance) {
    rig->Randomize(tw::CharacterPalette::Default());
    rig->ApplyColors();
  }
  // The pace is drawn once per trip; both ends of the range were checked in Configure.
  if (m_Agent) m_Agent->Speed = tw::Random::Range(m_SpeedRange.x, m_SpeedRange.y);
  if (PlayerInteraction* player = PlayerInteraction::Instance()) {
    // Added on each enable and taken off again through OnPlayerInteractionDisabled, which
    // OnDisable calls, so a reused customer does not pile up handlers.
    player->onDisplayMoved.Add(this, &Customer::OnDisplayMoved);
    player->onDisable.Add(this, &Customer::OnPlayerInteractionDisabled);
  }
}

// Back to the pool: whatever it held goes back to its own pool, and it forgets its checkout, so
// the next trip starts empty-handed, without a bubble, and deaf to its former checkout.
void Customer::OnDisable() {
  ReturnHeldThings();
  if (CheckoutManager* checkouts = CheckoutManager::Instance()) checkouts->RemoveAwaitingCustomer(this);
  // A null checkout is enough here: detaching does not look at which one is passed.
  ListenToCheckout(nullptr, false);
  m_Checkout = nullptr;
  m_InCheckout = m_HandingPayment = m_PaymentViaCreditCard = false;
  m_TargetDisplay = nullptr;
  m_IsPlayingAnimation = m_IsPickingUp = false;
  if (m_Animator) m_Animator->ResetPose();
  m_IsSatisfiedCustomer = true;
  m_ShoppingCart = ItemQuantity();
  SetIsShopping(false);
  m_StartedShopping = false;
  m_ShoppingList = ItemQuantity();
  m_Finished = false;
  m_Step = TripStep::IDLE;
  m_WalkFailed = false;
  OnPlayerInteractionDisabled();
}

void Customer::ReturnHeldThings() {
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  if (Product* unit = m_CurrentItem.Get()) ProductPool::Return(unit);
  m_CurrentItem = nullptr;
  for (tw::Handle<tw::GameObject>* held : {&m_PaymentMoney, &m_PaymentCard})
    if (tw::GameObject* o = held->Get()) {
      // The pool is asked first, because the money or card may have been taken back by someone
      // else while this handle still points to it.
      if (pool && pool->IsInWorld(o)) pool->Return(o);
      *held = nullptr;
    }
  // Every bubble riding on it, its own and those others raised over it (a short-changed
  // customer's): the warning system never takes back a bubble whose speaker has left.
  if (pool)
    for (CustomerSpeech* bubble : GetGameObject()->GetComponentsInChildren<CustomerSpeech>(true))
      if (bubble->GetGameObject() != GetGameObject()) pool->Return(bubble->GetGameObject());
}

// TakeProduct switches the bag and the animator on together with each unit taken; OnDisable
// switches both off for the next trip.
void Customer::SetIsShopping(bool value) {
  if (m_ShoppingBag) m_ShoppingBag->SetActive(value);
  if (m_Animator) m_Animator->Shopping(value);
}

// Uses the prices kept in the cart, not today's, so a price change after the pick-up does not
// alter the bill. Three units at 2.50 and one at 4.00 make 11.50; a product without a kept price
// adds 0.
float Customer::TotalPrice() const {
  float total = 0;
  for (const auto& [id, count] : m_ShoppingCart.Products) total += m_ShoppingCart.ProductPrice.Get(id, 0) * float(count);
  return total;
}

// ---- Walking and turning ----

tw::Routine Customer::MoveTo(tw::Vec3 target, const char* what) {
  // The result of a walk is left in m_WalkFailed, which holds until the next MoveTo clears it
  // here. A caller that needs to be at the goal has to test it after the wait.
  m_WalkFailed = false;
  if (!m_Agent) {
    m_WalkFailed = true;
    co_return;
  }
  // A customer just taken from the pool may need a frame or two to be placed on the mesh.
  for (int tries = 0; !m_Agent->SetDestination(target); ++tries) {
    // The count starts at 0 and is tested after a refusal, so the destination is tried
    // kPlacementFrames + 1 times, a frame apart.
    if (tries >= kPlacementFrames) {
      tw::Log::Warning("Customer " + GetGameObject()->Name + " cannot walk to " + what + " " + At(target) +
                       ": it is off the walkable area (at " + At(GetTransform().Position()) + ")");
      m_WalkFailed = true;
      co_return;
    }
    co_await tw::NextFrame();
  }
  // Headway is measured along the path: walking round a fixture may take a customer away from
  // its goal as the crow flies.
  // Measured once the path is known: while it is pending the remaining distance is the straight
  // line, shorter than any way round.
  float best = std::numeric_limits<float>::infinity();
  // Seconds without headway, and below it the spot they are counted from; both start afresh
  // whenever the customer gets somewhere.
  float stalled = 0;
  tw::Vec3 stallStart = GetTransform().Position();
  bool sidestepped = false;
  while (true) {
    if (m_Agent->HasArrived()) co_return;
    float dt = tw::Time::DeltaTime();
    tw::Vec3 v = Flat(m_Agent->Velocity());
    // A standing agent has no heading to turn to, so it keeps the rotation it has.
    if (v.Length() > 1e-3f) {
      tw::Transform& t = GetTransform();
      // The share of the turn made per frame is capped at 1, so a long frame cannot overshoot.
      // With a smoothness of 8, a 0.05 s frame covers 0.4 of what is left and a 0.2 s frame all of
      // it.
      t.SetRotation(tw::Slerp(t.Rotation(), tw::Quat::LookRotation(v), std::min(1.0f, dt * m_RotationSmoothness)));
    }
    co_await tw::NextFrame();
    if (m_Agent->HasArrived()) co_return;
    // Dodging round others on the way is getting somewhere too.
    if (m_Agent->PathPending()) continue;
    float distance = m_Agent->RemainingDistance();
    tw::Vec3 here = GetTransform().Position();
    // Small gains do not lower best, so they add up until they count. With a headway of 0.1 and a
    // best of 5.0, reaching 4.95 changes nothing, while 4.89 resets the stall. The first
    // measurement passes in any case, as best starts at infinity.
    if (distance < best - kStallHeadway || tw::Distance(Flat(here), Flat(stallStart)) >= kStallRoam) {
      best = std::min(best, distance);
      stalled = 0;
      sidestepped = false;
      stallStart = here;
    } else {
      // Reads the time again because dt belongs to the frame before the wait.
      stalled += tw::Time::DeltaTime();
    }
    // Two walkers that meet head on, or one held up by another who stands still, can block each
    // other: a step aside (the other way if that side is not walkable), then on again.
    if (stalled >= kStallSeconds / 2 && !sidestepped) {
      // One step aside per stall: only headway clears this flag.
      sidestepped = true;
      tw::Vec3 ahead = Flat(target - here);
      // A right-angle turn of the heading, scaled to kSideStep: heading (0, 0, 2) gives
      // (kSideStep, 0, 0). A goal directly above or below has no flat heading, and dividing by its
      // length would fail, so the x axis is used.
      tw::Vec3 side = ahead.Length() > 1e-3f ? tw::Vec3{ahead.z, 0, -ahead.x} * (kSideStep / ahead.Length()) : tw::Vec3{kSideStep, 0, 0};
      if (tw::Random::Value() < 0.5f) side = side * -1.0f;
      // Put back on the mesh where it stands first: an agent squeezed against a corner can lose
      // its way along the path.
      m_Agent->Warp(here);
      // The second side is tried only when the first is refused.
      if (m_Agent->SetDestination(here + side) || m_Agent->SetDestination(here - side)) {
        // Waits a fixed time rather than for arrival, since the spot beside it may be blocked as
        // well.
        co_await tw::WaitForSeconds(kSideStepSeconds);
        if (!m_Agent->SetDestination(target)) {
          m_WalkFailed = true;
          co_return;
        }
        // The way on from here may be longer than before. Infinity makes the next measurement
        // count as headway, so the stall is timed anew from the new spot.
        best = std::numeric_limits<float>::infinity();
      }
    }
    if (stalled >= kStallSeconds) {
      tw::Log::Warning("Customer " + GetGameObject()->Name + " gives up walking to " + what + " " + At(target) +
                       ": no headway for " + std::to_string(int(kStallSeconds)) + " s (at " +
                       At(GetTransform().Position()) + ")");
      m_WalkFailed = true;
      co_return;
    }
  }
}

// Ends a turn still under way first, so that two do not pull at the same rotation. It returns at
// once; callers that must face the shelf wait m_RotatingToDisplayTime themselves.
void Customer::TurnTo(tw::Quat rotation) {
  tw::Tweens::Kill(&GetTransform());
  tw::Tweens::Rotate(GetTransform(), rotation, m_RotatingToDisplayTime);
}

// ---- Arrival ----

void Customer::GoToStore(tw::Vec3 doorPosition) {
  StopAllRoutines();
  m_Step = TripStep::GOING_TO_STORE;
  StartRoutine(GoToDoor(doorPosition));
}

// Whether the store is open is asked on arrival, not on setting out. A customer who finds it
// closed, or never reaches the door, goes straight to ExitStore and skips the visitor counts made
// in FinishShopping.
tw::Routine Customer::GoToDoor(tw::Vec3 door) {
  co_await MoveTo(door, "the store door");
  StoreStatus* status = StoreStatus::Instance();
  if (!m_WalkFailed && status && status->IsOpen())
    StartShopping();
  else
    ExitStore();
}

void Customer::StartShopping() {
  // This also stops GoToDoor, the routine that calls it, so the call has to stay the last thing
  // done there.
  StopAllRoutines();
  m_Step = TripStep::SHOPPING;
  if (CustomerManager* manager = CustomerManager::Instance()) m_ShoppingList = manager->CreateShoppingList();
  StartRoutine(Shopping());
}

// ---- Shopping ----

DisplaySlot* Customer::RandomDisplaySlot() const {
  DisplayManager* displays = DisplayManager::Instance();
  // Picking up or boxing up the last display leaves nothing to walk to: no slot.
  if (!displays || displays->Displays().empty()) return nullptr;
  return displays->GetRandomDisplaySlot();
}

// Makes up to two passes over the list. With something in the cart, the second pass looks for what
// was missing, which may have been restocked by then. With an empty cart, the customer first
// wanders to a random shelf, and leaves if the second pass finds nothing either.
tw::Routine Customer::Shopping() {
  co_await ProcessShoppingList();
  if (IsShopping()) {
    co_await ProcessShoppingList();
    GoToCheckout();
    co_return;
  }
  // Having reached a shelf and ended with an empty list means nothing is left to look for, so
  // wandering and a second pass are skipped.
  if (!(m_StartedShopping && m_ShoppingList.Products.Empty())) {
    co_await WalkAroundIdle(RandomDisplaySlot());
    co_await ProcessShoppingList();
    if (IsShopping()) {
      GoToCheckout();
      co_return;
    }
  }
  // Leaving empty-handed.
  DisplayManager* displays = DisplayManager::Instance();
  if (!m_StartedShopping && !(displays && displays->HasAnythingDisplayed())) {
    Say(int(CustomerSpeechType::CANT_FIND_ANYTHING));
    if (DailyStatisticsManager* stats = DailyStatisticsManager::Instance()) stats->AddCouldntFindProduct();
  }
  // Set before FinishShopping, which reads it to decide whether to count a satisfied customer.
  m_IsSatisfiedCustomer = false;
  PenaltyLater();
  FinishShopping(false);
}

tw::Routine Customer::ProcessShoppingList() {
  // Works on a copy of the keys, because visits remove products from the list while this loop
  // runs.
  const std::vector<int> ids = m_ShoppingList.Products.Keys();
  for (int id : ids) {
    InventoryManager* inventory = InventoryManager::Instance();
    // A product that is on no shelf stays on the list, for the next pass or for the complaint on
    // leaving.
    if (!inventory || !inventory->IsProductDisplayed(id)) continue;
    // Slots that could not be reached for this product in this pass. The pointers are only
    // compared, never followed, so a slot that has since gone does no harm.
    std::vector<DisplaySlot*> failed;
    for (int visit = 0; visit < kMaxVisitsPerProduct && m_ShoppingList.Products.Get(id, 0) > 0; ++visit) {
      DisplayManager* displays = DisplayManager::Instance();
      if (!displays) break;
      // Asked again on each visit, since shelves may be emptied, filled or moved during the walk.
      std::vector<DisplaySlot*> slots = displays->GetDisplaySlots(id, true);
      std::erase_if(slots, [&](DisplaySlot* s) { return std::find(failed.begin(), failed.end(), s) != failed.end(); });
      if (slots.empty()) break;
      DisplaySlot* slot = slots[size_t(tw::Random::Index(int(slots.size())))];
      tw::Handle<DisplaySlot> target(slot);
      // Noted before the walk so that OnDisplayMoved can clear it on the way; the test after the
      // walk then sends the customer to another slot.
      m_TargetDisplay = slot->Display();
      co_await MoveTo(slot->InteractionPosition(), "a display slot");
      if (m_WalkFailed) {
        failed.push_back(slot);
        continue;
      }
      // The display was moved meanwhile: another slot.
      if (!target.Get() || !m_TargetDisplay.Get()) continue;
      // May return with units still wanted, for instance when the slot runs out; the next visit
      // then picks another slot.
      co_await TakeProductsFromDisplay(target, id);
    }
  }
  m_TargetDisplay = nullptr;
}

tw::Routine Customer::TakeProductsFromDisplay(tw::Handle<DisplaySlot> slotHandle, int id) {
  if (!m_TargetDisplay.Get() || !slotHandle.Get()) co_return;
  TurnTo(slotHandle.Get()->InteractionRotation());
  co_await tw::WaitForSeconds(m_RotatingToDisplayTime);
  if (!m_TargetDisplay.Get() || !slotHandle.Get()) co_return;
  // Set on reaching a shelf, even if the price is then refused: from here on the customer no
  // longer counts as having found nothing at all.
  m_StartedShopping = true;

  PriceManager* prices = PriceManager::Instance();
  const float price = prices ? prices->SellingPrice(id) : 0;
  bool reject = false;
  // A kept price means a unit was taken on an earlier visit, so the purchase chance is not drawn a
  // second time.
  if (m_ShoppingCart.ProductPrice.Contains(id)) {
    // The first unit's price holds for the rest: dearer now is a complaint.
    if (tw::RoundMoney(price) > tw::RoundMoney(m_ShoppingCart.ProductPrice.At(id))) {
      // Both prices are rounded to money first, so float noise does not pass for a rise. A lower
      // price is accepted in silence, and the cart keeps the first one.
      Say(int(CustomerSpeechType::CHANGE_PRICE_WHILE_SHOPPING));
      reject = true;
    }
  } else {
    PriceEvaluationManager* evaluation = PriceEvaluationManager::Instance();
    // Read as a percentage: 0 or less refuses, 30 buys when the draw is 30 or below, and above 100
    // changes the wanted count. Without a manager it is 100, which a draw from 0 to 100 cannot
    // exceed.
    float c = evaluation ? evaluation->PurchaseChance(id) : 100;
    if (c <= 0) {
      Say(int(CustomerSpeechType::EXPENSIVE), {ProductName(id)});
      reject = true;
    } else if (c > 100) {
      // A bargain: anything from none to c% of the wanted count.
      float f = tw::Random::Range(m_ExtraPurchaseAmount.x, m_ExtraPurchaseAmount.y);
      // With c at 150 and 4 wanted, f of 0.5 gives 3 and f of 1 gives 6. Rounding up leaves at
      // least one unit for any f above 0.
      int wanted = int(std::ceil(c * f * float(m_ShoppingList.Products.Get(id, 0)) / 100.0f));
      if (wanted <= 0)
        m_ShoppingList.Products.Remove(id);
      else
        m_ShoppingList.Products[id] = wanted;
    } else if (!(c >= tw::Random::Range(0.0f, 100.0f))) {
      Say(int(CustomerSpeechType::EXPENSIVE_FOR_ME), {ProductName(id)});
      reject = true;
    }
  }
  if (reject) {
    m_IsSatisfiedCustomer = false;
    if (DailyStatisticsManager* stats = DailyStatisticsManager::Instance()) stats->AddExpensiveProducts();
    // Off the list, the refused product is neither looked for again nor reported as missing. Units
    // taken at the earlier price stay in the cart.
    m_ShoppingList.Products.Remove(id);
    if (m_Animator) m_Animator->ExpensiveProduct();
    co_await tw::WaitForSeconds(m_ExpensiveProductAnimationDuration);
    co_return;
  }

  // Everything is tested again for each unit, because during the pick-up animation the slot can be
  // emptied or given another product, and the display moved.
  while (m_ShoppingList.Products.Get(id, 0) > 0 && slotHandle.Get() && slotHandle.Get()->HasProduct() &&
         slotHandle.Get()->ProductID() == id && m_TargetDisplay.Get()) {
    DisplaySlot* slot = slotHandle.Get();
    if (!TakeProduct(slot, id)) break;
    // Shelf height relative to the customer's own position, so the reach fits on any floor level.
    float height = slot->GetTransform().Position().y - GetTransform().Position().y;
    if (m_Animator) m_Animator->PickUpProductFromDisplay(height);
    m_IsPlayingAnimation = true;
    float waited = 0;
    while (m_IsPlayingAnimation) {
      // Without this limit, an animation that never reports its end would hold the customer here
      // for good. The unit leaves the hand but remains in the cart, where TakeProduct has already
      // counted it.
      if (waited >= kPickUpTimeout) {
        tw::Log::Warning("Customer " + GetGameObject()->Name + ": the pick-up never finished; it moves on");
        m_IsPlayingAnimation = false;
        ReleaseProduct();
        break;
      }
      co_await tw::NextFrame();
      waited += tw::Time::DeltaTime();
    }
    if (m_Animator) m_Animator->FinishAnimation(false);
    if (!m_ShoppingList.Products.Contains(id)) break;
  }
  // Only TakeProduct sets this flag, so the closing animation is skipped when the visit took
  // nothing.
  if (m_IsPickingUp) {
    if (m_Animator) m_Animator->FinishAnimation(true);
    m_IsPickingUp = false;
  }
  if (prices && !prices->HasPriceSetByPlayer(id))
    if (WarningSystem* warnings = WarningSystem::Instance()) warnings->RaiseNoProfitWarning();
}

// Takes one unit off the slot and books it in the list, the cart and the inventory together. When
// the slot gives nothing, it returns before any of them changes.
bool Customer::TakeProduct(DisplaySlot* slot, int id) {
  Product* unit = slot->TakeProductFromDisplay();
  if (!unit) return false;
  // A unit still in hand from a pick-up that never finished goes into the bag first.
  if (m_CurrentItem.Get()) ReleaseProduct();
  m_CurrentItem = unit;
  // The entry is removed at zero rather than kept as 0, since other code takes an entry in the
  // list to mean that something is still wanted.
  if (int left = m_ShoppingList.Products.Get(id, 0) - 1; left > 0)
    m_ShoppingList.Products[id] = left;
  else
    m_ShoppingList.Products.Remove(id);
  m_ShoppingCart.Products[id] += 1;
  // Only the first unit sets the price; later ones are charged the same.
  if (!m_ShoppingCart.ProductPrice.Contains(id)) {
    PriceManager* prices = PriceManager::Instance();
    m_ShoppingCart.ProductPrice[id] = prices ? prices->SellingPrice(id) : 0;
  }
  SetIsShopping(true);
  m_IsPickingUp = true;
  // The unit has already left the slot, so the inventory's displayed stock must drop by one as
  // well, or customers would keep looking for goods that are gone.
  if (InventoryManager* inventory = InventoryManager::Instance()) {
    ItemQuantity one;
    one.Products[id] = 1;
    inventory->RemoveProductFromDisplay(one);
  }
  return true;
}

// Moves the unit into the hand over m_TakingProductTime. After a pick-up that timed out there is
// no unit left, and nothing happens.
void Customer::HoldProduct() {
  Product* unit = m_CurrentItem.Get();
  if (!unit || !m_RightHand) return;
  tw::Transform& t = unit->GetTransform();
  t.SetParent(m_RightHand, true);
  tw::Tweens::LocalMove(t, tw::Vec3{}, m_TakingProductTime);
  tw::Tweens::LocalRotate(t, tw::Quat::Identity(), m_TakingProductTime);
}

void Customer::ReleaseProduct() {
  if (Product* unit = m_CurrentItem.Get()) {
    // The move into the hand may still be running and would go on dragging a unit that is back in
    // its pool.
    tw::Tweens::Kill(&unit->GetTransform());
    ProductPool::Return(unit);
  }
  m_CurrentItem = nullptr;
}

// Takes nothing; it only walks over and looks. A null slot, as when there are no displays, ends it
// at once.
tw::Routine Customer::WalkAroundIdle(tw::Handle<DisplaySlot> slot) {
  if (!slot.Get()) co_return;
  co_await MoveTo(slot.Get()->InteractionPosition(), "a display slot");
  if (m_WalkFailed || !slot.Get()) co_return;
  TurnTo(slot.Get()->InteractionRotation());
  co_await tw::WaitForSeconds(m_RotatingToDisplayTime);
  if (m_Animator) m_Animator->LookForProduct();
  co_await tw::WaitForSeconds(m_IdleWaitingDuration);
}

// ---- Speech, names and penalties ----

void Customer::Say(int speechType, const std::vector<std::string>& args) {
  WarningSystem* warnings = WarningSystem::Instance();
  if (!warnings) return;
  warnings->SpawnCustomerSpeech(CustomerSpeechType(speechType), &GetTransform(), args);
}

std::string Customer::ProductName(int productID) const {
  IDManager* ids = IDManager::Instance();
  const ProductSO* product = ids ? ids->ProductSO(productID) : nullptr;
  if (!product) return "";
  WarningSystem* warnings = WarningSystem::Instance();
  return product->ComplexName(warnings ? warnings->CustomerSpeechFontSize : 0.12f);
}

// A real-time timer of its own: it fires even if the customer is pooled, or the game paused.
void Customer::PenaltyLater() {
  // The amount is copied and the customer is not captured: when the timer fires, this object may
  // already be on someone else's trip.
  const int amount = m_StorePointPenalty;
  tw::Tweens::DelayedCall(
      kPenaltyDelay,
      [amount] {
        if (StoreLevelManager* level = StoreLevelManager::Instance()) level->RemovePoint(amount);
      },
      true);
}

// ---- Checkout ----

void Customer::GoToCheckout() {
  m_Step = TripStep::GOING_TO_CHECKOUT;
  CheckoutManager* checkouts = CheckoutManager::Instance();
  if (Checkout* checkout = checkouts ? checkouts->GetAvailableCheckout() : nullptr) {
    // No walk is started here; the walk to the queue begins in MoveCheckoutPosition.
    checkout->Subscribe(this);
    return;
  }
  m_Checkout = nullptr;
  Say(int(CustomerSpeechType::FULL_CHECKOUTS));
  if (checkouts) checkouts->AddAwaitingCustomer(this);
  m_Step = TripStep::WAITING_FOR_CHECKOUT;
  StopAllRoutines();
  StartRoutine(WaitForAvailableCheckout());
}

// Has no end of its own: it wanders until StopAllRoutines is called, as MoveCheckoutPosition does
// once a place is found. The wait at the bottom also keeps the loop from spinning within one frame
// when there is no display to walk to.
tw::Routine Customer::WaitForAvailableCheckout() {
  while (true) {
    if (DisplaySlot* slot = RandomDisplaySlot()) co_await MoveTo(slot->InteractionPosition(), "a display slot");
    co_await tw::WaitForSeconds(tw::Random::Range(m_WaitingIdleRange.x, m_WaitingIdleRange.y));
  }
}

void Customer::MoveCheckoutPosition(Checkout* checkout, TransformData place, bool firstCustomer) {
  // A customer that has finished is on its way out, and a late change in the queue must not call
  // it back.
  if (m_Finished || !checkout) return;
  // Lowers the hand for the walk; WalkToQueuePlace raises it again at the front.
  if (m_InCheckout && m_HandingPayment && m_Animator) m_Animator->HandPayment(false);
  StopAllRoutines();
  tw::Tweens::Kill(&GetTransform());
  // Each move up the same queue comes through here, so the handlers are added only when the
  // checkout changes.
  if (checkout != m_Checkout.Get()) {
    m_Checkout = checkout;
    ListenToCheckout(checkout, true);
  }
  if (CheckoutManager* checkouts = CheckoutManager::Instance()) checkouts->RemoveAwaitingCustomer(this);
  m_Step = TripStep::IN_CHECKOUT;
  StartRoutine(WalkToQueuePlace(place, firstCustomer));
}

// A failed walk is not tested: the first customer then starts its checkout from where it stands
// rather than holding up the queue.
tw::Routine Customer::WalkToQueuePlace(TransformData place, bool firstCustomer) {
  co_await MoveTo(place.Position, "its queue place");
  TurnTo(place.Rotation);
  if (!firstCustomer) co_return;
  co_await tw::WaitForSeconds(m_RotatingToDisplayTime);
  // A customer already being served, whose place has merely moved, does not start its checkout
  // again; it just holds out its payment once more.
  if (!m_InCheckout)
    InteractWithCheckout();
  else if (m_HandingPayment && m_Animator)
    m_Animator->HandPayment(true);
  // Looked up only now, because InteractWithCheckout may have given up this checkout or changed to
  // another.
  Checkout* checkout = m_Checkout.Get();
  if (checkout && !checkout->InInteraction() && !checkout->HasCashier())
    if (WarningSystem* warnings = WarningSystem::Instance()) warnings->RaiseCheckoutWarning();
}

void Customer::InteractWithCheckout() {
  Checkout* checkout = m_Checkout.Get();
  if (!checkout) {
    tw::Log::Error("Checkout of customer is null");
    return;
  }
  // The checkout may have closed or been picked up during the walk; the customer then leaves its
  // queue and looks for another with the same cart.
  if (checkout->CurrentState() == Checkout::State::CLOSED || checkout->CurrentState() == Checkout::State::PLACING) {
    checkout->Unsubscribe(this);
    GoToCheckout();
    return;
  }
  checkout->StartCheckout(ItemQuantity(m_ShoppingCart));
  m_InCheckout = true;
}

void Customer::DoPayment(bool viaCreditCard) {
  m_PaymentViaCreditCard = viaCreditCard;
  if (viaCreditCard)
    HandCard(true);
  else
    HandMoney(true);
}

void Customer::HandMoney(bool play) {
  if (play) {
    float cash = CustomerPayment::GenerateRandomPayment(TotalPrice());
    if (MoneyGenerator* money = MoneyGenerator::Instance()) m_PaymentMoney = money->SpawnCustomerPayment(m_RightHand, cash);
  } else if (tw::GameObject* held = m_PaymentMoney.Get()) {
    if (tw::ObjectPool* pool = tw::ObjectPool::Current(); pool && pool->IsInWorld(held)) pool->Return(held);
    m_PaymentMoney = nullptr;
  }
  if (m_Animator) m_Animator->HandPayment(play);
  m_HandingPayment = play;
}

// Passing false only lowers the hand. The card itself goes back to its pool in LeaveCheckoutFor or
// ReturnHeldThings. The result is null when no card could be spawned.
tw::GameObject* Customer::HandCard(bool play) {
  if (play)
    if (MoneyGenerator* money = MoneyGenerator::Instance()) m_PaymentCard = money->SpawnCreditCard(m_RightHand);
  if (m_Animator) m_Animator->HandPayment(play);
  m_HandingPayment = play;
  return m_PaymentCard.Get();
}

// Detaching drops both handlers whatever checkout is passed, which is why some callers pass null.
void Customer::ListenToCheckout(Checkout* checkout, bool listen) {
  CheckoutInteraction* interaction = CheckoutInteraction::Instance();
  if (!interaction) return;
  if (listen && checkout) {
    interaction->onCheckoutBoxed.Add(this, &Customer::OnCheckoutBoxed);
    interaction->onCheckoutClosed.Add(this, &Customer::OnCheckoutClosed);
  } else {
    interaction->onCheckoutBoxed.Remove(this, &Customer::OnCheckoutBoxed);
    interaction->onCheckoutClosed.Remove(this, &Customer::OnCheckoutClosed);
  }
}

void Customer::OnCheckoutBoxed(Checkout* checkout) { LeaveCheckoutFor(checkout); }
void Customer::OnCheckoutClosed(Checkout* checkout) { LeaveCheckoutFor(checkout); }

// Its checkout boxed up, closed or moved: withdraw what is held out and queue elsewhere with the
// same cart. A card held out goes back to its pool.
void Customer::LeaveCheckoutFor(Checkout* checkout) {
  // The events concern any checkout, so those for others are ignored here.
  if (m_Finished || !checkout || checkout != m_Checkout.Get()) return;
  ListenToCheckout(checkout, false);
  checkout->Unsubscribe(this);
  // Cleared so that the next checkout is started from the beginning when the customer reaches its
  // front.
  m_InCheckout = false;
  if (m_HandingPayment) {
    // Also right for a card: no money is found, the hand is lowered and the flag cleared, and the
    // card is returned just below.
    HandMoney(false);
    if (tw::GameObject* card = m_PaymentCard.Get()) {
      if (tw::ObjectPool* pool = tw::ObjectPool::Current(); pool && pool->IsInWorld(card)) pool->Return(card);
      m_PaymentCard = nullptr;
    }
  }
  m_Checkout = nullptr;
  GoToCheckout();
}

// ---- Leaving ----

void Customer::FinishShopping(bool shortchange) {
  // Comes before the counts because it may mark the customer as unsatisfied.
  CheckForProductsMissing(shortchange);
  ExitStore();
  if (DailyStatisticsManager* stats = DailyStatisticsManager::Instance()) {
    if (m_IsSatisfiedCustomer) stats->AddSatisfiedCustomer();
    stats->AddCustomer();
  }
  ListenToCheckout(nullptr, false);
  m_Checkout = nullptr;
  m_InCheckout = false;
  // From now until OnDisable clears it, queue moves and checkout events are ignored.
  m_Finished = true;
}

void Customer::CheckForProductsMissing(bool shortchange) {
  if (m_ShoppingList.Products.Empty()) return;
  DisplayManager* displays = DisplayManager::Instance();
  // Shopping has already voiced and counted this case, so it is not counted twice.
  if (!m_StartedShopping && !(displays && displays->HasAnythingDisplayed())) return;
  // A short-changed customer skips this line of speech, but the missing product is still counted
  // and penalised.
  if (!shortchange) {
    std::vector<int> left = m_ShoppingList.Products.Keys();
    Say(int(CustomerSpeechType::CANT_FIND_SOMETHING), {ProductName(left[size_t(tw::Random::Index(int(left.size())))])});
  }
  if (DailyStatisticsManager* stats = DailyStatisticsManager::Instance()) stats->AddCouldntFindProduct();
  m_IsSatisfiedCustomer = false;
  PenaltyLater();
}

void Customer::ExitStore() {
  StopAllRoutines();
  m_Step = TripStep::LEAVING;
  StartRoutine(Leave());
}

// Without a generator there is no street point, and the customer leaves the world at once.
tw::Routine Customer::Leave() {
  CustomerGenerator* generator = CustomerGenerator::Instance();
  tw::Transform* exit = generator ? generator->RandomSpawningTransform() : nullptr;
  if (exit) co_await MoveTo(exit->Position(), "its street point");
  // A customer that cannot reach the street leaves the world where it stands.
  ReturnToPool();
}

void Customer::ReturnToPool() {
  if (CustomerGenerator* generator = CustomerGenerator::Instance())
    generator->DeSpawn(this);
  else
    GetGameObject()->SetActive(false);
}

// ---- Reactions ----

void Customer::OnDisplayMoved(Display* display) {
  // Clearing the target is the whole signal: the shopping routines test it after their waits and
  // turn to another slot.
  if (display && display == m_TargetDisplay.Get()) m_TargetDisplay = nullptr;
}

// Serves both as the handler for the player's disabling and as clean-up in OnDisable, so it may
// run when nothing is attached any more.
void Customer::OnPlayerInteractionDisabled() {
  if (PlayerInteraction* player = PlayerInteraction::Instance()) {
    player->onDisplayMoved.Remove(this, &Customer::OnDisplayMoved);
    player->onDisable.Remove(this, &Customer::OnPlayerInteractionDisabled);
  }
}

}  // namespace tillwick
