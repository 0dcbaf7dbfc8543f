// The store's checkout played headless: scanning a cart into a bill, the queue's places, closing
// and opening, moving and packing it, its record across a reload and the day's end.
#include <cmath>

#include "engine/animation/SplinePath.h"
#include "engine/console/CommandRegistry.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Scene.h"
#include "game/checkout/CheckoutInteraction.h"
#include "game/checkout/CheckoutItem.h"
#include "game/checkout/Queue.h"
#include "game/days/DayCycleManager.h"
#include "game/furniture/FurnitureGenerator.h"
#include "game/player/KeyBindings.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/player/WarningSystem.h"
#include "engine/graphics/Renderables.h"
#include "game/core/IDManager.h"
#include "game/core/ProductSO.h"
#include "game/player/Highlightable.h"
#include "game/checkout/CheckoutBeltGrid.h"
#include "game/player/PlayerController.h"
#include "tests/game/checkout/CheckoutFixture.h"

namespace tillwick::test {
namespace {

// Product IDs. The bill test also expects their names on the screen, Spiral Pasta and Baked Beans.
constexpr int kPasta = 2;
constexpr int kBeans = 3;

using State = Checkout::State;

// Adds the pose from which the player's keys reach the checkout. Tests that call the checkout's
// methods directly do not need it.
class CheckoutTest : public CheckoutSceneTest {
 protected:
  // In front of the counter on the queue's side, looking at it.
  void StandAtCounter() {
    tw::Transform& t = checkout->GetTransform();
    // The pose is derived from the counter's own transform, so it holds wherever the counter
    // stands and however it is turned.
    tw::Vec3 at = t.Position() + t.Forward() * 1.3f;
    tw::Vec3 back = -t.Forward();
    // Heading is measured from +z towards +x, hence atan2(x, z): a counter facing +z gives back =
    // (0, 0, -1), a half turn.
    float heading = std::atan2(back.x, back.z) * tw::kRad2Deg;
    // The pitch aims from height 1.62 at height 0.7 over 1.3 of distance: atan2(0.92, 1.3) is
    // about 35 degrees.
    Stand(at.x, at.z, heading, std::atan2(1.62f - 0.7f, 1.3f) * tw::kRad2Deg);
    // Fails here if the aim misses, rather than later at a key tap that did not reach the
    // checkout.
    ASSERT_EQ(dispatcher->CurrentInteractable(), static_cast<IInteractable*>(checkout));
  }
};

TEST_F(CheckoutTest, ScanningAddsUpTheBillAndAsksForPaymentBeforeTheLastUnitIsBagged) {
  EXPECT_EQ(checkout->CurrentState(), State::IDLE);
  EXPECT_FALSE(checkout->BagShown());
  checkout->StartCheckout(Cart({{kPasta, 3, 1.25f}, {kBeans, 1, 4.10f}}));
  EXPECT_EQ(checkout->CurrentState(), State::SCANNING);
  EXPECT_TRUE(checkout->BagShown());
  std::vector<Product*> units = Land();
  ASSERT_EQ(units.size(), 4u);
  // Pasta, beans, pasta, pasta: the first line holds them in that order.
  std::vector<Product*> order;
  // Sorts the units so that all pasta is scanned before the beans, whatever their order on the
  // belt; the running totals below depend on it.
  for (Product* p : units)
    if (p->ProductSO()->ID == kPasta) order.push_back(p);
  for (Product* p : units)
    if (p->ProductSO()->ID == kBeans) order.push_back(p);
  // Three pastas at 1.25 give 1.25, 2.50 and 3.75, then the beans add 4.10 to make 7.85.
  const float totals[] = {1.25f, 2.50f, 3.75f, 7.85f};
  for (int i = 0; i < 4; ++i) {
    order[i]->Scan();
    EXPECT_FLOAT_EQ(checkout->TotalPrice(), totals[i]) << i;
    // The fourth scan is left out because it moves the checkout on to a payment state.
    if (i < 3) {
      EXPECT_EQ(checkout->CurrentState(), State::SCANNING);
    }
  }
  // The last unit is still on its way into the bag while the customer is asked to pay.
  EXPECT_TRUE(checkout->CurrentState() == State::CUSTOMER_HANDING_CASH ||
              checkout->CurrentState() == State::CUSTOMER_HANDING_CARD);
  EXPECT_TRUE(order[3]->GetGameObject()->ActiveInHierarchy());
  // A unit already scanned is not scanned twice.
  order[0]->Scan();
  EXPECT_FLOAT_EQ(checkout->TotalPrice(), 7.85f);

  // Four scans make two rows, one per product. Repeated units raise the count and the row total, 3
  // x 1.25 = 3.75, while the price column stays that of a single unit.
  const auto& items = checkout->Screen()->Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->m_ProductNameText->Text.Get(), "Spiral Pasta");
  EXPECT_EQ(items[0]->m_UnitCountText->Text.Get(), "3");
  EXPECT_EQ(items[0]->m_PriceText->Text.Get(), "$1.25");
  EXPECT_EQ(items[0]->m_TotalText->Text.Get(), "$3.75");
  EXPECT_EQ(items[1]->m_ProductNameText->Text.Get(), "Baked Beans");
  EXPECT_EQ(items[1]->m_TotalText->Text.Get(), "$4.10");
  // The shown total counts up over time and the last unit is still travelling, so both need this
  // wait before they are checked.
  Seconds(1.2f);
  EXPECT_EQ(checkout->Screen()->ShownTotal(), "$7.85");
  EXPECT_TRUE(belt->Products().empty());
  EXPECT_FALSE(order[3]->GetGameObject()->ActiveInHierarchy()) << "bagged and back in its pool";
}

TEST_F(CheckoutTest, TheTotalCountsUpInTheDefaultNumberFormat) {
  // The total drops trailing zeros, "$12.5", unlike the rows, which print two decimals, "$4.10".
  // It also rounds to cents, so a float sum that falls just short, 7.849999, still reads "$7.85".
  EXPECT_EQ(CheckoutScreen::TotalText(12.5f), "$12.5");
  EXPECT_EQ(CheckoutScreen::TotalText(7.849999f), "$7.85");
  EXPECT_EQ(CheckoutScreen::TotalText(0), "$0");
  checkout->StartCheckout(Cart({{kBeans, 1, 12.5f}}));
  Land()[0]->Scan();
  // The first wait ends 0.05 s into the count, when the text must not yet be final. The second
  // adds the whole counting time and so ends 0.05 s after it.
  Seconds(CheckoutScreen::kTotalDelay + 0.05f);
  std::string early = checkout->Screen()->ShownTotal();
  EXPECT_NE(early, "$12.5") << "still counting";
  Seconds(CheckoutScreen::kTotalTime);
  EXPECT_EQ(checkout->Screen()->ShownTotal(), "$12.5");
}

TEST_F(CheckoutTest, TheTutorialPicksCashThenCard) {
  // The fixture starts with the tutorial done. Turning skipping off and setting a step, as each
  // case does, brings it back into play.
  OnboardingManager::Instance()->SkipOnboarding = false;
  struct Case {
    int Step;
    State Expected;
    int NextStep;
  };
  for (Case c : {Case{IOnboarding::Scan, State::CUSTOMER_HANDING_CASH, IOnboarding::TakePayment},
                 Case{IOnboarding::CompleteScanning, State::CUSTOMER_HANDING_CARD, IOnboarding::TakeCreditCard}}) {
    // Outside the tutorial either payment may come up, so one match proves little. Were the choice
    // an even draw, eight matches in a row would happen by luck once in 256.
    for (int run = 0; run < 8; ++run) {
      OnboardingManager::Instance()->SetStep(c.Step);
      // The previous run stopped at the payment with a bill open; the register and the state are
      // put back so that the next cart starts afresh.
      checkout->ResetCashRegister();
      checkout->ChangeState(State::IDLE);
      checkout->StartCheckout(Cart({{kBeans, 1, 1.0f}}));
      Land()[0]->Scan();
      EXPECT_EQ(checkout->CurrentState(), c.Expected) << "step " << c.Step;
      EXPECT_EQ(OnboardingManager::Instance()->Step(), c.NextStep);
    }
  }
  // The first customer's cart and the player stepping up to the counter advance it too.
  for (int step : {IOnboarding::WaitForCustomer, IOnboarding::WaitForSecondCustomer}) {
    OnboardingManager::Instance()->SetStep(step);
    checkout->ChangeState(State::IDLE);
    checkout->StartCheckout(Cart({{kBeans, 1, 1.0f}}));
    EXPECT_EQ(OnboardingManager::Instance()->Step(), step + 1);
    // Nothing is scanned in this loop, so the beans would still lie on the belt when the next cart
    // arrives.
    belt->ClearBelt();
  }
  OnboardingManager::Instance()->SetStep(IOnboarding::InteractCheckout);
  checkout->ChangeState(State::IDLE);
  ASSERT_TRUE(checkout->InstantInteract());
  EXPECT_EQ(OnboardingManager::Instance()->Step(), IOnboarding::Scan);
  checkout->StopInteraction();
}

TEST_F(CheckoutTest, QueuePlacesSpreadAlongThePathAndFaceTheOneAhead) {
  Queue* queue = checkout->m_Queue;
  ASSERT_NE(queue, nullptr);
  ASSERT_EQ(queue->Length(), 4);
  tw::SplinePath* path = queue->GetGameObject()->GetComponent<tw::SplinePath>();
  // Four places divide the path into three equal steps of its parameter, i / (4 - 1), with the
  // first and last exactly on its ends.
  const float ts[] = {0, 1.0f / 3, 2.0f / 3, 1};
  for (int i = 0; i < 4; ++i) {
    auto place = queue->GetQueuePosition(i);
    ASSERT_TRUE(place) << i;
    EXPECT_LT((place->Position - path->Evaluate(ts[i])).Length(), 1e-4f) << i;
    // The head has nobody ahead to face, so it takes the queue's own forward direction. The others
    // face the place before theirs; a dot product above 0.999 allows about 2.6 degrees of error.
    if (i == 0) {
      tw::Vec3 own = queue->GetTransform().Rotation() * tw::Vec3::Forward();
      EXPECT_GT(tw::Dot(place->Rotation * tw::Vec3::Forward(), own), 0.9999f);
    } else {
      tw::Vec3 ahead = (queue->GetQueuePosition(i - 1)->Position - place->Position).Normalized();
      EXPECT_GT(tw::Dot(place->Rotation * tw::Vec3::Forward(), ahead), 0.999f) << i;
    }
  }
  // The head stands by the scanner end, in front of the counter.
  tw::Vec3 head = checkout->GetTransform().InverseTransformPoint(queue->GetQueuePosition(0)->Position);
  EXPECT_LT(head.x, -0.3f);
  EXPECT_GT(head.z, 0.5f);
  // Index 4 is one past the last place and yields nothing. A negative index yields nothing too but
  // also logs a message, which is announced to the log just before the call.
  EXPECT_FALSE(queue->GetQueuePosition(4));
  m_Log.Expect("Invalid parameters or spline not assigned.");
  EXPECT_FALSE(queue->GetQueuePosition(-1));

  // Every place is on the walkable floor and reached from the street, past the carved counter.
  SettleNavigation();
  tw::NavigationWorld* nav = tw::NavigationWorld::Current();
  ASSERT_TRUE(nav && nav->IsBuilt());
  tw::Vec3 street = Object("Spots", "StreetSpawn_1")->GetTransform().Position();
  for (int i = 0; i < queue->Length(); ++i) {
    tw::Vec3 p = queue->GetQueuePosition(i)->Position, onMesh;
    // The sample may look up to 0.3 away for walkable floor, yet the result must lie within 0.2,
    // so a place slightly off the mesh is reported with its index instead of passing.
    ASSERT_TRUE(nav->SamplePosition(p, 0.3f, onMesh)) << i;
    EXPECT_LT(tw::Distance(onMesh, p), 0.2f) << "place " << i << " is off the walkable floor";
    std::vector<tw::Vec3> corners;
    // The last corner is compared with the place as well, so a path that stops short of it does
    // not count as reaching it.
    EXPECT_TRUE(nav->CalculatePath(street, p, corners) && !corners.empty() && tw::Distance(corners.back(), onMesh) < 0.3f) << i;
  }
}

TEST_F(CheckoutTest, ClosingClearsTheCounterWarnsOnUseAndReopensIdle) {
  // Two units with only one scanned leave something on the belt, on the screen and in the total,
  // so each clearing check below has something to prove.
  checkout->StartCheckout(Cart({{kPasta, 2, 1.0f}}));
  Land()[0]->Scan();
  int closedNotices = 0;
  // The comparison adds 1 only when the notice names this checkout; a second notice for the same
  // closing would make the count 2 and fail.
  CheckoutInteraction::Current()->onCheckoutClosed.Add(this, [&](Checkout* c) { closedNotices += c == checkout; });
  // The open and close key and its hint work on what the player looks at, so the pose comes before
  // both.
  StandAtCounter();
  std::vector<std::string> hints = Hints();
  EXPECT_NE(std::find(hints.begin(), hints.end(), "OpenClose:Close Checkout"), hints.end()) << testing::PrintToString(hints);
  Tap(KeyFor(PlayerControl::OPEN_CLOSE));
  EXPECT_EQ(checkout->CurrentState(), State::CLOSED);
  EXPECT_FALSE(checkout->IsOpen());
  EXPECT_FALSE(checkout->Data()->IsOpen);
  EXPECT_TRUE(checkout->ClosedSignShown());
  EXPECT_FALSE(checkout->BagShown());
  EXPECT_EQ(closedNotices, 1);
  EXPECT_TRUE(checkout->Customers().empty());
  EXPECT_TRUE(belt->Products().empty());
  EXPECT_TRUE(checkout->Screen()->Items().empty());
  EXPECT_FLOAT_EQ(checkout->TotalPrice(), 0);
  EXPECT_FALSE(checkout->RegisterOpen());
  // This is the store's only checkout, so with it closed the manager has none to offer.
  EXPECT_EQ(checkouts->GetAvailableCheckout(), nullptr);
  hints = Hints();
  EXPECT_NE(std::find(hints.begin(), hints.end(), "OpenClose:Open Checkout"), hints.end());

  // Using a closed checkout must only warn: no interaction starts.
  Tap(KeyFor(PlayerControl::USE));
  EXPECT_FALSE(checkout->InInteraction());
  EXPECT_EQ(WarningSystem::Instance()->LastInteractionWarningText(), "<sprite=0> CHECKOUT IS CLOSED");

  Tap(KeyFor(PlayerControl::OPEN_CLOSE));
  EXPECT_EQ(checkout->CurrentState(), State::IDLE);
  EXPECT_TRUE(checkout->IsOpen());
  EXPECT_FALSE(checkout->ClosedSignShown());
  EXPECT_EQ(checkouts->GetAvailableCheckout(), checkout);
}

TEST_F(CheckoutTest, OperatingStandsThePlayerBehindTheCounterInItsViewUntilCancel) {
  StandAtCounter();
  // Remembered before the interaction, so that the test can tell both that the view changed and
  // that the very same camera returns.
  tw::Camera* playerCamera = tw::Camera::Main(GetScene());
  Tap(KeyFor(PlayerControl::USE));
  ASSERT_TRUE(checkout->InInteraction());
  EXPECT_TRUE(checkout->VcamOn());
  EXPECT_NE(tw::Camera::Main(GetScene()), playerCamera);
  EXPECT_EQ(tw::Camera::Main(GetScene())->GetGameObject(), checkout->Vcam);
  EXPECT_LT((player->GetTransform().Position() - checkout->m_CheckoutPosition->Position()).Length(), 0.05f);
  EXPECT_FALSE(PlayerController::Instance()->Enabled);
  // Walking keys do not move the player while serving.
  tw::Vec3 before = player->GetTransform().Position();
  // The key is held for half a second and then released, so walking input does arrive while the
  // player controller is disabled.
  input->QueueKey(tw::KeyCode::W, true);
  Seconds(0.5f);
  input->QueueKey(tw::KeyCode::W, false);
  EXPECT_LT((player->GetTransform().Position() - before).Length(), 0.01f);
  Tap(KeyFor(PlayerControl::CANCEL));
  EXPECT_FALSE(checkout->InInteraction());
  EXPECT_FALSE(checkout->VcamOn());
  EXPECT_EQ(tw::Camera::Main(GetScene()), playerCamera);
  EXPECT_TRUE(PlayerController::Instance()->Enabled);
  // The checkout and the dispatcher each keep their own interaction state; both must be over
  // before the player can use something else.
  EXPECT_FALSE(dispatcher->InInteraction());
}

// The player's box-up (hold E, then U) of the store's only checkout: its record goes, nothing
// comes back in its place, and placing one again records it anew.
TEST_F(CheckoutTest, BoxingUpTheOnlyCheckoutLeavesNoneAndPlacingOneRecordsItAgain) {
  StandAtCounter();
  input->QueueKey(KeyFor(PlayerControl::USE), true);
  // Holding 0.2 s beyond the dispatcher's threshold makes this a hold, which starts placing mode,
  // and not a tap, which would start serving.
  Seconds(dispatcher->m_HoldingInteractionTime + 0.2f);
  input->QueueKey(KeyFor(PlayerControl::USE), false);
  Step(2);
  ASSERT_TRUE(placer->PlacingMode());
  EXPECT_EQ(checkout->CurrentState(), State::PLACING);
  EXPECT_EQ(checkouts->GetAvailableCheckout(), nullptr);
  Tap(KeyFor(PlayerControl::CLOSE));
  Seconds(2);
  EXPECT_TRUE(SaveManager::Instance()->Progression.CheckoutDatas.empty());
  EXPECT_TRUE(checkouts->Checkouts().empty());
  EXPECT_EQ(CheckoutsInWorld(), 0);
  // Seating a cashier and setting up the checkouts again are both run against an empty record
  // list, where neither may create a counter.
  checkouts->AddOrMoveCashier(nullptr);
  checkouts->SetupCheckouts();
  Seconds(1);
  EXPECT_EQ(CheckoutsInWorld(), 0) << "the default checkout is not brought back";

  // Its box is in the hands; opened, the checkout comes out held by the placer.
  ASSERT_TRUE(PlayerObjectHolder::Instance()->Carrying());
  ASSERT_EQ(SaveManager::Instance()->Progression.FurnitureBoxDatas.size(), 1u);
  // 7 is the furniture ID of the checkout; the box carries it, and the same ID reappears in the
  // new record below.
  EXPECT_EQ(SaveManager::Instance()->Progression.FurnitureBoxDatas[0]->FurnitureID, 7);
  Stand(2, 8, 0, 20);
  Tap(KeyFor(PlayerControl::USE));
  EXPECT_TRUE(SaveManager::Instance()->Progression.FurnitureBoxDatas.empty());
  ASSERT_NE(placer->CurrentPlacingMode(), nullptr);
  // Taken from the placer, because the fixture's pointer was set before the boxing and the
  // manager's list is empty at this point.
  Checkout* fresh = placer->CurrentPlacingMode()->Furniture()->GetComponent<Checkout>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(SaveManager::Instance()->Progression.CheckoutDatas.empty()) << "recorded once placed, not before";
  ASSERT_TRUE(placer->PlacingMode());
  AimAtFloor(2, 10, 0);
  Tap(KeyFor(PlayerControl::USE));
  ASSERT_FALSE(placer->PlacingMode());
  EXPECT_EQ(fresh->CurrentState(), State::IDLE);
  ASSERT_EQ(SaveManager::Instance()->Progression.CheckoutDatas.size(), 1u);
  // The list holds shared pointers, so this compares identity: the saved record is the checkout's
  // own data object, not a copy with equal values.
  EXPECT_EQ(SaveManager::Instance()->Progression.CheckoutDatas[0], fresh->Data());
  EXPECT_EQ(fresh->Data()->FurnitureID, 7);
  EXPECT_LT((fresh->Data()->Transform.Position - fresh->GetTransform().Position()).Length(), 1e-3f);
  EXPECT_EQ(checkouts->GetAvailableCheckout(), fresh);
}

// A cart handed in while the counter is carried waits for it: placed, it is scanning.
TEST_F(CheckoutTest, ACartHandedInWhileMovingStartsScanningOncePlaced) {
  checkout->StartPlacingMode();
  // While the counter is being placed, the new cart changes only the state to return to, SCANNING
  // in place of IDLE, and PLACING itself stays.
  checkout->StartCheckout(Cart({{kBeans, 1, 1.0f}}));
  EXPECT_EQ(checkout->CurrentState(), State::PLACING);
  EXPECT_EQ(checkout->StateBeforeMoving(), State::SCANNING);
  checkout->PlaceCheckout();
  EXPECT_EQ(checkout->CurrentState(), State::SCANNING);
  EXPECT_TRUE(checkout->BagShown());
}

// Customers are sent to any free checkout at random; a closed or moving one is never chosen.
TEST_F(CheckoutTest, AFreeCheckoutIsChosenAtRandom) {
  tw::GameObject* o = FurnitureGenerator::Instance()->SpawnFurniture(7, {1, 0, 3}, tw::Quat::Identity(), nullptr);
  ASSERT_NE(o, nullptr);
  Checkout* second = o->GetComponent<Checkout>();
  // Registering the spawned counter is what gives it a record, hence two records below.
  checkouts->AddCheckout(second);
  Step(2);
  EXPECT_EQ(SaveManager::Instance()->Progression.CheckoutDatas.size(), 2u);
  int picks[2] = {0, 0};
  // The comparison serves as the index: false counts for the first checkout, true for the second.
  for (int i = 0; i < 200; ++i) ++picks[checkouts->GetAvailableCheckout() == second];
  // An even choice gives each about 100 of 200 with a deviation of about 7, so a bound of 50
  // practically never fails by chance.
  EXPECT_GT(picks[0], 50);
  EXPECT_GT(picks[1], 50);
  // The same call closes the checkout here and opens it again after the loop, so the second is
  // free when the first one starts moving.
  second->CustomInteract();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(checkouts->GetAvailableCheckout(), checkout);
  second->CustomInteract();
  checkout->StartPlacingMode();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(checkouts->GetAvailableCheckout(), second);
  checkout->PlaceCheckout();
  // Removing the second checkout takes its record out of the save data, leaving the default one.
  checkouts->RemoveCheckout(second);
  EXPECT_EQ(SaveManager::Instance()->Progression.CheckoutDatas.size(), 1u);
}

TEST_F(CheckoutTest, TheBoxUpCallsLeaveNothingBehind) {
  checkout->StartCheckout(Cart({{kPasta, 2, 1.0f}}));
  Land();
  checkout->BoxUp();
  checkout->Despawn();
  checkouts->AddOrMoveCashier(nullptr);
  // The counter needs time to leave the world after the calls; the count below includes any that
  // is still active.
  Seconds(2);
  EXPECT_TRUE(SaveManager::Instance()->Progression.CheckoutDatas.empty());
  EXPECT_EQ(CheckoutsInWorld(), 0);
}

TEST_F(CheckoutTest, APlacedClosedCheckoutReloadsWhereItStoodClosed) {
  checkout->GetTransform().SetPositionAndRotation({2, 0, 6}, tw::Quat::Euler(0, 90, 0));
  // Placing stores the new position in the checkout's record, so it has to happen before the save.
  checkout->PlaceCheckout();
  checkout->CustomInteract();
  ASSERT_EQ(checkout->CurrentState(), State::CLOSED);
  ASSERT_TRUE(SaveManager::Instance()->Save());
  Reload();
  // Reloading replaces the scene's objects, so the fixture's pointers are fetched again before
  // use.
  FindCheckout();
  tw::Vec3 p = checkout->GetTransform().Position();
  EXPECT_NEAR(p.x, 2, 1e-3f);
  EXPECT_NEAR(p.z, 6, 1e-3f);
  tw::Vec3 f = checkout->GetTransform().Forward();
  // A yaw of 90 degrees turns the forward direction from +z to +x.
  EXPECT_NEAR(f.x, 1, 1e-3f) << "facing +x";
  EXPECT_EQ(checkout->CurrentState(), State::CLOSED);
  EXPECT_FALSE(checkout->IsOpen());
  EXPECT_TRUE(checkout->ClosedSignShown());
  // After loading, the checkout is again tied to the record in the list, so later changes to it
  // reach the next save.
  EXPECT_EQ(SaveManager::Instance()->Progression.CheckoutDatas.at(0), checkout->Data());
}

// Older and damaged records: no model named loads as the catalogue's checkout; an unknown model
// spawns nothing and stays in the save untouched.
TEST_F(CheckoutTest, RecordsWithoutOrWithAnUnknownModel) {
  auto& records = SaveManager::Instance()->Progression.CheckoutDatas;
  // -1 stands for a record that names no model.
  records.at(0)->FurnitureID = -1;
  auto unknown = std::make_shared<CheckoutData>();
  unknown->FurnitureID = 4242;
  unknown->Transform.Position = {1, 0, 4};
  records.push_back(unknown);
  ASSERT_TRUE(SaveManager::Instance()->Save());
  // Both messages come up during the reload, so they are announced to the log beforehand.
  m_Log.Expect("Couldn't find any FurnitureSO with id: 4242");
  m_Log.Expect("Can't spawn the checkout with furniture id: 4242");
  Reload();
  // This also asserts that exactly one checkout exists, which shows that the record with ID 4242
  // spawned nothing.
  FindCheckout();
  EXPECT_EQ(checkout->Data()->FurnitureID, 7);
  ASSERT_EQ(SaveManager::Instance()->Progression.CheckoutDatas.size(), 2u);
  // The unknown record keeps its ID and its place after the valid one, so loading does not drop or
  // rewrite it.
  EXPECT_EQ(SaveManager::Instance()->Progression.CheckoutDatas[1]->FurnitureID, 4242);
}

TEST_F(CheckoutTest, TheDaysEndClearsTheCounterAndKeepsItsState) {
  checkout->StartCheckout(Cart({{kPasta, 2, 1.0f}, {kBeans, 1, 2.0f}}));
  std::vector<Product*> units = Land();
  // One scan out of three leaves two units on the belt and an open bill for the day's end to
  // clear.
  units[0]->Scan();
  ASSERT_EQ(checkout->CurrentState(), State::SCANNING);
  // The event is raised directly, which runs its listeners without playing through a day.
  DayCycleManager::Instance()->OnDayFinished.Invoke();
  EXPECT_TRUE(belt->Products().empty());
  EXPECT_TRUE(checkout->Customers().empty());
  EXPECT_TRUE(checkout->Screen()->Items().empty());
  EXPECT_FLOAT_EQ(checkout->TotalPrice(), 0);
  EXPECT_TRUE(checkouts->AwaitingCustomers().empty());
  EXPECT_EQ(checkout->CurrentState(), State::SCANNING) << "the state stays";
  // Cells carry their own occupied flag apart from the belt's product list, so an empty list alone
  // does not prove that the cells were freed.
  for (int x = 0; x < belt->m_LineSize.x; ++x)
    for (int y = 0; y < belt->m_LineSize.y; ++y) EXPECT_FALSE(belt->Cell(x, y)->Occupied);
}

TEST_F(CheckoutTest, TheStateReportListsTheCheckouts) {
  // Two pastas with one scanned give distinct values to report: one unit left on the belt and a
  // total of 1.0.
  checkout->StartCheckout(Cart({{kPasta, 2, 1.0f}}));
  Land()[0]->Scan();
  nlohmann::ordered_json state = tw::CommandRegistry::Get().State();
  const auto& c = state.at("checkouts");
  ASSERT_EQ(c.at("checkouts").size(), 1u);
  EXPECT_EQ(c["checkouts"][0]["state"], "SCANNING");
  EXPECT_EQ(c["checkouts"][0]["open"], true);
  EXPECT_EQ(c["checkouts"][0]["queue"], 0);
  EXPECT_EQ(c["checkouts"][0]["belt"], 1);
  EXPECT_EQ(c["checkouts"][0]["total"], 1.0);
  EXPECT_EQ(c["awaiting"], 0);
}

}  // namespace
}  // namespace tillwick::test
