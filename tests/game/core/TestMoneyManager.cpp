/*
 * Tests the money ledger together with the save it writes to. A booking through MoneyTransition
 * changes the balance held in the SaveManager's progression and then raises onMoneyTransition. The
 * fixture notes those events in m_Seen, so a test can check the balance and the notification
 * separately. The engine is not stepped here: the calls take effect at once.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "game/core/AppServices.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"
#include "game/StartOrder.h"

using namespace tillwick;
using Type = MoneyManager::TransitionType;

namespace {

class Ledger : public ::testing::Test {
 protected:
  // The data folder is set before the SaveManager exists, which keeps real saves out of the test.
  // The listener is registered under the fixture's address.
  void SetUp() override {
    SaveManager::SetDataFolder((std::filesystem::temp_directory_path() / "tw_ledger_empty_folder").string());
    RegisterStartOrder();
    auto* o = m_Engine.GetScene().CreateObject("Managers");
    m_Save = o->AddComponent<SaveManager>();
    m_Money = o->AddComponent<MoneyManager>();
    m_Money->onMoneyTransition.Add(this, [this](float a, Type t) { m_Seen.push_back({a, t}); });
  }
  void TearDown() override { SaveManager::SetDataFolder(""); }

  tw::Engine m_Engine;
  SaveManager* m_Save = nullptr;
  MoneyManager* m_Money = nullptr;
  std::vector<std::pair<float, Type>> m_Seen;
};

}  // namespace

// A new game starts with 1000. HasMoney accepts an exact match: 12 covers 12 but not 12.01.
TEST_F(Ledger, BalanceLivesInTheProgressionContainer) {
  EXPECT_EQ(MoneyManager::Instance(), m_Money);
  EXPECT_FLOAT_EQ(m_Money->Money(), 1000.0f);
  m_Money->SetMoney(12);
  EXPECT_FLOAT_EQ(m_Save->Progression.Money, 12.0f);
  EXPECT_TRUE(m_Seen.empty());  // setting directly raises nothing
  EXPECT_TRUE(m_Money->HasMoney(12));
  EXPECT_FALSE(m_Money->HasMoney(12.01f));
}

// The balance is compared with the signed amount, not with the size of the cost. So a cost can
// take the balance below zero, and a refused booking raises no event.
TEST_F(Ledger, SignedRefusalRule) {
  m_Money->SetMoney(10);
  m_Money->MoneyTransition(-20, Type::BILLS);  // applied: 10 is not below -20
  EXPECT_FLOAT_EQ(m_Money->Money(), -10.0f);
  ASSERT_EQ(m_Seen.size(), 1u);
  EXPECT_EQ(m_Seen[0], std::make_pair(-20.0f, Type::BILLS));

  m_Money->SetMoney(-30);
  m_Money->MoneyTransition(-20, Type::BILLS);  // refused: -30 is below -20
  EXPECT_FLOAT_EQ(m_Money->Money(), -30.0f);
  m_Money->MoneyTransition(0, Type::RENT);
  EXPECT_EQ(m_Seen.size(), 1u);

  // Raises the event under the given type but leaves the balance alone.
  m_Money->RecordMoneyTransitionAs(7, Type::STAFF);
  EXPECT_FLOAT_EQ(m_Money->Money(), -30.0f);
  EXPECT_EQ(m_Seen.back(), std::make_pair(7.0f, Type::STAFF));
}

// The balance is written before the event is raised, so a handler reads 1025, not 1000.
TEST_F(Ledger, HandlersSeeTheNewBalance) {
  float seen = 0;
  m_Money->onMoneyTransition.Add(&seen, [&](float, Type) { seen = m_Money->Money(); });
  m_Money->MoneyTransition(25, Type::CHECKOUT_INCOME);
  EXPECT_FLOAT_EQ(seen, 1025.0f);
}

// Each request credits 100, so two bring 1000 to 1200, even though the first service throws. The
// failing service logs nothing, so the logged request comes from the second call, made after
// Set(nullptr).
TEST_F(Ledger, VideoRewardIsCreditedWhateverTheServicesSay) {
  struct Failing : LoggingAppServices {
    void ShowRewardedVideo(std::function<void(bool)>) override { throw std::runtime_error("no network"); }
  };
  AppServices::Set(std::make_unique<Failing>());
  tw::LogCapture log;
  m_Money->WatchVideoToGetCoins();
  AppServices::Set(nullptr);
  m_Money->WatchVideoToGetCoins();
  EXPECT_FLOAT_EQ(m_Money->Money(), 1200.0f);
  ASSERT_EQ(m_Seen.size(), 2u);
  EXPECT_EQ(m_Seen[1], std::make_pair(100.0f, Type::CHECKOUT_INCOME));
  EXPECT_TRUE(log.Contains("rewarded video requested"));
}

// Its listeners go with it: nobody has to remove itself on onDisabled.
TEST_F(Ledger, DisablingRaisesOnDisabledThenDropsEveryListener) {
  // The fixture's own listener on onMoneyTransition is dropped too, which is what the check below
  // sees.
  int disabled = 0;
  m_Money->onDisabled.Add(&disabled, [&] { ++disabled; });
  m_Money->SetEnabled(false);
  EXPECT_EQ(disabled, 1);
  EXPECT_FALSE(m_Money->onMoneyTransition.HasSubscribers());
  EXPECT_FALSE(m_Money->onDisabled.HasSubscribers());
}
