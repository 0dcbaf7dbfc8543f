// Seating a cashier at the store's checkout: the state it gives, what closing, reopening,
// moving and packing do with it, and how the manager picks a checkout for staff.
#include "game/checkout/AutomatedCheckout.h"
#include "game/checkout/Cashier.h"
#include "game/core/SaveManager.h"
#include "tests/game/checkout/CheckoutFixture.h"

namespace tillwick::test {
namespace {

using State = Checkout::State;

class CashierLinkTest : public CheckoutSceneTest {
 protected:
  Cashier* TestCashier(int id) {
    tw::GameObject* o = GetScene().CreateObject("TestCashier");
    Cashier* c = o->AddComponent<Cashier>();
    c->CashierID = id;
    return c;
  }
};

TEST_F(CashierLinkTest, ASeatedCashierRunsTheCheckoutAndLeavesItIdle) {
  Cashier* cashier = TestCashier(5);
  EXPECT_TRUE(checkouts->HasAvailableCashierSlot(1));
  EXPECT_FALSE(checkouts->HasAvailableCashierSlot(2));
  EXPECT_EQ(checkouts->GetAvailableCheckoutForEmployee(), checkout);
  checkouts->AddOrMoveCashier(cashier);
  EXPECT_EQ(checkout->CurrentState(), State::CASHIER);
  EXPECT_TRUE(checkout->HasCashier());
  EXPECT_EQ(checkout->CashierID(), 5);
  EXPECT_EQ(checkouts->GetAvailableCheckoutForEmployee(), nullptr);
  // It stands at its point behind the counter; the player cannot take the counter from it.
  tw::Vec3 point = checkout->m_AutomatedCheckout->GetTransform().Position();
  EXPECT_LT((cashier->GetTransform().Position() - point).Length(), 1e-4f);
  EXPECT_FALSE(checkout->InstantInteract());
  // A cart handed in goes to the cashier's scanning, the state stays.
  checkout->StartCheckout(Cart({{3, 1, 1.0f}}));
  EXPECT_EQ(checkout->CurrentState(), State::CASHIER);
  EXPECT_EQ(checkout->m_AutomatedCheckout->ScanRuns(), 1);
  Land()[0]->Scan();
  EXPECT_EQ(checkout->CurrentState(), State::CASHIER);
  EXPECT_TRUE(checkout->m_AutomatedCheckout->PaymentRequested());

  checkouts->RemoveCashier(cashier);
  EXPECT_FALSE(checkout->HasCashier());
  EXPECT_EQ(checkout->CashierID(), -1);
  EXPECT_EQ(checkout->CurrentState(), State::IDLE);
}

// Seated at a closed checkout it waits: reopening hands the counter to it.
TEST_F(CashierLinkTest, ACashierSeatedWhileClosedTakesOverOnReopening) {
  checkout->CustomInteract();
  ASSERT_EQ(checkout->CurrentState(), State::CLOSED);
  EXPECT_EQ(checkouts->GetAvailableCheckoutForEmployee(), checkout) << "a closed checkout qualifies";
  checkouts->AddOrMoveCashier(TestCashier(3));
  EXPECT_EQ(checkout->CurrentState(), State::CLOSED);
  EXPECT_EQ(checkout->StateBeforeMoving(), State::CASHIER);
  checkout->CustomInteract();
  EXPECT_EQ(checkout->CurrentState(), State::CASHIER);
  EXPECT_FALSE(checkout->ClosedSignShown());
}

TEST_F(CashierLinkTest, MovingKeepsTheCashierAndPackingLetsItGo) {
  Cashier* cashier = TestCashier(8);
  checkouts->AddOrMoveCashier(cashier);
  checkout->StartPlacingMode();
  EXPECT_EQ(checkout->CurrentState(), State::PLACING);
  EXPECT_FALSE(cashier->GetGameObject()->ActiveSelf()) << "hidden while the counter moves";
  EXPECT_EQ(checkouts->GetAvailableCheckoutForEmployee(), nullptr);
  checkout->GetTransform().SetPosition({1, 0, 3});
  checkout->PlaceCheckout();
  EXPECT_EQ(checkout->CurrentState(), State::CASHIER);
  EXPECT_TRUE(cashier->GetGameObject()->ActiveSelf());
  tw::Vec3 point = checkout->m_AutomatedCheckout->GetTransform().Position();
  EXPECT_LT((cashier->GetTransform().Position() - point).Length(), 1e-4f);
  EXPECT_LT((checkout->Data()->Transform.Position - tw::Vec3{1, 0, 3}).Length(), 1e-4f);
  checkout->BoxUp();
  EXPECT_FALSE(checkout->HasCashier());
  EXPECT_EQ(checkout->CurrentState(), State::IDLE);
}

// With nowhere to sit, the manager sends a given cashier back rather than seating it twice.
TEST_F(CashierLinkTest, ASecondCashierFindsNoSeat) {
  checkouts->AddOrMoveCashier(TestCashier(1));
  Cashier* second = TestCashier(2);
  EXPECT_EQ(checkouts->GetAvailableCheckoutForEmployee(), nullptr);
  checkouts->AddOrMoveCashier(second);
  EXPECT_EQ(checkout->CashierID(), 1);
  EXPECT_FALSE(second->GetGameObject()->ActiveSelf()) << "sent back";
  // Asking for none with nobody hired changes nothing.
  checkout->RemoveCashier();
  checkouts->AddOrMoveCashier(nullptr);
  EXPECT_FALSE(checkout->HasCashier());
}

TEST_F(CashierLinkTest, ACompletedCheckoutIsCountedAndAnnounced) {
  int heard = 0;
  checkouts->onCheckoutCompleted.Add(this, [&] { ++heard; });
  int before = SaveManager::Instance()->Progression.CompletedCheckoutCount;
  checkouts->CheckoutCompleted();
  EXPECT_EQ(SaveManager::Instance()->Progression.CompletedCheckoutCount, before + 1);
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace tillwick::test
