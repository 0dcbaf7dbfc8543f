#pragma once
// "Main Scene" as the game builds it, at a fixed step of 1/60 s, loaded from a save written into a
// scratch data folder (the tutorial done), with rent 45, three days to pay and 0.015 a second per
// lit lamp unless a test says otherwise: for play tests of rent, electricity bills and the
// morning's automatic payments. A warning or error in the log fails the test unless it said so.
#include <gtest/gtest.h>
#include <unistd.h>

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
#include "engine/ui/UICanvas.h"
#include "game/GameStart.h"
#include "game/computer/ComputerInteraction.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"
#include "game/days/AutoPaidBillsCanvas.h"
#include "game/days/BillItem.h"
#include "game/days/BillsTab.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/days/DailyStatisticsScreen.h"
#include "game/days/DayCycleManager.h"
#include "game/days/ExpensesManager.h"
#include "game/days/StoreLightManager.h"
#include "game/days/StoreStatus.h"
#include "game/player/FirstPersonController.h"
#include "tests/support/LogWatch.h"

namespace tillwick::testing {

namespace fs = std::filesystem;

class BillsScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr float kLampRate = 0.015f;
  static constexpr int kLamps = 14;  // under CeilingLights
  static constexpr const char* kBillsWindow = "Desktop/ShopPanel/ShopSubPanel/Office/Windows/Bills";

  struct Transition {
    float Amount;
    MoneyManager::TransitionType Type;
  };

  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("tw_bills_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    GameStartOptions options;
    options.ContentDir = TW_CONTENT_DIR;
    options.DataDir = m_Dir.string();
    std::string error;
    ASSERT_TRUE(StartGame(m_Engine, options, error)) << error;
  }
  void TearDown() override {
    m_Log.Check();
    tw::Time::SetTimeScale(1);
    SaveManager::SetDataFolder("");
    fs::remove_all(m_Dir);
  }

  // A save of `day` with the tutorial done, more progression fields and the expenses container
  // merged in, then the scene loaded from it.
  void Load(int day, const nlohmann::json& progression = nlohmann::json::object(),
            const nlohmann::json& expenses = nlohmann::json::object()) {
    nlohmann::json p = {{"CurrentDay", day}};
    if (!progression.is_null()) p.update(progression);
    nlohmann::json document = {{"Progression", p}, {"Onboarding", {{"Step", 18}, {"LightsTutorial", true}}}};
    if (!expenses.is_null() && !expenses.empty()) document["Expenses"] = expenses;
    std::ofstream(m_Dir / "01-01-2026-08-00-00.es3") << document.dump();
    fs::last_write_time(m_Dir / "01-01-2026-08-00-00.es3", fs::file_time_type::clock::now() - std::chrono::hours(24));
    LoadScene();
  }
  void LoadScene() {
    ASSERT_TRUE(m_Engine.LoadScene("Main Scene"));
    Step(2);
    ASSERT_NE(Expenses(), nullptr);
    UseSettings(kLampRate, 45, 3);
    MoneyManager::Instance()->onMoneyTransition.Add(this, [this](float amount, MoneyManager::TransitionType type) {
      Transitions.push_back({amount, type});
    });
  }
  void UseSettings(float lampRate, float rent, int dueDays) {
    auto settings = std::make_shared<ExpensesSO>(*IDManager::Instance()->GetCatalogue()->Expenses);
    settings->IndoorLightExpensePerSecond = lampRate;
    settings->DefaultDailyRent = rent;
    settings->BillPaymentDueDate = dueDays;
    Expenses()->SetExpensesSettings(settings);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) m_Engine.Step(kDt);
  }
  void Seconds(float s) { Step(int(s / kDt + 0.5f)); }

  ExpensesManager* Expenses() const { return ExpensesManager::Instance(); }
  DayCycleManager* Day() const { return DayCycleManager::Instance(); }
  MoneyManager* Money() const { return MoneyManager::Instance(); }
  template <class T>
  T* Find() {
    return m_Engine.GetScene().FindObjectOfType<T>();
  }
  BillsTab* Tab() { return Find<BillsTab>(); }
  AutoPaidBillsCanvas* Popup() { return Find<AutoPaidBillsCanvas>(); }

  void OpenStore() { StoreStatus::Instance()->SetIsOpen(true); }
  void Lights(bool on) { StoreLightManager::Instance()->SwitchLights(on); }
  // The day's end, then the next morning (pressing the statement's continue when it shows).
  void FinishDay() {
    Day()->FinishTheDay();
    Step(2);
  }
  void NextDay() {
    if (Day()->DayFinished()) {
      ASSERT_NE(DailyStatisticsScreen::Instance(), nullptr);
      ASSERT_TRUE(DailyStatisticsScreen::Instance()->IsOpen());
      DailyStatisticsScreen::Instance()->StartNextDay();  // its Start Next Day button
    }
    Step(2);
    ASSERT_FALSE(Day()->DayFinished());
  }
  void FinishAndStartNextDay() {
    FinishDay();
    NextDay();
  }

  // Sits at the computer through the player's use key and opens the Office panel's Bills app by
  // clicking its buttons, as a player does.
  void OpenBillsApp() {
    auto* player = m_Engine.GetScene().FindObjectOfType<FirstPersonController>();
    ASSERT_NE(player, nullptr);
    tw::Input* input = tw::Input::Current();
    player->GetGameObject()->GetTransform().SetPositionAndRotation({-6.6f, 0, 3.2f}, tw::Quat::Euler(0, -90, 0));
    Step(10);
    input->QueueAxis("Mouse Y", -270);  // pixels: 27 degrees down at the default sensitivity
    Step(1);
    input->QueueAxis("Mouse Y", 0);
    Step(2);
    input->QueueKey(tw::KeyCode::E, true);
    Step(1);
    input->QueueKey(tw::KeyCode::E, false);
    Step(1);
    ASSERT_TRUE(ComputerInteraction::Instance()->Enable()) << "the player did not sit down at the computer";
    Seconds(0.5f);  // the desktop comes up
    ASSERT_TRUE(Click("Desktop/ShopPanel/SideBar/OfficeButton"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("Desktop/ShopPanel/ShopSubPanel/Office/Apps/Bills"));
    Seconds(0.5f);
    ASSERT_TRUE(tw::UICanvas::Current()->Find(kBillsWindow)->ActiveInHierarchy());
  }
  // A tap on a UI element through the pointer; false when it cannot be tapped.
  bool Click(const std::string& path) {
    tw::UIElement* e = tw::UICanvas::Current()->Find(path);
    if (!e || !tw::UICanvas::Current()->Click(e)) return false;
    Step(3);
    return true;
  }
  bool Click(tw::UIElement* e) {
    if (!e || !tw::UICanvas::Current()->Click(e)) return false;
    Step(3);
    return true;
  }

  static PaymentRecord Record(PlayerPaymentType type, int date, float amount) {
    auto r = std::make_shared<PlayerPaymentData>();
    r->PaymentType = type;
    r->Date = date;
    r->Amount = amount;
    return r;
  }
  static nlohmann::json RecordJson(int type, int date, float amount) {
    return {{"Date", date}, {"Amount", amount}, {"PaymentType", type}, {"LatePaymentFee", 0}};
  }
  std::vector<Transition> TransitionsOf(MoneyManager::TransitionType type) const {
    std::vector<Transition> out;
    for (const Transition& t : Transitions)
      if (t.Type == type) out.push_back(t);
    return out;
  }

  tw::test::LogWatch m_Log;  // before the engine: it watches the whole life of the scene
  fs::path m_Dir;
  tw::Engine m_Engine;
  std::vector<Transition> Transitions;
};

}  // namespace tillwick::testing
