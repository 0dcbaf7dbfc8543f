// The checkout's queue with real customers: closing sends everyone queued to look for another
// checkout, and reopening lets the waiting ones in, in the order they came.
#include "engine/navigation/NavigationWorld.h"
#include "game/checkout/AutomatedCheckout.h"
#include "game/checkout/Cashier.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreStatus.h"
#include "tests/game/checkout/CheckoutFixture.h"

namespace tillwick::test {
namespace {

class QueueTest : public CheckoutSceneTest {
 protected:
  void SetUp() override {
    CheckoutSceneTest::SetUp();
    SettleNavigation();
    StoreStatus::Instance()->SetIsOpen(true);
    CustomerManager::Instance()->SetCanSpawnCustomer(false);
  }
  Customer* Send() {
    return CustomerManager::Instance()->SpawnCustomer(Object("Spots", "StreetSpawn_1")->GetTransform().Position());
  }
};

TEST_F(QueueTest, ClosingSendsTheQueueAwayAndReopeningCallsTheWaitingInOrder) {
  std::vector<Customer*> three;
  for (int i = 0; i < 3; ++i) {
    Customer* c = Send();
    ASSERT_NE(c, nullptr);
    checkout->Subscribe(c);
    three.push_back(c);
  }
  Step(2);
  ASSERT_EQ(checkout->Customers(), three);
  EXPECT_FALSE(checkout->Full());
  checkout->CustomInteract();
  Step(2);
  EXPECT_EQ(checkout->CurrentState(), Checkout::State::CLOSED);
  EXPECT_TRUE(checkout->Customers().empty());
  EXPECT_EQ(checkouts->AwaitingCustomers(), three) << "all three look for another checkout";
  checkout->CustomInteract();
  EXPECT_EQ(checkout->CurrentState(), Checkout::State::IDLE);
  EXPECT_EQ(checkout->Customers(), three) << "called back in the order they came";
  EXPECT_TRUE(checkouts->AwaitingCustomers().empty());
  // Leaving the queue moves everyone up; a stranger leaving it is a warning.
  checkout->Unsubscribe(three[0]);
  EXPECT_EQ(checkout->Customers(), (std::vector<Customer*>{three[1], three[2]}));
  m_Log.Expect("Tried to remove the customer from a list that doesn't contain it");
  checkout->Unsubscribe(three[0]);
}

// The day's end with a queue, a cart on the belt and a customer waiting: the counter is left
// clean, nobody is remembered, and the next customer gets the checkout.
TEST_F(QueueTest, TheDaysEndLeavesNobodyQueuedOrWaiting) {
  Customer* head = Send();
  Customer* second = Send();
  Customer* waiting = Send();
  checkout->Subscribe(head);
  checkout->Subscribe(second);
  checkouts->AddAwaitingCustomer(waiting);
  checkout->StartCheckout(Cart({{2, 2, 1.0f}}));
  Land();
  belt->Products()[0]->Scan();
  DayCycleManager::Instance()->OnDayFinished.Invoke();
  EXPECT_TRUE(checkout->Customers().empty());
  EXPECT_TRUE(checkouts->AwaitingCustomers().empty());
  EXPECT_TRUE(belt->Products().empty());
  EXPECT_TRUE(checkout->Screen()->Items().empty());
  EXPECT_FLOAT_EQ(checkout->TotalPrice(), 0);
  EXPECT_FALSE(checkout->RegisterOpen());
  EXPECT_EQ(checkouts->GetAvailableCheckout(), checkout) << "the next day's first customer gets it";
}

// A cashier seated while the head of the queue is still walking up takes that customer's cart
// when it is handed in: one cart on the belt, scanned once.
TEST_F(QueueTest, ACashierSeatedWhileTheHeadWalksUpTakesItsCartOnce) {
  Customer* head = Send();
  ASSERT_NE(head, nullptr);
  head->SetShoppingCart(Cart({{2, 2, 1.0f}, {3, 1, 1.0f}}));
  checkout->Subscribe(head);
  Step(2);
  ASSERT_FALSE(head->InCheckout()) << "still on its way";
  Cashier* cashier = GetScene().CreateObject("TestCashier")->AddComponent<Cashier>();
  cashier->CashierID = 4;
  checkouts->AddOrMoveCashier(cashier);
  ASSERT_EQ(checkout->CurrentState(), Checkout::State::CASHIER);
  bool handed = false;
  for (int i = 0; i < int(60 / kDt) && !handed; ++i) {
    Step(1);
    handed = head->InCheckout();
  }
  ASSERT_TRUE(handed) << "the head reached its place and handed its cart in";
  Land();
  EXPECT_EQ(belt->Products().size(), 3u) << "one cart on the belt";
  EXPECT_EQ(checkout->m_AutomatedCheckout->ScanRuns(), 1) << "scanned once";
  EXPECT_EQ(checkout->CurrentState(), Checkout::State::CASHIER);
  Seconds(2);
  EXPECT_EQ(belt->Products().size(), 3u) << "nothing handed in again";
  EXPECT_EQ(checkout->m_AutomatedCheckout->ScanRuns(), 1);
}

}  // namespace
}  // namespace tillwick::test
