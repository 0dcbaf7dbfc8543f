// The ledger's invariant: the balance is what it started from plus every booked transition, over
// thousands of bookings of cents, across loads and new games; a change made behind the ledger's
// back is caught (and stops a debug build at the next booking).
#include <gtest/gtest.h>

#include <random>

#include "engine/runtime/Engine.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"
#include "game/StartOrder.h"
#include "tests/game/core/LedgerCheck.h"
#include "tests/game/core/SaveFolderFixture.h"

using namespace tillwick;
using tillwick::testing::LedgerBalanced;
using Type = MoneyManager::TransitionType;

class LedgerInvariant : public tillwick::testing::SaveFolder {
 protected:
  void SetUp() override {
    SaveFolder::SetUp();
    RegisterStartOrder();
  }
  void Build() {
    auto* o = m_Engine.GetScene().CreateObject("Managers");
    m_Save = o->AddComponent<SaveManager>();
    m_Money = o->AddComponent<MoneyManager>();
    m_Engine.Step(1.0f / 60);
  }
  // A day's worth of sales and costs in cents.
  void PlayADay(std::mt19937& random) {
    std::uniform_int_distribution<int> cents(-15000, 25000);
    for (int i = 0; i < 2000; ++i) m_Money->MoneyTransition(float(cents(random)) / 100.0f, Type::CHECKOUT_INCOME);
  }

  tw::Engine m_Engine;
  SaveManager* m_Save = nullptr;
  MoneyManager* m_Money = nullptr;
};

TEST_F(LedgerInvariant, HoldsOverDaysOfBookingsAcrossALoadAndANewGame) {
  WriteFile("old.es3", R"({"Progression": {"Money": 2500.25}})", 10);
  Build();
  std::mt19937 random(3);
  PlayADay(random);
  EXPECT_TRUE(LedgerBalanced());
  m_Money->MoneyTransition(-1e9f, Type::BILLS);  // refused, so not booked
  EXPECT_TRUE(LedgerBalanced());

  m_Save->Save();
  SaveManager reloaded;
  reloaded.Load();
  EXPECT_EQ(reloaded.Progression.Money, m_Save->Progression.Money);
  m_Save->Clear();
  EXPECT_TRUE(LedgerBalanced());
  PlayADay(random);
  m_Money->SetMoney(5);
  m_Money->MoneyTransition(2.5f, Type::FURNITURE_SALE);
  EXPECT_TRUE(LedgerBalanced());
}

TEST_F(LedgerInvariant, AChangeBehindTheLedgersBackIsCaught) {
  Build();
  m_Money->MoneyTransition(10, Type::CHECKOUT_INCOME);
  m_Save->Progression.Money += 0.01f;  // what a feature must never do
  ::testing::AssertionResult result = LedgerBalanced();
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("the balance 1010.01 is not the start balance 1000.00 plus the 1 "
                                                "bookings since (10.00)"),
            std::string::npos)
      << result.message();
  EXPECT_DEBUG_DEATH(m_Money->MoneyTransition(5, Type::CHECKOUT_INCOME), "changed outside the money ledger");
}
