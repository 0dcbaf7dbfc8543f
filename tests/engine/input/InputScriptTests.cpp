/*
 * Checks the text scripts that stand in for a player: parsing turns lines of time and command into
 * events sorted by time, and a player feeds the due ones to the input model or hands them to a
 * handler. A parse gives either events or one message naming the line, and the error table pins
 * the exact wording. The player must be fed before the model processes its frame, or an event
 * shows up a frame late. The last two tests run both as systems of an engine and leave that order
 * to their priorities.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/runtime/Time.h"

namespace tw {
namespace {

// The first script fails only at its last line, and the number 9 shows that the comment line and
// the empty line are counted. The second drops those two lines and quotes the path.
TEST(InputScriptParse, ReadsEveryCommand) {
  auto r = InputScript::Parse(
      "# a session\n"
      "\n"
      "0.5 key E tap   # use\n"
      "1 axis \"Mouse X\" 2.5\n"
      "1 axis Mouse Y -1\n"
      "2 pointer down 960 540\n"
      "0.25 scroll -1\n"
      "3 text \"say \\\"hi\\\" # not a comment\"\n"
      "4 click Computer/Desktop/Shop Button\n");
  ASSERT_FALSE(r.Ok());  // the click path has a space and no quotes
  EXPECT_EQ(r.Error, "line 9: click wants one UI path");

  r = InputScript::Parse(
      "0.5 key E tap\n"
      "1 axis \"Mouse X\" 2.5\n"
      "1 axis Mouse Y -1\n"
      "2 pointer down 960 540\n"
      "0.25 scroll -1\n"
      "3 text \"say \\\"hi\\\" # not a comment\"\n"
      "4 click \"Computer/Desktop/Shop Button\"\n");
  ASSERT_TRUE(r.Ok()) << r.Error;
  ASSERT_EQ(r.Events.size(), 7u);
  EXPECT_EQ(r.Events[0].Action, InputScriptAction::SCROLL);  // sorted by time
  EXPECT_FLOAT_EQ(r.Events[0].X, -1);
  // The remaining events follow by time. The two axis lines share time 1 and keep the order in
  // which they were written.
  EXPECT_EQ(r.Events[1].Key, KeyCode::E);
  EXPECT_EQ(r.Events[1].Action, InputScriptAction::KEY_TAP);
  EXPECT_EQ(r.Events[2].Name, "Mouse X");
  // An axis name with a space needs no quotes, because the last word of the line is taken as the
  // value. A click path has no such second part and must be quoted.
  EXPECT_EQ(r.Events[3].Name, "Mouse Y");
  EXPECT_FLOAT_EQ(r.Events[3].X, -1);
  EXPECT_EQ(r.Events[4].Pointer, PointerEventKind::DOWN);
  EXPECT_EQ(r.Events[4].Y, 540);
  EXPECT_EQ(r.Events[5].Name, "say \"hi\" # not a comment");
  EXPECT_EQ(r.Events[6].Action, InputScriptAction::CLICK);
  EXPECT_EQ(r.Events[6].Name, "Computer/Desktop/Shop Button");
  EXPECT_EQ(r.Events[6].Line, 7);
}

TEST(InputScriptParse, ErrorsNameTheLineAndProblem) {
  // The number rows cover what a plain conversion might let through: "nan" and "inf" are refused,
  // and so are 1e300, -1e39 and 1e40, which a float cannot hold. The offending word is quoted as
  // it was written.
  struct Case { const char* Script; const char* Error; } cases[] = {
      {"0 key E tap\nsoon key E tap", "line 2: time 'soon' is not a number"},
      {"-1 key E tap", "line 1: time -1 is negative"},
      {"\n\n1", "line 3: missing command after the time"},
      {"1 key Hyper down", "line 1: unknown key 'Hyper'"},
      {"1 key E press", "line 1: key action 'press' is not down, up or tap"},
      {"1 key E", "line 1: key wants a key name and down, up or tap"},
      {"1 axis Horizontal fast", "line 1: axis value 'fast' is not a number"},
      {"1 pointer down 10", "line 1: pointer wants down, up or move and x y"},
      {"1 pointer tap 10 10", "line 1: pointer action 'tap' is not down, up or move"},
      {"1 pointer move 10 y", "line 1: pointer position '10 y' is not two numbers"},
      {"1 text hello", "line 1: text wants one quoted string"},
      {"1 text \"hello", "line 1: unterminated quoted text"},
      {"1 jump", "line 1: unknown command 'jump'"},
      {"1 command store.open", "line 1: command wants one quoted command line"},
      {"1 command \"\"", "line 1: command wants one quoted command line"},
      {"nan key E tap", "line 1: time 'nan' is not a number"},
      {"0 axis Vertical 1e300", "line 1: axis value '1e300' is not a number"},
      {"0 axis Vertical inf", "line 1: axis value 'inf' is not a number"},
      {"0 scroll -1e39", "line 1: scroll value '-1e39' is not a number"},
      {"0 pointer move 1e40 5", "line 1: pointer position '1e40 5' is not two numbers"},
  };
  for (auto& c : cases) {
    auto r = InputScript::Parse(c.Script);
    EXPECT_EQ(r.Error, c.Error) << c.Script;
    EXPECT_TRUE(r.Events.empty());
  }
  // A file that cannot be opened comes back as a failed result, not as an exception.
  EXPECT_FALSE(InputScript::LoadFile("/nonexistent/script.txt").Ok());
}

TEST(InputScriptParse, AByteOrderMarkBeforeLineOneIsNotPartOfIt) {
  // The literal is split because a hex escape takes in all the hex digits that follow it: joined
  // up, "\xBF" would swallow the 0 of "0.5".
  auto r = InputScript::Parse("\xEF\xBB\xBF" "0.5 key E tap\n1 axis Vertical 1\n");
  ASSERT_TRUE(r.Ok()) << r.Error;
  ASSERT_EQ(r.Events.size(), 2u);
  EXPECT_EQ(r.Events[0].Key, KeyCode::E);
  EXPECT_EQ(r.Events[0].Time, 0.5);
  // Anywhere else the bytes are what they are: not a command.
  EXPECT_EQ(InputScript::Parse("0 key E tap\n\xEF\xBB\xBF" "1 key E tap\n").Error.rfind("line 2: ", 0), 0u);
}

// Runs five frames at 0.1 to 0.5 seconds. An event is due once its time is no later than now, so
// the press lands on frame 1, and the release and the axis on frame 3.
TEST(InputScriptPlayer, FeedsDueEventsInOrder) {
  auto r = InputScript::Parse("0.1 key W down\n0.3 key W up\n0.3 axis Horizontal 1\n");
  ASSERT_TRUE(r.Ok());
  Input in;
  InputScriptPlayer player(r.Events);
  double now = 0;
  std::vector<int> downFrames, upFrames;
  for (int frame = 1; frame <= 5; ++frame) {
    now = frame * 0.1;
    // Feeding comes first, so that ProcessFrame takes the events in on the same frame.
    player.Feed(in, now);
    in.ProcessFrame(now);
    if (in.GetKeyDown(KeyCode::W)) downFrames.push_back(frame);
    if (in.GetKeyUp(KeyCode::W)) upFrames.push_back(frame);
  }
  EXPECT_EQ(downFrames, std::vector<int>{1});
  EXPECT_EQ(upFrames, std::vector<int>{3});
  // The axis was set on frame 3 and is read after frame 5: a fed value stays until another
  // replaces it.
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1);
  EXPECT_TRUE(player.Finished());
}

TEST(InputScriptPlayer, CommandLinesGoToTheHandlerInTimeOrder) {
  auto r = InputScript::Parse("1.0 command \"state store_open\"\n0.5 command \"scene.load \\\"Main Menu\\\"\"\n");
  ASSERT_TRUE(r.Ok()) << r.Error;
  Input in;
  InputScriptPlayer player(r.Events);
  std::vector<std::pair<std::string, int>> ran;
  player.SetCommandHandler([&](const std::string& line, int scriptLine) { ran.emplace_back(line, scriptLine); });
  // At 0.75 only the command of 0.5 is due, although it is written second. The handler gets the
  // text with its quotes unescaped, and the script line, 2, from which it came.
  player.Feed(in, 0.75);
  EXPECT_EQ(ran, (std::vector<std::pair<std::string, int>>{{"scene.load \"Main Menu\"", 2}}));
  // An event is due at exactly its own time, not only after it.
  player.Feed(in, 1.0);
  EXPECT_EQ(ran.back(), (std::pair<std::string, int>{"state store_open", 1}));
}

TEST(InputScriptPlayer, ClickGoesToTheHandler) {
  auto r = InputScript::Parse("0 click Menu/Play\n");
  ASSERT_TRUE(r.Ok());
  Input in;
  InputScriptPlayer player(r.Events);
  std::vector<std::string> clicked;
  player.SetClickHandler([&](const std::string& p) { clicked.push_back(p); return true; });
  // An event at time 0 is due on the very first feed, with no time having passed.
  player.Feed(in, 0);
  EXPECT_EQ(clicked, std::vector<std::string>{"Menu/Play"});
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// The whole path: a script played by the engine's frame into the input model.
TEST(InputScriptPlayer, KeyTapThroughTheEngineShowsDownOnExactlyOneFrame) {
  auto r = InputScript::Parse("0.5 key E tap\n");
  ASSERT_TRUE(r.Ok());
  Engine engine;
  // The engine takes ownership of both systems and runs them by priority. The player has to run
  // ahead of the model, though it is added after it.
  engine.AddSystem(std::make_unique<Input>(), kInputPriority);
  engine.AddSystem(std::make_unique<InputScriptPlayer>(r.Events), kInputScriptPlayerPriority);
  Input* in = engine.GetSystem<Input>();
  ASSERT_EQ(in, Input::Current());
  std::vector<double> downAt, upAt;
  // Sixty steps of 1/60 make one second, which leaves room after 0.5 for the release and for a
  // second press that must not come.
  for (int frame = 0; frame < 60; ++frame) {
    engine.Step(1.0f / 60.0f);
    if (in->GetKeyDown(KeyCode::E)) downAt.push_back(Time::RealTime());
    if (in->GetKeyUp(KeyCode::E)) upAt.push_back(Time::RealTime());
  }
  ASSERT_EQ(downAt.size(), 1u);
  EXPECT_GE(downAt[0], 0.5);
  // The upper bound checks the order of the systems: were the model to run before the player, the
  // press would appear one frame later and miss it.
  EXPECT_LT(downAt[0], 0.5 + 1.0 / 60.0);
  ASSERT_EQ(upAt.size(), 1u);
  // A tap is a press and a release at one script time, and the model spreads them over two frames.
  EXPECT_NEAR(upAt[0], downAt[0] + 1.0 / 60.0, 1e-6);
}

// Paused game time does not hold a script back.
TEST(InputScriptPlayer, RunsOnRealTimeWhilePaused) {
  auto r = InputScript::Parse("0.2 axis Vertical 1\n");
  Engine engine;
  engine.AddSystem(std::make_unique<Input>(), kInputPriority);
  engine.AddSystem(std::make_unique<InputScriptPlayer>(r.Events), kInputScriptPlayerPriority);
  // With the scale at 0 game time stands still, but three steps of 0.1 still bring real time to
  // 0.3, past the event at 0.2.
  Time::SetTimeScale(0);
  for (int i = 0; i < 3; ++i) engine.Step(0.1f);
  EXPECT_FLOAT_EQ(Input::Current()->GetAxis("Vertical"), 1);
}

}  // namespace
}  // namespace tw
