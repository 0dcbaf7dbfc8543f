// The game's console commands against the shipped store scene, run through the console as a
// player or a script would: each landed command's effect and its answer to bad arguments, the
// day's end by command against the finish-the-day key, and the text-focus gate that keeps the
// game's keys and the player still while the console is open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/console/Console.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveFiles.h"
#include "game/core/SaveManager.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/days/DailyStatisticsScreen.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreLightManager.h"
#include "game/days/StoreStatus.h"
#include "game/growth/StoreLevelManager.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInteraction.h"
#include "tests/content/StoreSceneFixture.h"

using namespace tw;
using namespace tillwick;

namespace {

namespace fs = std::filesystem;

class ConsoleCommandsTest : public test::StoreSceneTest {
 protected:
  // Saves written by one test must not be loaded by the next one's scene: the fixture's scratch
  // folder is emptied before and after each test.
  static void ClearSaves() {
    fs::path folder = fs::temp_directory_path() / ("tw_scene_saves_" + std::to_string(::getpid()));
    std::error_code ec;
    for (auto& f : fs::directory_iterator(folder, ec)) fs::remove_all(f.path(), ec);
  }
  void SetUp() override {
    ClearSaves();
    StoreSceneTest::SetUp();
    C = Console::Current();
    ASSERT_NE(C, nullptr);
    Step();
  }
  void TearDown() override {
    ClearSaves();
    StoreSceneTest::TearDown();
  }

  CommandResult Run(const std::string& line) { return C->Run(line); }
  nlohmann::ordered_json State() { return C->Registry().State(); }
  size_t SaveCount() { return SaveFiles::ListNewestFirst(SaveManager::DataFolder()).size(); }
  nlohmann::json NewestSave() {
    std::ifstream in(SaveFiles::ListNewestFirst(SaveManager::DataFolder()).front());
    return nlohmann::json::parse(in);
  }
  void Tap(KeyCode key) {
    Input::Current()->QueueKey(key, true);
    Input::Current()->QueueKey(key, false);
    Step();
  }

  Console* C = nullptr;
};

// One row: what to run, the answer's first line, and what must hold afterwards. Rows run in order
// on one scene, so a row may rely on the ones before it.
struct Row {
  const char* Line;
  bool Ok;
  std::string Answer;
  std::function<bool()> Holds = [] { return true; };
};

TEST_F(ConsoleCommandsTest, EachCommandActsThroughTheGameAndRefusesBadArguments) {
  auto open = [] { return StoreStatus::Instance()->IsOpen(); };
  auto money = [] { return MoneyManager::Instance()->Money(); };
  auto day = [] { return DayCycleManager::Instance(); };
  auto player = [] { return PlayerController::Instance()->GetTransform().Position(); };
  std::vector<std::pair<float, MoneyManager::TransitionType>> ledger;
  MoneyManager::Instance()->onMoneyTransition.Add(
      this, [&](float a, MoneyManager::TransitionType t) { ledger.emplace_back(a, t); });

  const std::vector<Row> rows = {
      {"time.set 14:30", false, "time.set: the day clock is not running; it starts when the store opens (now 08:00)"},
      {"store.open", true, "the store is open", [&] { return open() && day()->DayCycling(); }},
      {"store.open", true, "the store is already open", open},
      {"store.open now", false, "store.open: takes no arguments", open},
      {"store.close", true, "the store is closed", [&] { return !open(); }},
      {"store.open", true, "the store is open", open},
      {"lights on", true, "the lights are on", [] { return StoreLightManager::Instance()->LightsOn(); }},
      {"lights on", true, "the lights are already on"},
      {"lights dim", false, "lights: 'dim' is not on or off", [] { return StoreLightManager::Instance()->LightsOn(); }},
      {"lights off", true, "the lights are off", [] { return !StoreLightManager::Instance()->LightsOn(); }},
      {"money.add 250.25", true, "the balance is $1250.25", [&] { return money() == 1250.25f; }},
      {"money.add abc", false, "money.add: 'abc' is not a number", [&] { return money() == 1250.25f; }},
      {"money.add inf", false, "money.add: 'inf' is not a finite number"},
      {"money.add 2000000", false, "money.add: '2000000' is out of range (at most 1000000 either way)"},
      {"money.add", false, "money.add: needs AMOUNT (usage: money.add AMOUNT)"},
      {"money.add -6250.25", true, "the balance is -$5000.00", [&] { return money() == -5000; }},
      {"money.add -4000", false, "money.add: the ledger refuses the charge: the balance (-$5000.00) is already below it",
       [&] { return money() == -5000; }},
      {"money.add 5000", true, "the balance is $0.00"},
      {"points.add 10", true, "store level 1 with 10 of 40 points",
       [] { return DailyStatisticsManager::Instance()->DailyStatisticsData().StorePoint == 10; }},
      {"points.add 35", true, "store level 2 with 5 of 65 points", [] { return StoreLevelManager::Instance()->CurrentLevel() == 2; }},
      {"points.add -10", true, "store level 1 with 35 of 40 points",
       [] { return DailyStatisticsManager::Instance()->DailyStatisticsData().StorePoint == 35; }},
      {"points.add 1.5", false, "points.add: '1.5' is not a whole number"},
      {"points.add 200000", false, "points.add: '200000' is out of range (at most 100000 either way)",
       [] { return StoreLevelManager::Instance()->CurrentPoint() == 35; }},
      {"time.set 14:30", true, "the clock shows 14:30",
       [&] { return day()->CurrentHour() == 2 && !day()->AM() && day()->CurrentMinute() == 30; }},
      {"time.set 10:00", false, "time.set: the clock only runs forward (now 14:30)"},
      {"time.set 25:00", false, "time.set: '25:00' is not a time HH:MM"},
      {"time.set 7:59", false, "time.set: the store opens at 08:00"},
      {"time.set 20:01", false, "time.set: the store closes at 20:00"},
      {"time.scale 2.5", true, "time runs at 2.5x", [] { return Time::TimeScale() == 2.5f; }},
      {"time.scale 0", false, "time.scale: '0' is out of range (above 0, at most 100)", [] { return Time::TimeScale() == 2.5f; }},
      {"time.scale fast", false, "time.scale: 'fast' is not a number"},
      {"time.scale 1", true, "time runs at 1x"},
      {"player.teleport 1.5 0 2 90", true, "the player is at 1.50 0.00 2.00 facing 90",
       [&] { return (player() - Vec3{1.5f, 0, 2}).Length() < 1e-4f; }},
      {"player.teleport 1 0", false, "player.teleport: needs Z (usage: player.teleport X Y Z [YAW])"},
      {"player.teleport 1 0 9999", false, "player.teleport: '9999' is out of range (at most 500 m from the middle)",
       [&] { return (player() - Vec3{1.5f, 0, 2}).Length() < 1e-4f; }},
      {"day.finish", false, "day.finish: the store closes at 20:00 (now 14:30); day.finish force ends the day early",
       [&] { return !day()->DayFinished(); }},
      {"day.finish soon", false, "day.finish: 'soon' is not force"},
      {"day.next", false, "day.next: the day is not finished; day.finish ends it"},
      {"save", true, "saved ", [&] { return SaveCount() == 1; }},
      {"scene.load Nowhere", false, "scene.load: there is no scene 'Nowhere'; the scenes are Main Menu, Main Scene, Splash"},
      {"scene.load ../scenes/Splash", false, "scene.load: there is no scene '../scenes/Splash'; the scenes are Main Menu, Main Scene, Splash"},
      {"scene.load Main Menu", false, "scene.load: too many arguments (usage: scene.load NAME); put a text with spaces in quotes"},
  };
  for (const Row& row : rows) {
    CommandResult r = Run(row.Line);
    EXPECT_EQ(r.Ok, row.Ok) << row.Line;
    ASSERT_FALSE(r.Lines.empty()) << row.Line;
    if (row.Answer == "saved ")
      EXPECT_EQ(r.Lines[0].rfind("saved ", 0), 0u) << r.Lines[0];
    else
      EXPECT_EQ(r.Lines[0], row.Answer) << row.Line;
    EXPECT_TRUE(row.Holds()) << "after " << row.Line;
    Step();
  }
  // Money went through the ledger, booked as the console's own, refusals not at all.
  using T = MoneyManager::TransitionType;
  EXPECT_EQ(ledger, (std::vector<std::pair<float, T>>{{250.25f, T::CONSOLE}, {-6250.25f, T::CONSOLE}, {5000, T::CONSOLE}}));
  std::string why;
  EXPECT_TRUE(MoneyManager::Instance()->LedgerBalances(&why)) << why;
  nlohmann::ordered_json state = State();
  EXPECT_EQ(state["money"], 0.0);
  EXPECT_EQ(state["time"], "14:30");
  EXPECT_EQ(state["store_open"], true);
  EXPECT_EQ(state["player"]["position"], nlohmann::ordered_json({1.5, 0.0, 2.0}));
  EXPECT_EQ(state["player"]["yaw"], 90.0);
  EXPECT_EQ(state["level"], 1);
  EXPECT_EQ(state["points"], 35);
  EXPECT_EQ(state["statistics"]["StorePoint"], 35);
  EXPECT_EQ(state["statistics"]["TotalCustomerCount"], 0);

  // Loading is starting the scene again from the newest save: what came after it is gone.
  Run("money.add 99");
  CommandResult load = Run("load");
  ASSERT_TRUE(load.Ok) << load.Error();
  Step();
  EXPECT_EQ(MoneyManager::Instance()->Money(), 0.0f);
  EXPECT_EQ(State()["time"], "14:30");  // the open store's clock carries on from the saved time

  CommandResult scene = Run("scene.load \"Main Menu\"");
  EXPECT_EQ(scene.Lines, std::vector<std::string>{"loading Main Menu"});
  Step();
  EXPECT_EQ(m_Engine.SceneName(), "Main Menu");
  // Outside the store the store's members say so, and the commands refuse plainly.
  EXPECT_TRUE(State()["store_open"].is_null());
  EXPECT_EQ(Run("store.open").Error(), "store.open: there is no store in this scene");
  EXPECT_EQ(Run("day.next").Error(), "day.next: there is no day clock in this scene");
}

TEST_F(ConsoleCommandsTest, FinishForceThenNextRunsTheDaysEndOnceAndRefusesASaveBetween) {
  int finished = 0, started = 0;
  DayCycleManager* day = DayCycleManager::Instance();
  day->OnDayFinished.Add(this, [&] { ++finished; });
  day->OnStartedNewDay.Add(this, [&] { ++started; });
  ASSERT_TRUE(Run("store.open").Ok);
  ASSERT_TRUE(Run("time.set 11:15").Ok);
  const size_t saves = SaveCount();

  EXPECT_EQ(Run("day.finish force").Lines, std::vector<std::string>{"day 1 is finished"});
  EXPECT_TRUE(day->DayFinished());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(Run("day.finish force").Error(), "day.finish: the day is already finished; day.next starts the next one");
  EXPECT_EQ(Run("save").Error(), std::string("save: ") + DailyStatisticsScreen::kStatementSaveRefusal);
  // The pause keeps the game still; the scale asked for is the one it goes on at.
  EXPECT_EQ(Run("time.scale 2").Lines, std::vector<std::string>{"time runs at 2x once the game goes on (paused: statement)"});
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(State()["paused"], nlohmann::ordered_json({"statement"}));
  EXPECT_EQ(Run("store.open").Error(), "store.open: the day is finished; the store opens again on the next day");
  EXPECT_EQ(SaveCount(), saves + 1);  // the statement's, and nothing after it
  EXPECT_EQ(NewestSave()["Progression"]["CurrentDay"], 1);

  EXPECT_EQ(Run("day.next").Lines, std::vector<std::string>{"day 2 begins"});
  nlohmann::ordered_json state = State();
  EXPECT_EQ(state["day"], 2);
  EXPECT_EQ(state["day_finished"], false);
  EXPECT_EQ(state["time"], "08:00");
  EXPECT_EQ(state["store_open"], false);
  EXPECT_EQ(state["time_scale"], 2.0);
  EXPECT_EQ(state["paused"], nlohmann::ordered_json::array());
  EXPECT_EQ(Time::TimeScale(), 2.0f);
  EXPECT_EQ(state["player"]["controls"], true);
  Step(3);  // later frames start nothing more
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(NewestSave()["Progression"]["CurrentDay"], 2);  // the new day's save
  EXPECT_TRUE(Run("save").Ok);        // allowed again
}

// --command runs before the first frame, when the scene's components have not started (and not
// subscribed to the day) yet: the day's end must still reach all of them.
TEST_F(ConsoleCommandsTest, CommandsBeforeTheFirstFrameReachAStartedScene) {
  ASSERT_TRUE(m_Engine.LoadScene("Main Scene"));  // built and woken, not started
  ASSERT_TRUE(Run("store.open").Ok);
  ASSERT_TRUE(Run("day.finish force").Ok);
  ASSERT_TRUE(Run("day.next").Ok);
  nlohmann::ordered_json state = State();
  EXPECT_EQ(state["day"], 2);
  EXPECT_EQ(state["store_open"], false);  // the new day closed it
  EXPECT_EQ(state["player"]["controls"], true);
}

// The same end through the finish-the-day key after closing: the command only does what the key
// may do, and the key's path and the command's leave the same state.
TEST_F(ConsoleCommandsTest, FinishAfterClosingTakesTheKeysPath) {
  int finished = 0;
  DayCycleManager* day = DayCycleManager::Instance();
  day->OnDayFinished.Add(this, [&] { ++finished; });
  ASSERT_TRUE(Run("store.open").Ok);
  ASSERT_TRUE(Run("time.set 20:00").Ok);
  Step(2);  // the clock reaches closing and allows finishing
  ASSERT_TRUE(day->EndOfDay());
  EXPECT_EQ(Run("time.set 20:00").Error(), "time.set: the day has reached closing time (now 20:00)");
  CommandResult r = Run("day.finish");
  EXPECT_EQ(r.Lines, std::vector<std::string>{"day 1 is finished"});
  nlohmann::ordered_json byCommand = State();
  Step(2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(day->CurrentDay(), 2);
  EXPECT_TRUE(day->DayFinished());  // the statement waits for its button
  ASSERT_TRUE(Run("day.next").Ok);

  // Day 2 by the key.
  ASSERT_TRUE(Run("store.open").Ok);
  ASSERT_TRUE(Run("time.set 20:00").Ok);
  Step(2);
  Tap(KeyCode::KEYPAD_ENTER);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(day->CurrentDay(), 3);
  EXPECT_EQ(byCommand["day"], 2);
  EXPECT_EQ(byCommand["day_finished"], true);
}

TEST_F(ConsoleCommandsTest, WhileTheConsoleIsOpenNoGameKeyActsAndClosingChangesNothing) {
  ASSERT_TRUE(Run("store.open").Ok);
  ASSERT_TRUE(Run("time.set 20:00").Ok);
  Step(2);
  auto* fpc = PlayerController::Instance()->GetComponent<FirstPersonController>();
  PlayerInteraction* interaction = PlayerInteraction::Instance();
  int cancels = 0;
  interaction->onCancel.Add(this, [&] { ++cancels; });
  const bool movement = fpc->MovementInteraction, camera = fpc->CameraInteraction;
  const Vec3 start = PlayerController::Instance()->GetTransform().Position();

  Tap(KeyCode::BACKQUOTE);
  ASSERT_TRUE(C->IsOpen());
  EXPECT_EQ(Time::TimeScale(), 1.0f);  // not a pause
  Input* in = Input::Current();
  in->QueueKey(KeyCode::W, true);
  in->QueueKey(KeyCode::E, true);
  Step(20);
  EXPECT_LT((PlayerController::Instance()->GetTransform().Position() - start).Length(), 1e-3f);
  EXPECT_FALSE(interaction->Use());
  EXPECT_FALSE(in->CursorLocked());  // the pointer is the player's while typing
  Tap(KeyCode::KEYPAD_ENTER);
  EXPECT_FALSE(DayCycleManager::Instance()->DayFinished());
  Tap(KeyCode::ESCAPE);  // closes the console and nothing else
  EXPECT_FALSE(C->IsOpen());
  Step();
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(fpc->MovementInteraction, movement);
  EXPECT_EQ(fpc->CameraInteraction, camera);
  EXPECT_TRUE(PlayerController::Instance()->Enabled);
  EXPECT_TRUE(in->CursorLocked());
  Step(20);  // W is still held: the player walks again
  EXPECT_GT((PlayerController::Instance()->GetTransform().Position() - start).Length(), 0.1f);
  in->QueueKey(KeyCode::W, false);
  in->QueueKey(KeyCode::E, false);
  Step();

  // On the finished day the player is held still; opening and closing the console keeps it so.
  DayCycleManager::Instance()->TakeOverDayEnd(this);
  Tap(KeyCode::KEYPAD_ENTER);
  ASSERT_TRUE(DayCycleManager::Instance()->DayFinished());
  ASSERT_FALSE(PlayerController::Instance()->Enabled);
  Tap(KeyCode::BACKQUOTE);
  Tap(KeyCode::BACKQUOTE);
  Step();
  EXPECT_FALSE(PlayerController::Instance()->Enabled);
  EXPECT_FALSE(fpc->MovementInteraction);
  EXPECT_EQ(Run("day.next").Lines, std::vector<std::string>{"day 2 begins"});
  DayCycleManager::Instance()->ReleaseDayEnd(this);
  EXPECT_TRUE(PlayerController::Instance()->Enabled);
}

}  // namespace
