#pragma once
// "Main Scene" as the game builds it, at a fixed step of 1/60 s, loaded from a save written into a
// scratch data folder (the tutorial done): for play tests of bank loans, their repayments, late
// fees and the Bank window. A test may swap the catalogue's first credit for the round figures of
// a loan of 1000 at 0.01 a day, open from store level 1. A warning or error in the log fails the
// test unless it said so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/GameStart.h"
#include "game/core/Extensions.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"
#include "game/days/AutoPaidBillsCanvas.h"
#include "game/days/BankManager.h"
#include "game/days/DailyStatisticsScreen.h"
#include "game/days/DayCycleManager.h"
#include "game/days/LoanItem.h"
#include "game/days/LoanPaymentsTab.h"
#include "game/days/LoanRepaymentItem.h"
#include "game/days/LoansTab.h"
#include "game/growth/StoreLevelManager.h"
#include "tests/support/LogWatch.h"

namespace tillwick::testing {

namespace fs = std::filesystem;

class LoansScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr const char* kBank = "Desktop/ShopPanel/ShopSubPanel/Office/Windows/Bank";

  struct Transition {
    float Amount;
    MoneyManager::TransitionType Type;
  };

  void SetUp() override {
    // A parametrized test's name holds a slash ("Name/0"): one folder, not a parent left behind.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    m_Dir = fs::temp_directory_path() / ("tw_loans_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    GameStartOptions options;
    options.ContentDir = TW_CONTENT_DIR;
    options.DataDir = m_Dir.string();
    std::string error;
    ASSERT_TRUE(StartGame(m_Engine, options, error)) << error;
    m_Catalogue = IDManager::DefaultCatalogue();
  }
  void TearDown() override {
    m_Log.Check();
    IDManager::SetDefaultCatalogue(m_Catalogue);
    tw::Time::SetTimeScale(1);
    if (tw::Input* input = tw::Input::Current()) input->SetTouchMode(false);
    SaveManager::SetDataFolder("");
    fs::remove_all(m_Dir);
  }

  // Credit 1 becomes a loan of 1000 at 0.01 a day, open from level 1; the rest of the catalogue
  // stays. Call before Load.
  void UseRoundCredit() {
    auto catalogue = std::make_shared<Catalogue>(*m_Catalogue);
    for (auto& credit : catalogue->BankCredits)
      if (credit->ID == 1) {
        auto round = std::make_shared<BankCreditSO>(*credit);
        round->CreditName = "Round Credit";
        round->Amount = 1000;
        round->DailyInterestPercent = 0.01f;
        round->RequiredPlayerLevel = 1;
        credit = round;
      }
    IDManager::SetDefaultCatalogue(catalogue);
  }

  // A save of `day` with the tutorial done, more progression fields and the expenses container
  // merged in, then the scene loaded from it.
  void Load(int day, const nlohmann::json& progression = nlohmann::json::object(),
            const nlohmann::json& expenses = nlohmann::json::object()) {
    nlohmann::json p = {{"CurrentDay", day}};
    p.update(progression);
    nlohmann::json document = {{"Progression", p}, {"Onboarding", {{"Step", 18}, {"LightsTutorial", true}}}};
    if (!expenses.empty()) document["Expenses"] = expenses;
    for (auto& f : fs::directory_iterator(m_Dir)) fs::remove_all(f.path());  // saves of an earlier load
    std::ofstream(m_Dir / "01-01-2026-08-00-00.es3") << document.dump();
    fs::last_write_time(m_Dir / "01-01-2026-08-00-00.es3", fs::file_time_type::clock::now() - std::chrono::hours(24));
    LoadScene();
  }
  // The scene again from the newest save, as starting the game does.
  void LoadScene() {
    ASSERT_TRUE(m_Engine.LoadScene("Main Scene"));
    Step(2);
    ASSERT_NE(Bank(), nullptr);
    Transitions.clear();
    MoneyManager::Instance()->onMoneyTransition.Add(this, [this](float amount, MoneyManager::TransitionType type) {
      Transitions.push_back({amount, type});
    });
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) m_Engine.Step(kDt);
  }
  void Seconds(float s) { Step(int(s / kDt + 0.5f)); }

  BankManager* Bank() const { return BankManager::Instance(); }
  DayCycleManager* Day() const { return DayCycleManager::Instance(); }
  MoneyManager* Money() const { return MoneyManager::Instance(); }
  template <class T>
  T* Find() {
    return m_Engine.GetScene().FindObjectOfType<T>();
  }
  LoansTab* Loans() { return Find<LoansTab>(); }
  LoanPaymentsTab* Payments() { return Find<LoanPaymentsTab>(); }
  LoanItem* Item(int id) { return Loans() ? Loans()->ItemOf(id) : nullptr; }
  LoanRecord Loan(int id) const { return Bank()->LoanOf(id); }
  const std::vector<PaymentRecord>& Repayments() const { return Bank()->LoanRepayments(); }

  // The day's end, then the next morning through the statement's Start Next Day.
  void FinishDay() {
    Day()->FinishTheDay();
    Step(2);
  }
  void NextDay() {
    if (Day()->DayFinished()) {
      ASSERT_NE(DailyStatisticsScreen::Instance(), nullptr);
      ASSERT_TRUE(DailyStatisticsScreen::Instance()->IsOpen());
      DailyStatisticsScreen::Instance()->StartNextDay();
    }
    Step(2);
    ASSERT_FALSE(Day()->DayFinished());
  }
  void FinishAndStartNextDay() {
    FinishDay();
    NextDay();
  }

  // The desktop shown (the O key), the Office panel and the Bank window, then a tab by its
  // header: what a player taps.
  void OpenBank(const std::string& tab = "Loans") {
    tw::Input* input = tw::Input::Current();
    input->QueueKey(tw::KeyCode::O, true);
    Step();
    input->QueueKey(tw::KeyCode::O, false);
    Seconds(0.5f);
    ASSERT_TRUE(Click("Desktop/ShopPanel/SideBar/OfficeButton"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("Desktop/ShopPanel/ShopSubPanel/Office/Apps/Bank"));
    Seconds(0.3f);
    ASSERT_TRUE(Click(std::string(kBank) + "/Tabs/TabBar/" + tab));
  }
  bool Click(const std::string& path) {
    tw::UIElement* e = tw::UICanvas::Current()->Find(path);
    return e && Click(e);
  }
  bool Click(tw::UIElement* e) {
    bool queued = e && tw::UICanvas::Current()->Click(e);
    Step(3);  // down, up (the click), and the frame that follows it
    return queued;
  }
  static std::string Plain(const tw::UIText* text) { return text ? text->PlainText() : "(no text)"; }
  static tw::Color Hex(const std::string& text) {
    tw::Color c;
    EXPECT_TRUE(tw::Color::FromHex(text, c)) << text;
    return c;
  }

  std::vector<Transition> TransitionsOf(MoneyManager::TransitionType type) const {
    std::vector<Transition> out;
    for (const Transition& t : Transitions)
      if (t.Type == type) out.push_back(t);
    return out;
  }
  static nlohmann::json Repayment(int date, float amount, float fee = 0) {
    return {{"Date", date}, {"Amount", amount}, {"PaymentType", 2}, {"LatePaymentFee", fee}};
  }
  static nlohmann::json Taken(int id, int term, int remaining) {
    return {{"LoanID", id}, {"TermLength", term}, {"RemainingPayments", remaining}, {"Taken", true}};
  }
  static nlohmann::json Offers() {
    nlohmann::json list = nlohmann::json::array();
    for (int id = 1; id <= 5; ++id) list.push_back({{"LoanID", id}});
    return list;
  }

  tw::test::LogWatch m_Log;  // before the engine: it watches the whole life of the scene
  fs::path m_Dir;
  tw::Engine m_Engine;
  std::shared_ptr<const Catalogue> m_Catalogue;
  std::vector<Transition> Transitions;
};

}  // namespace tillwick::testing
