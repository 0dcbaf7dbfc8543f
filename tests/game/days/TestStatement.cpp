// The day's statement played in the store scene from saves at closing time: the figures and their
// colours, bankruptcy, the one save of the day's end, the next day from the button, and the
// history of finished days.
#include <cmath>

#include "engine/console/Console.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pause.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "game/core/Extensions.h"
#include "game/core/MoneyManager.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/days/DailyStatisticsScreen.h"
#include "game/days/DailyStatisticsScreenAnimation.h"
#include "game/days/FinanceHistory.h"
#include "game/days/NextDayInteraction.h"
#include "game/days/StoreStatus.h"
#include "game/days/FinanceHistoryChart.h"
#include "game/growth/StoreLevelManager.h"
#include "tests/game/core/LedgerCheck.h"
#include "tests/game/days/StatementFixture.h"

using namespace tillwick;
using tillwick::testing::StatementScene;
using Line = DailyStatisticsScreen::Line;
using Type = MoneyManager::TransitionType;

namespace {

constexpr const char* kCard = "DailyStatistics/Screen/Card";
constexpr const char* kNextDay = "DailyStatistics/Screen/Card/StartNextDay";
constexpr const char* kNewGame = "DailyStatistics/Screen/Card/StartNewGame";

class Statement : public StatementScene {
 protected:
  DailyStatisticsScreen* Screen() const { return DailyStatisticsScreen::Instance(); }
  std::string LineOf(Line line) const { return Screen()->LineText(line)->Text; }
  // A money line as the statement writes it: its colour tag, then the money text at the line's size.
  std::string Money(const std::string& tag, Line line, float value) const {
    return tag + Extensions::ToMoneyText(value, Screen()->LineText(line)->FontSize);
  }
  const std::string& Positive() const { return Screen()->PositiveColorCode(); }
  const std::string& Neutral() const { return Screen()->NeutralColorCode(); }
  const std::string& Negative() const { return Screen()->NegativeColorCode(); }
  bool Shown(const std::string& path) const { return UI(path)->ActiveInHierarchy(); }
  std::string DayLabel() const { return Text("DayCycle/Clock/Day")->Text; }
  DayCycleManager* Day() const { return DayCycleManager::Instance(); }
  // The next day at closing time already, the store opened: finishing is offered.
  void OpenAtClosingTime() {
    Day()->SetCurrentTime(12 * 3600 + 1);
    StoreStatus::Instance()->SetIsOpen(true);
    Seconds(0.5f);
  }
  void NextDayAndFinish() {
    ASSERT_TRUE(Click(kNextDay));
    OpenAtClosingTime();
    FinishTheDay();
  }
  std::vector<int> HistoryDays() const {
    std::vector<int> days;
    auto saved = NewestSave();
    for (auto& d : saved["Progression"]["FinanceHistory"]) days.push_back(d["Day"]);
    return days;
  }
};

}  // namespace

TEST_F(Statement, AQuietDayShowsNeutralZerosAndTheNextDayOnlyFromTheButton) {
  LoadAtClosingTime(3);
  EXPECT_FALSE(Shown(kCard));
  EXPECT_TRUE(tw::Input::Current()->CursorLocked());
  FinishTheDay();
  EXPECT_TRUE(Screen()->IsOpen());
  EXPECT_TRUE(Shown(kCard));
  EXPECT_EQ(LineOf(Line::DAY), "Day 3");
  for (auto line : {Line::SATISFIED_CUSTOMERS, Line::PRODUCTS_NOT_FOUND, Line::EXPENSIVE_PRODUCTS, Line::SHORT_CHANGE,
                    Line::STORE_POINTS})
    EXPECT_EQ(LineOf(line), Neutral() + "0") << int(line);
  EXPECT_EQ(LineOf(Line::TOTAL_CUSTOMERS), "0");
  for (auto line : {Line::CHECKOUT_INCOME, Line::SUPPLY_COSTS, Line::UPGRADE_COSTS, Line::RENT, Line::BILLS,
                    Line::TOTAL_PROFIT}) {
    EXPECT_EQ(LineOf(line), Money(Neutral(), line, 0)) << int(line);
    EXPECT_EQ(LineOf(line).find('+'), std::string::npos);
  }
  EXPECT_EQ(LineOf(Line::BALANCE), Money(Positive() + "+", Line::BALANCE, 1000));

  // Paused, the pointer free for the buttons, the day label still the finished day's.
  EXPECT_EQ(tw::Time::TimeScale(), 0);
  EXPECT_TRUE(tw::Pause::IsHeld(*Screen(), "statement"));
  EXPECT_FALSE(tw::Input::Current()->CursorLocked());
  EXPECT_EQ(DayLabel(), "Day 3");
  Seconds(5);
  EXPECT_TRUE(DayCycleManager::Instance()->DayFinished()) << "the next day started without the button";

  ASSERT_TRUE(Click(kNextDay));
  EXPECT_FALSE(DayCycleManager::Instance()->DayFinished());
  EXPECT_FALSE(tw::Pause::Paused());
  EXPECT_EQ(DayLabel(), "Day 4");
  EXPECT_EQ(tw::Time::TimeScale(), 1);
  EXPECT_TRUE(tw::Input::Current()->CursorLocked());
  Seconds(0.5f);
  EXPECT_FALSE(Shown(kCard));  // faded out and gone
  EXPECT_FALSE(Screen()->IsOpen());
}

TEST_F(Statement, TheDaysFiguresTheirSignsAndColours) {
  LoadAtClosingTime(3);
  auto* money = MoneyManager::Instance();
  auto* statistics = DailyStatisticsManager::Instance();
  for (auto [amount, type] : {std::pair{300.0f, Type::CHECKOUT_INCOME}, {-250.0f, Type::UPGRADE_COSTS},
                              {-50.0f, Type::RENT}, {-12.5f, Type::BILLS}, {-40.0f, Type::STAFF},
                              {500.0f, Type::LOAN_INCOME}})
    money->MoneyTransition(amount, type);
  for (int i = 0; i < 3; ++i) statistics->AddCustomer();
  statistics->AddSatisfiedCustomer();
  statistics->AddSatisfiedCustomer();
  statistics->AddCouldntFindProduct();
  StoreLevelManager::Instance()->AddPoint(12);
  EXPECT_FLOAT_EQ(statistics->DailyProfit(), 50);
  size_t before = Saves().size();
  FinishTheDay();

  EXPECT_EQ(LineOf(Line::CHECKOUT_INCOME), Money(Positive() + "+", Line::CHECKOUT_INCOME, 300));
  EXPECT_EQ(LineOf(Line::UPGRADE_COSTS), Money(Negative(), Line::UPGRADE_COSTS, -250));
  EXPECT_EQ(LineOf(Line::RENT), Money(Negative(), Line::RENT, -50));
  EXPECT_EQ(LineOf(Line::BILLS), Money(Negative(), Line::BILLS, -12.5f));
  EXPECT_EQ(LineOf(Line::SUPPLY_COSTS), Money(Neutral(), Line::SUPPLY_COSTS, 0));
  EXPECT_EQ(LineOf(Line::TOTAL_PROFIT), Money(Positive() + "+", Line::TOTAL_PROFIT, 50));
  EXPECT_EQ(LineOf(Line::BALANCE), Money(Positive() + "+", Line::BALANCE, 1447.5f));
  EXPECT_NE(LineOf(Line::CHECKOUT_INCOME).find("+$300.<size="), std::string::npos);
  EXPECT_NE(LineOf(Line::BILLS).find("-$12.<size="), std::string::npos);
  EXPECT_EQ(LineOf(Line::SATISFIED_CUSTOMERS), Positive() + "2");
  EXPECT_EQ(LineOf(Line::PRODUCTS_NOT_FOUND), Negative() + "1");
  EXPECT_EQ(LineOf(Line::TOTAL_CUSTOMERS), "3");
  EXPECT_EQ(LineOf(Line::STORE_POINTS), Positive() + "+12");

  // Exactly one save, holding the finished day and its figures.
  ASSERT_EQ(Saves().size(), before + 1);
  auto saved = NewestSave()["Progression"];
  EXPECT_EQ(saved["CurrentDay"], 3);
  EXPECT_EQ(saved["DailyStatisticsData"]["CheckoutIncome"], 300);
  EXPECT_EQ(saved["DailyStatisticsData"]["TotalCustomerCount"], 3);
  EXPECT_EQ(saved["Money"], 1447.5);

  // The next day's save: day 4 and every counter back at 0.
  ASSERT_TRUE(Click(kNextDay));
  auto next = NewestSave()["Progression"];
  EXPECT_EQ(next["CurrentDay"], 4);
  ASSERT_EQ(next["DailyStatisticsData"].size(), 11u);
  for (auto& [name, value] : next["DailyStatisticsData"].items()) EXPECT_EQ(value, 0) << name;
  EXPECT_TRUE(tillwick::testing::LedgerBalanced());
}

// The three sign rules and the tags, on the statement's own colours.
TEST_F(Statement, SignRulesAndColourTags) {
  LoadAtClosingTime(1);
  DailyStatisticsScreen* s = Screen();
  EXPECT_EQ(DailyStatisticsScreen::ColorCode({0x5F / 255.0f, 0xBF / 255.0f, 0x7A / 255.0f, 0.2f}), "<color=#5FBF7A>");
  EXPECT_EQ(DailyStatisticsScreen::ColorCode({1, 0.8f, 0, 1}), "<color=#FFCC00>");
  struct Case {
    int Whole;
    std::string WholePrefix, CountTag;
  } cases[] = {{12, Positive() + "+", Positive()}, {1, Positive() + "+", Positive()}, {0, Neutral(), Neutral()},
               {-3, Negative(), Negative()}};
  for (auto& c : cases) {
    EXPECT_EQ(s->WholeNumberPrefix(c.Whole), c.WholePrefix) << c.Whole;
    EXPECT_EQ(s->CountColor(c.Whole), c.CountTag) << c.Whole;
  }
  EXPECT_EQ(s->MoneyPrefix(0.01f), Positive() + "+");
  EXPECT_EQ(s->MoneyPrefix(0), Neutral());
  EXPECT_EQ(s->MoneyPrefix(-0.001f), Negative());  // rounds to $0.00 yet is a loss
  // A net loss of points reads -3 in the loss colour, the sign from the number itself.
  StoreLevelManager::Instance()->AddPoint(5);
  StoreLevelManager::Instance()->RemovePoint(8);
  FinishTheDay();
  EXPECT_EQ(LineOf(Line::STORE_POINTS), Negative() + "-3");
}

TEST_F(Statement, ExactlyZeroIsNotBankrupt) {
  LoadAtClosingTime(2, {{"Money", 0.0}});
  TapKey(tw::KeyCode::KEYPAD_ENTER);
  // The save is shown for a second and a half of real time, the game being paused.
  EXPECT_TRUE(Shown("DailyStatistics/Screen/Card/Saving"));
  Seconds(1.4f);
  EXPECT_TRUE(Shown("DailyStatistics/Screen/Card/Saving"));
  Seconds(0.2f);
  EXPECT_FALSE(Shown("DailyStatistics/Screen/Card/Saving"));
  EXPECT_FALSE(Screen()->IsBankrupt());
  EXPECT_TRUE(Shown(kNextDay));
  EXPECT_FALSE(Shown(kNewGame));
  EXPECT_FALSE(Shown("DailyStatistics/Screen/Card/BankruptMessage"));
  EXPECT_EQ(NewestSave()["Progression"]["CurrentDay"], 2);
}

TEST_F(Statement, BankruptcySavesANewGameOnceAndOffersOnlyThat) {
  LoadAtClosingTime(6, {{"Money", -0.01}, {"CurrentStoreLevel", 4}, {"UnlockedLicenses", {1, 2}},
                        {"FinanceHistory", {{{"Day", 5}, {"CheckoutIncome", 90}, {"Balance", 20}}}}},
                    {{"Quality", {{"FOV", 75}}}, {"Expenses", {{"Bills", {{{"Date", 5}, {"Amount", 30}}}}}}});
  FinishTheDay();
  EXPECT_TRUE(Screen()->IsBankrupt());
  EXPECT_FALSE(Shown(kNextDay));
  EXPECT_TRUE(Shown(kNewGame));
  EXPECT_TRUE(Shown("DailyStatistics/Screen/Card/BankruptMessage"));
  EXPECT_EQ(LineOf(Line::BALANCE), Money(Negative(), Line::BALANCE, -0.01f));  // the figures of the lost game

  auto saved = NewestSave();
  EXPECT_EQ(saved["Progression"]["Money"], 1000);
  EXPECT_EQ(saved["Progression"]["CurrentDay"], 1);
  EXPECT_EQ(saved["Progression"]["CurrentStoreLevel"], 1);
  EXPECT_TRUE(saved["Progression"]["UnlockedLicenses"].empty());
  EXPECT_TRUE(saved["Progression"]["FinanceHistory"].empty());
  EXPECT_TRUE(saved["Expenses"]["Bills"].empty());
  EXPECT_EQ(saved["Quality"]["FOV"], 75);

  // Nothing replaces the new game's save: not a save asked for, not the next day.
  ExpectLog("Not saving: ");
  ExpectLog("only a new game can start");
  size_t files = Saves().size();
  auto path = Saves().front();
  {
    tw::LogCapture log;
    SaveManager::Instance()->Save();
    EXPECT_TRUE(log.Contains(std::string("Not saving: ") + DailyStatisticsScreen::kBankruptSaveRefusal));
    Screen()->StartNextDay();
    EXPECT_EQ(tw::Console::Current()->Run("day.next").Error(),
              "day.next: the game went bankrupt; the statement's Start New Game starts a new one");
    EXPECT_EQ(tw::Console::Current()->Run("save").Error(), std::string("save: ") + DailyStatisticsScreen::kBankruptSaveRefusal);
    EXPECT_TRUE(DayCycleManager::Instance()->DayFinished());
  }
  Seconds(2);
  EXPECT_EQ(Saves().size(), files);
  EXPECT_EQ(NewestSave(), saved);

  ASSERT_TRUE(Click(kNewGame));
  Step(3);
  EXPECT_EQ(m_Engine.SceneName(), "Main Scene");
  EXPECT_NE(DailyStatisticsScreen::Instance(), nullptr);
  EXPECT_EQ(SaveManager::Instance()->Progression.CurrentDay, 1);
  EXPECT_EQ(MoneyManager::Instance()->Money(), 1000);
  EXPECT_EQ(tw::Time::TimeScale(), 1);
  EXPECT_FALSE(DayCycleManager::Instance()->DayFinished());
  EXPECT_EQ(DayLabel(), "Day 1");
  EXPECT_FALSE(Shown(kCard));
  EXPECT_EQ(Saves().size(), files);
}

// Between the statement's save and the next day nothing else is written: the day number has
// already gone up and the bills are issued, in memory only.
TEST_F(Statement, NoSaveWhileTheStatementShows) {
  LoadAtClosingTime(4);
  FinishTheDay();
  auto statementSave = NewestSave();
  ExpectLog("Not saving: ");
  ExpectLog("no finished day to start the next one from");
  tw::LogCapture log;
  SaveManager::Instance()->Save();
  EXPECT_EQ(SaveManager::Instance()->SaveRefusal(), DailyStatisticsScreen::kStatementSaveRefusal);
  EXPECT_EQ(log.CountContaining("Not saving: "), 1);
  EXPECT_EQ(NewestSave(), statementSave);
  EXPECT_EQ(statementSave["Progression"]["CurrentDay"], 4);
  // A save error still shows above the statement.
  SaveManager::Instance()->ShowSaveError(SaveManager::kIOErrorKey);
  Step();
  tw::UIElement* error = UI("HUD/SaveError");
  ASSERT_TRUE(error->ActiveInHierarchy());
  EXPECT_EQ(tw::UICanvas::Current()->HitTest(error->Center()), error);
  ASSERT_TRUE(Click(kNextDay));
  EXPECT_TRUE(SaveManager::Instance()->SaveRefusal().empty());
  EXPECT_EQ(NewestSave()["Progression"]["CurrentDay"], 5);
  // A double tap starts one day only.
  Screen()->StartNextDay();
  EXPECT_EQ(DayCycleManager::Instance()->CurrentDay(), 5);
}

// A run stopped on the statement comes back at closing time of the same day, with its figures.
TEST_F(Statement, StoppedOnTheStatementResumesAtClosingTime) {
  LoadAtClosingTime(7, {{"DailyStatisticsData", {{"TotalCustomerCount", 4}, {"CheckoutIncome", 80.5}}}});
  FinishTheDay();
  LoadScene();  // as the next start of the game would
  Seconds(1);
  auto* day = DayCycleManager::Instance();
  EXPECT_EQ(day->CurrentDay(), 7);
  EXPECT_TRUE(day->EndOfDay());
  EXPECT_FALSE(day->DayFinished());
  EXPECT_TRUE(m_Engine.GetScene().FindObjectOfType<NextDayInteraction>()->Enabled()) << "finishing is offered again";
  EXPECT_EQ(DailyStatisticsManager::Instance()->DailyStatisticsData().TotalCustomerCount, 4);
  EXPECT_FALSE(Shown(kCard));
  FinishTheDay();
  EXPECT_EQ(LineOf(Line::TOTAL_CUSTOMERS), "4");
}

TEST_F(Statement, AMidDayReloadKeepsTheCounts) {
  LoadAtClosingTime(2, {{"CurrentTime", 3600}});
  auto* statistics = DailyStatisticsManager::Instance();
  statistics->AddCustomer();
  statistics->AddExpensiveProducts();
  MoneyManager::Instance()->MoneyTransition(25, Type::CHECKOUT_INCOME);
  SaveManager::Instance()->Save();
  LoadScene();
  Seconds(1);
  const auto& record = DailyStatisticsManager::Instance()->DailyStatisticsData();
  EXPECT_EQ(record.TotalCustomerCount, 1);
  EXPECT_EQ(record.ExpensiveProducts, 1);
  EXPECT_FLOAT_EQ(record.CheckoutIncome, 25);
}

// The buttons come last in the entrance and take presses only once they are fading in; the
// button closes the screen at once, stopping what is left of the entrance.
TEST_F(Statement, ButtonsWorkOnceShownAndClosingStopsTheEntrance) {
  LoadAtClosingTime(3);
  TapKey(tw::KeyCode::KEYPAD_ENTER);
  ASSERT_TRUE(Screen()->IsOpen());
  auto* button = UI(kNextDay);
  EXPECT_FALSE(button->Interactable);
  Click(kNextDay);  // not there yet: the tap lands on the card
  EXPECT_TRUE(DayCycleManager::Instance()->DayFinished());
  auto* animation = m_Engine.GetScene().FindObjectOfType<DailyStatisticsScreenAnimation>();
  ASSERT_TRUE(animation->Opening());
  EXPECT_NEAR(animation->OpeningDuration(), 10 * 0.2f, 1e-4f);  // the hidden new-game button and message skipped

  // The console's next-day command and a quick player both come through here mid-entrance.
  Screen()->StartNextDay();
  EXPECT_FALSE(animation->Opening());
  float row7 = UI("DailyStatistics/Screen/Card/TodayPage/Row7")->Alpha;
  Seconds(0.2f);
  EXPECT_LE(UI("DailyStatistics/Screen/Card/TodayPage/Row7")->Alpha, row7) << "the entrance went on while closing";
  Seconds(0.3f);
  EXPECT_FALSE(Shown(kCard));
  EXPECT_EQ(DayLabel(), "Day 4");

  // The next statement plays its entrance afresh, and its button then works.
  OpenAtClosingTime();
  FinishTheDay();
  EXPECT_TRUE(UI(kNextDay)->Interactable);
  EXPECT_FLOAT_EQ(UI("DailyStatistics/Screen/Card/Header")->Alpha, 1);
  ASSERT_TRUE(Click(kNextDay));
  EXPECT_EQ(DayLabel(), "Day 5");
}

// Each finished day joins the history once, a replayed day replacing its first run; the History
// tab draws them.
TEST_F(Statement, TheHistoryKeepsEachFinishedDayOnce) {
  LoadAtClosingTime(3);
  MoneyManager::Instance()->MoneyTransition(300, Type::CHECKOUT_INCOME);
  FinishTheDay();
  MoneyManager::Instance()->MoneyTransition(-120, Type::SUPPLY_COSTS);  // the cart books its own figure
  NextDayAndFinish();
  NextDayAndFinish();
  EXPECT_EQ(HistoryDays(), (std::vector<int>{3, 4, 5}));
  auto first = NewestSave()["Progression"]["FinanceHistory"][0];
  EXPECT_EQ(first["CheckoutIncome"], 300);
  EXPECT_EQ(first["Balance"], 1300);

  // Stopped on day 5's statement and played again: day 5 is there once.
  LoadScene();
  Seconds(0.5f);
  FinishTheDay();
  EXPECT_EQ(HistoryDays(), (std::vector<int>{3, 4, 5}));

  ASSERT_TRUE(Click("DailyStatistics/Screen/Card/Header/Tabs/History"));
  EXPECT_TRUE(Screen()->ShowingHistory());
  EXPECT_TRUE(Shown("DailyStatistics/Screen/Card/HistoryPage"));
  EXPECT_FALSE(Shown("DailyStatistics/Screen/Card/TodayPage"));
  auto* chart = m_Engine.GetScene().FindObjectOfType<FinanceHistoryChart>();
  int shown = 0;
  for (auto& c : chart->Columns()) shown += c.Root->ActiveSelf();
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(chart->Columns()[2].DayNumber->Text, "5");
  EXPECT_TRUE(chart->Columns()[0].Income->ActiveSelf());
  EXPECT_FLOAT_EQ(chart->Scale(), 1300);  // the balance, the largest of the figures
  auto* scale = Text("DailyStatistics/Screen/Card/HistoryPage/Scale");
  EXPECT_EQ(scale->Text, Extensions::ToMoneyText(1300, scale->FontSize));
  EXPECT_FALSE(Shown("DailyStatistics/Screen/Card/HistoryPage/Plot/Empty"));
  ASSERT_TRUE(Click("DailyStatistics/Screen/Card/Header/Tabs/Today"));
  EXPECT_TRUE(Shown("DailyStatistics/Screen/Card/TodayPage"));
}

TEST(FinanceHistory, KeepsTheLastThirtyDaysAndReplacesAReplayedDay) {
  FinanceHistoryList history;
  DailyStatisticsData day;
  for (int d = 1; d <= 31; ++d) {
    day.CheckoutIncome = float(d);
    RecordFinanceDay(history, MakeFinanceDay(d, day, 100));
  }
  ASSERT_EQ(history.size(), 30u);
  EXPECT_EQ(history.front()->Day, 2);
  EXPECT_EQ(history.back()->Day, 31);
  day.CheckoutIncome = 99;
  RecordFinanceDay(history, MakeFinanceDay(31, day, 50));
  ASSERT_EQ(history.size(), 30u);
  EXPECT_FLOAT_EQ(history.back()->CheckoutIncome, 99);
  EXPECT_FLOAT_EQ(history.back()->Balance, 50);
}

// A damaged history costs the history only: the rest of the save loads, the file stays.
TEST_F(Statement, ADamagedHistoryReadsAsEmpty) {
  ExpectLog("Couldn't read the finance history");
  tw::LogCapture log;
  LoadAtClosingTime(3, {{"Money", 1234.0}, {"FinanceHistory", {{{"Day", "three"}}}}});
  EXPECT_EQ(log.CountContaining("Couldn't read the finance history"), 1);
  EXPECT_EQ(MoneyManager::Instance()->Money(), 1234);
  EXPECT_TRUE(SaveManager::Instance()->Progression.FinanceHistory.empty());
  EXPECT_EQ(Saves().size(), 1u);
  FinishTheDay();
  EXPECT_EQ(HistoryDays(), (std::vector<int>{3}));
}

// The history is saved with the game and read back as it was; a file from before it has none.
TEST(FinanceHistory, RoundTripsThroughTheSaveFile) {
  SaveManager saved;
  DailyStatisticsData day;
  day.CheckoutIncome = 12.34f;
  day.RentCosts = -50;
  RecordFinanceDay(saved.Progression.FinanceHistory, MakeFinanceDay(8, day, -3.5f));
  SaveManager loaded;
  loaded.FromJson(saved.ToJson());
  ASSERT_EQ(loaded.Progression.FinanceHistory.size(), 1u);
  EXPECT_EQ(loaded.Progression.FinanceHistory[0]->Day, 8);
  EXPECT_EQ(loaded.Progression.FinanceHistory[0]->CheckoutIncome, 12.34f);
  EXPECT_EQ(loaded.Progression.FinanceHistory[0]->Balance, -3.5f);
  EXPECT_EQ(loaded.ToJson(), saved.ToJson());
  SaveManager old;
  old.FromJson(Json::parse(R"({"Progression": {"CurrentDay": 4}})"));
  EXPECT_TRUE(old.Progression.FinanceHistory.empty());
  EXPECT_TRUE(old.Progression.FinanceHistoryProblem.empty());
  EXPECT_EQ(old.Progression.CurrentStoreLevel, 1);
  EXPECT_EQ(old.Progression.DailyStatisticsData.StorePoint, 0);
}

// The console's day commands take the statement's way: its save, its refusal, its button.
TEST_F(Statement, TheConsoleGoesThroughTheStatement) {
  LoadAtClosingTime(3, {{"DailyStatisticsData", {{"TotalCustomerCount", 2}, {"CheckoutIncome", 41.5}}}});
  tw::Console* console = tw::Console::Current();
  ASSERT_NE(console, nullptr);
  ASSERT_TRUE(console->Run("day.finish").Ok);
  EXPECT_TRUE(Screen()->IsOpen());
  auto state = console->Registry().State();
  EXPECT_EQ(state["statistics"]["TotalCustomerCount"], 2);
  EXPECT_EQ(state["statistics"]["CheckoutIncome"], 41.5);
  EXPECT_EQ(state["statistics"]["DailyProfit"], 41.5);
  EXPECT_EQ(state["paused"], nlohmann::ordered_json({"statement"}));
  EXPECT_EQ(console->Run("save").Error(), std::string("save: ") + DailyStatisticsScreen::kStatementSaveRefusal);
  ASSERT_TRUE(console->Run("day.next").Ok);
  Seconds(0.5f);
  EXPECT_FALSE(Shown(kCard));
  EXPECT_EQ(DayLabel(), "Day 4");
  EXPECT_EQ(console->Registry().State()["statistics"]["TotalCustomerCount"], 0);
  EXPECT_TRUE(console->Run("save").Ok);
}
