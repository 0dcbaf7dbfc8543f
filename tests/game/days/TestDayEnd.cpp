#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pause.h"
#include "engine/ui/UIElement.h"
#include "game/core/SaveFiles.h"
#include "game/days/DayCycleCanvas.h"
#include "game/days/NextDayInteraction.h"
#include "game/days/StoreStatusSign.h"
#include "game/player/PlayerInteraction.h"
#include "tests/game/days/DayFixture.h"

using namespace tillwick;
using tillwick::testing::DayFixture;

namespace {

class DayEnd : public DayFixture {
 protected:
  void BeforeWake() override {
    Next = m_Managers->AddComponent<NextDayInteraction>();
    Canvas = m_Managers->AddComponent<DayCycleCanvas>();
    Canvas->SetFinishTheDayIndicator(&Indicator);
    Next->SetDayCycleCanvas(Canvas);
    Day->SetNextDayInteraction(Next);
  }
  // Opens the store on a day whose saved time is already past closing.
  void OpenAtClosingTime() {
    Step();
    Day->SetCurrentTime(12 * 3600 + 1);
    Status->SetIsOpen(true);
  }
  NextDayInteraction* Next = nullptr;
  DayCycleCanvas* Canvas = nullptr;
  tw::UIElement Indicator{"FinishTheDay"};
};

}  // namespace

TEST_F(DayEnd, OpenCloseReopenStartsTheClockOnce) {
  Build();
  Step();
  std::vector<bool> changes;
  Status->onStoreStatusChaned.Add(this, [&](bool open) { changes.push_back(open); });
  Status->SetIsOpen(true);
  Step(10);
  Status->SetIsOpen(false);  // closing does not stop the clock
  Step(10);
  Status->SetIsOpen(true);
  Status->SetIsOpen(true);  // no change, no event
  Step(10);
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
  EXPECT_FLOAT_EQ(Day->CurrentTime(), 31 * 18.0f);  // one routine, never restarted
  EXPECT_TRUE(Save->Progression.IsStoreOpen);
}

TEST_F(DayEnd, OpeningBeforeTheTutorialAllowsItDoesNotStartTheClock) {
  Build(false);
  Onboarding->SetStep(OnboardingManager::OpenStore);
  Step();
  auto* signObject = GetScene().CreateObject("Sign");
  auto* sign = signObject->AddComponent<StoreStatusSign>();
  Step();
  int opened = 0;
  Status->onStoreStatusChaned.Add(this, [&](bool open) { opened += open; });
  EXPECT_EQ(sign->InstantInteractionHint(), "Open Store");
  EXPECT_FALSE(sign->InstantInteract());
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Status->IsOpen());
  EXPECT_EQ(sign->InstantInteractionHint(), "Close Store");
  EXPECT_EQ(Onboarding->Step(), OnboardingManager::WaitForCustomer);  // the sign advanced the tutorial
  Step(20);
  EXPECT_FALSE(Day->DayCycling());
  EXPECT_EQ(Day->CurrentTime(), 0);
}

TEST_F(DayEnd, FinishingPausesRaisesTheOldDayAndAdvancesTheNumber) {
  Build();
  RegisterPlayer();
  Save->Progression.CurrentDay = 4;
  OpenAtClosingTime();
  ASSERT_TRUE(Next->Enabled());
  EXPECT_TRUE(Indicator.ActiveSelf());
  int seenDay = 0, finished = 0;
  Day->OnDayFinished.Add(this, [&] {
    seenDay = Day->CurrentDay();
    ++finished;
    EXPECT_EQ(tw::Time::TimeScale(), 0);
  });
  Day->TakeOverDayEnd(this);  // a statement screen holds the finished day
  PlayerFinishDay.Invoke();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(seenDay, 4);
  EXPECT_EQ(Day->CurrentDay(), 5);
  EXPECT_EQ(tw::Time::TimeScale(), 0);
  EXPECT_FALSE(Next->Enabled());
  EXPECT_FALSE(Indicator.ActiveSelf());
  // A second finish while the day is shown is ignored: no second round of bills, no skipped day.
  m_Log.Expect("DayCycleManager: the day is already finished");
  Day->FinishTheDay();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Day->CurrentDay(), 5);
  Step(5);
  EXPECT_TRUE(Day->DayFinished());  // the screen decides when the next day starts
  EXPECT_EQ(CountSaves(), 0u);
}

TEST_F(DayEnd, NextDayResetsClosesSwitchesOffAndSaves) {
  Build();
  RegisterPlayer();
  OpenAtClosingTime();
  int newDays = 0, seenDay = 0;
  Day->OnStartedNewDay.Add(this, [&] {
    ++newDays;
    seenDay = Day->CurrentDay();
    EXPECT_FALSE(Status->IsOpen());  // the store closes before the default handlers
  });
  PlayerFinishDay.Invoke();
  EXPECT_EQ(newDays, 0);
  Step();  // without a statement the next day starts on the next frame
  EXPECT_EQ(newDays, 1);
  EXPECT_EQ(seenDay, 2);
  EXPECT_EQ(DayText->Text, "Day 2");
  EXPECT_EQ(Day->CurrentTime(), 0);
  EXPECT_EQ(Day->CurrentHour(), 8);
  EXPECT_EQ(Day->CurrentMinute(), 0);
  EXPECT_TRUE(Day->AM());
  EXPECT_EQ(Day->DayPercentage(), 0);
  EXPECT_FALSE(Status->IsOpen());
  EXPECT_FALSE(Day->DayCycling());
  EXPECT_EQ(tw::Time::TimeScale(), 1);
  ASSERT_EQ(CountSaves(), 1u);
  auto files = SaveFiles::ListNewestFirst(m_Dir);
  std::ifstream in(files.front());
  auto saved = nlohmann::json::parse(in);
  EXPECT_EQ(saved["Progression"]["CurrentDay"], 2);
  EXPECT_EQ(saved["Progression"]["IsStoreOpen"], false);
  // The clock waits for the store to open again, and then starts a fresh day.
  Step(10);
  EXPECT_EQ(Day->CurrentTime(), 0);
  Status->SetIsOpen(true);
  Step(2);
  EXPECT_FLOAT_EQ(Day->CurrentTime(), 3 * 18.0f);
}

TEST_F(DayEnd, IndicatorWaitsForTheInteractionToEnd) {
  Build();
  RegisterPlayer();
  PlayerInInteraction = true;
  OpenAtClosingTime();
  EXPECT_FALSE(Next->Enabled());
  EXPECT_FALSE(Indicator.ActiveSelf());
  PlayerFinishDay.Invoke();
  EXPECT_FALSE(Day->DayFinished());
  PlayerInInteraction = false;
  Day->SetEnableFinishingDay(true);
  EXPECT_TRUE(Next->Enabled());
  EXPECT_TRUE(Indicator.ActiveSelf());
  Day->SetEnableFinishingDay(false);  // the player entered another interaction
  EXPECT_FALSE(Indicator.ActiveSelf());
  Day->SetEnableFinishingDay(true);
  PlayerDisabled.Invoke();  // the player's component goes away
  EXPECT_FALSE(Next->Enabled());
  PlayerFinishDay.Invoke();
  EXPECT_FALSE(Day->DayFinished());
}

TEST_F(DayEnd, FinishingIsNotOfferedBeforeClosingTime) {
  Build();
  RegisterPlayer();
  Step();
  Status->SetIsOpen(true);
  Step();
  Day->SetEnableFinishingDay(true);
  EXPECT_FALSE(Next->Enabled());
}

// Later features place their handlers by slot, whatever order they subscribe in.
TEST_F(DayEnd, HandlersRunInTheirSlots) {
  Build();
  std::vector<std::string> order;
  auto record = [&](std::string name) { return [&order, name] { order.push_back(name); }; };
  int a, b, c, d, e;
  Day->OnStartedNewDay.Add(&a, record("payment"), 0, NewDayOrder::AUTOMATIC_PAYMENT);
  Day->OnStartedNewDay.Add(&b, record("default"));
  Day->OnStartedNewDay.Add(&c, record("fees"), 0, NewDayOrder::LOAN_LATE_FEES);
  Day->OnStartedNewDay.Add(&d, record("statistics"), 0, NewDayOrder::STATISTICS_RESET);
  Day->OnStartedNewDay.Add(&e, record("tutorial"), 0, NewDayOrder::TUTORIAL);
  Day->OnDayFinished.Add(&a, record("show"), 0, DayFinishedOrder::STATEMENT_SHOW);
  Day->OnDayFinished.Add(&b, record("loans"), 0, DayFinishedOrder::LOAN_REPAYMENTS);
  Day->OnDayFinished.Add(&c, record("bills"), 0, DayFinishedOrder::BILLS);
  Day->OnDayFinished.Add(&d, record("save"), 0, DayFinishedOrder::STATEMENT_SAVE);
  Step();
  Day->FinishTheDay();
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"save", "bills", "loans", "show", "statistics", "fees", "payment",
                                             "default", "tutorial"}));
}

// The statement saves before the day's end issues its bills: a game killed on the statement screen
// reloads at the end of the same day and issues them exactly once more.
TEST_F(DayEnd, KilledOnTheStatementReplaysTheDayEndOnce) {
  Build();
  RegisterPlayer();
  OpenAtClosingTime();
  int bills = 0;
  Day->OnDayFinished.Add(this, [&] { Save->Expenses.Bills.push_back(std::make_shared<PlayerPaymentData>()); ++bills; }, 1,
                         DayFinishedOrder::BILLS);
  Day->OnDayFinished.Add(this, [&] { Save->Save(); }, 2, DayFinishedOrder::STATEMENT_SAVE);
  Day->TakeOverDayEnd(this);
  Day->FinishTheDay();
  EXPECT_EQ(Save->Expenses.Bills.size(), 1u);
  // Killed here. The next run loads the statement's save.
  SaveManager reloaded;
  reloaded.Load();
  EXPECT_EQ(reloaded.Progression.CurrentDay, 1);
  EXPECT_TRUE(reloaded.Expenses.Bills.empty());
  EXPECT_GT(reloaded.Progression.CurrentTime, 12 * 3600.0f);
}

TEST(OrderedEventTest, RemovalDuringDispatchAndDuplicates) {
  OrderedEvent<NewDayOrder> e;
  struct Listener {
    int Calls = 0;
    void On() { ++Calls; }
  } first, second;
  e.Add(&first, &Listener::On, NewDayOrder::STATISTICS_RESET);
  e.Add(&first, &Listener::On, NewDayOrder::DEFAULT);  // the same subscription: ignored
  e.Add(&second, &Listener::On);
  e.Add(&first, [&] { e.RemoveAll(&second); }, 7, NewDayOrder::STORE_CLOSE);
  e.Invoke();
  EXPECT_EQ(first.Calls, 1);
  EXPECT_EQ(second.Calls, 0);
  EXPECT_EQ(e.Count(), 2u);
  e.Remove(&first, &Listener::On);
  e.Invoke();
  EXPECT_EQ(first.Calls, 1);
}

// The scene's player is the default source of the finish-the-day input.
TEST_F(DayEnd, ThePlayersFinishInputEndsTheDay) {
  Build();
  auto* player = GetScene().CreateObject("Player")->AddComponent<PlayerInteraction>();
  OpenAtClosingTime();
  ASSERT_TRUE(Next->Enabled());
  Day->TakeOverDayEnd(this);
  player->onFinishDay.Invoke();
  EXPECT_TRUE(Day->DayFinished());
  EXPECT_EQ(Day->CurrentDay(), 2);
}

// The pause menu opened over the statement and closed again leaves the game paused: the statement
// holds its own reason. Starting the next day gives the game back its pace, not 1.
TEST_F(DayEnd, ThePauseMenuClosedOnTheStatementLeavesTheGamePaused) {
  Build();
  RegisterPlayer();
  OpenAtClosingTime();
  tw::Time::SetTimeScale(2);  // a faster game, as a console may set it
  Day->TakeOverDayEnd(this);
  Day->FinishTheDay();
  ASSERT_EQ(tw::Time::TimeScale(), 0);
  tw::GameObject* pauseMenu = GetScene().CreateObject("PauseMenu");
  tw::Pause::Hold(*pauseMenu, "pause menu");
  tw::Pause::Release(*pauseMenu, "pause menu");
  EXPECT_EQ(tw::Time::TimeScale(), 0);
  Step(3);
  EXPECT_EQ(tw::Time::DeltaTime(), 0);
  Day->StartNextDay();
  EXPECT_EQ(tw::Time::TimeScale(), 2);
}

// A double-clicked "continue" starts one day: one round of morning payments, one save.
TEST_F(DayEnd, StartingTheNextDayTwiceStartsOneDay) {
  Build();
  RegisterPlayer();
  OpenAtClosingTime();
  int newDays = 0;
  Day->OnStartedNewDay.Add(this, [&] {
    ++newDays;
    Day->StartNextDay();  // a handler asking again, inside the first
  });
  Day->TakeOverDayEnd(this);
  Day->FinishTheDay();
  m_Log.Expect("the next day has already started");
  Day->StartNextDay();
  Day->StartNextDay();
  EXPECT_EQ(newDays, 1);
  EXPECT_EQ(Day->CurrentDay(), 2);
  EXPECT_EQ(CountSaves(), 1u);
  Day->StartNextDay();  // and a day that was never finished does not start over
  EXPECT_EQ(newDays, 1);
}

// On the statement the day is finished: an interaction that ends there (the day's end puts the
// player back at the reset spot) must not bring the finish-the-day indicator back.
TEST_F(DayEnd, FinishingIsNotOfferedAgainOnTheStatement) {
  Build();
  RegisterPlayer();
  OpenAtClosingTime();
  ASSERT_TRUE(Indicator.ActiveSelf());
  Day->TakeOverDayEnd(this);
  PlayerFinishDay.Invoke();
  ASSERT_TRUE(Day->DayFinished());
  Day->SetEnableFinishingDay(true);
  EXPECT_FALSE(Next->Enabled());
  EXPECT_FALSE(Indicator.ActiveSelf());
  EXPECT_FALSE(Day->FinishingDayOffered());
  Day->StartNextDay();
  Day->SetEnableFinishingDay(true);  // a new morning: not before closing time either
  EXPECT_FALSE(Next->Enabled());
}

// A scene loaded after the store's evening starts with the new scene's own sky and pace: not
// frozen by the old day's statement, not in the old evening.
TEST_F(DayEnd, ASceneLoadResetsTheTimeScaleAndTheSky) {
  Build();
  RegisterPlayer();
  OpenAtClosingTime();
  Step(2);
  ASSERT_FLOAT_EQ(tw::RenderSettings::Get().SkyBlend, 1.0f) << "the evening sky at closing time";
  Day->TakeOverDayEnd(this);
  Day->FinishTheDay();
  ASSERT_EQ(tw::Time::TimeScale(), 0);
  tw::RenderSettings::Get().AmbientSky = tw::Color{1, 0, 0, 1};
  m_Engine->SetSceneBuilder([](tw::Scene& scene, const std::string&) {
    scene.CreateObject("Menu Camera");
    return true;
  });
  FinishDayInput::Unregister(this);
  ASSERT_TRUE(m_Engine->LoadScene("Main Menu"));
  const tw::RenderSettings fresh;
  EXPECT_EQ(tw::Time::TimeScale(), 1);
  EXPECT_EQ(tw::RenderSettings::Get().SkyBlend, fresh.SkyBlend);
  EXPECT_EQ(tw::RenderSettings::Get().AmbientSky, fresh.AmbientSky);
  EXPECT_EQ(tw::RenderSettings::Get().LensFlareIntensity, fresh.LensFlareIntensity);
  Step();
  EXPECT_FLOAT_EQ(tw::Time::DeltaTime(), kDt);
}
