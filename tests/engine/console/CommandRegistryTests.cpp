// The registry on its own: argument checks and their one-line errors, the built-in help and
// state, and completion. A small registry of sample commands stands in for the game's.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/console/CommandRegistry.h"
#include "engine/console/ConsoleSettings.h"
#include "engine/console/JsonText.h"

namespace tw {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Shared by the commands that should succeed. It captures the fixture, which is fine because
    // the registry holding it is a member of the same fixture.
    auto record = [this](const CommandArgs& a) {
      ++Runs;
      Last = a;
      return CommandResult::Done({"ran"});
    };
    R.Register("money.add", "adds money", {CommandArg::Number("AMOUNT")}, record);
    R.Register("count", "counts", {CommandArg::Integer("N")}, record);
    R.Register("lights", "switches lights", {CommandArg::OneOf("on|off", {"on", "off"})}, record);
    R.Register("store.open", "opens", {}, record);
    // The last argument makes the word optional: day.finish runs with or without it, and help
    // shows it in brackets.
    R.Register("day.finish", "finishes", {CommandArg::OneOf("force", {"force"}, true)}, record);
    R.Register("day.next", "next day", {}, record);
    R.Register("go", "goes to a scene", {CommandArg::Text("NAME")}, record);
    R.Register("fails", "always fails", {}, [](const CommandArgs&) { return CommandResult::Fail("broken"); });
    R.Register("throws", "throws", {}, [](const CommandArgs&) -> CommandResult { throw std::runtime_error("boom"); });
  }
  CommandRegistry R;
  // Counts runs of the recording handler alone; the handlers of fails and throws leave it
  // untouched.
  int Runs = 0;
  // A copy of the arguments from the latest recorded run; a refused line leaves the previous ones
  // here.
  CommandArgs Last;
};

TEST_F(RegistryTest, BadLinesGiveOneLineAndRunNothing) {
  // The cases pin down distinctions that are easy to lose. Names are case-sensitive, and a number
  // must use up its whole word. The word inf is "not finite" while 1e999, too large for a double,
  // is "out of range". A quoted "o n" arrives as one argument, so it fails as a choice and not by
  // count. An unclosed quote is reported without a command name.
  struct Case { const char* Line; const char* Error; } cases[] = {
      {"x", "unknown command 'x'; try help"},
      {"Store.open", "unknown command 'Store.open'; try help"},
      {"money.add abc", "money.add: 'abc' is not a number"},
      {"money.add 12abc", "money.add: '12abc' is not a number"},
      {"money.add inf", "money.add: 'inf' is not a finite number"},
      {"money.add nan", "money.add: 'nan' is not a finite number"},
      {"money.add 1e999", "money.add: '1e999' is out of range"},
      {"money.add", "money.add: needs AMOUNT (usage: money.add AMOUNT)"},
      {"money.add 1 2", "money.add: too many arguments (usage: money.add AMOUNT)"},
      {"count 2.5", "count: '2.5' is not a whole number"},
      {"count 99999999999999999999", "count: '99999999999999999999' is out of range"},
      {"lights maybe", "lights: 'maybe' is not on or off"},
      {"lights \"o n\"", "lights: 'o n' is not one word"},
      {"store.open now", "store.open: takes no arguments"},
      {"day.finish hard", "day.finish: 'hard' is not force"},
      {"go Main Scene", "go: too many arguments (usage: go NAME); put a text with spaces in quotes"},
      {"go \"Main Scene", "a quoted text has no closing quote"},
      {"fails", "fails: broken"},
      {"throws", "throws: failed: boom"},
  };
  for (const Case& c : cases) {
    CommandResult r = R.Execute(c.Line);
    EXPECT_FALSE(r.Ok) << c.Line;
    // Later checks read the error of this result, so a wrong line count ends the test here.
    ASSERT_EQ(r.Lines.size(), 1u) << c.Line;
    EXPECT_EQ(r.Error(), c.Error) << c.Line;
  }
  // Zero runs shows that arguments are checked before the handler is called, not after it.
  EXPECT_EQ(Runs, 0);
}

TEST_F(RegistryTest, GoodLinesReachTheHandlerTyped) {
  // A leading plus sign is accepted, and the handler gets the value as a double.
  EXPECT_TRUE(R.Execute("money.add +12.5").Ok);
  EXPECT_DOUBLE_EQ(Last.Number(0), 12.5);
  EXPECT_TRUE(R.Execute("  count   -7  ").Ok);
  EXPECT_EQ(Last.Integer(0), -7);
  // Once C++ has read the literal, the line is go "Main \"Big\" Scene": inside quotes a backslash
  // keeps the quote mark as part of the text.
  EXPECT_TRUE(R.Execute("go \"Main \\\"Big\\\" Scene\"").Ok);
  EXPECT_EQ(Last.Text(0), "Main \"Big\" Scene");
  EXPECT_TRUE(R.Execute("day.finish").Ok);
  // An optional argument left out is absent, not empty, so a handler has to ask Has before it
  // relies on the value.
  EXPECT_FALSE(Last.Has(0));
  EXPECT_TRUE(R.Execute("day.finish force").Ok);
  EXPECT_EQ(Last.Text(0), "force");
  EXPECT_EQ(Runs, 5);
  // An empty line is nothing, not an unknown command.
  CommandResult empty = R.Execute("   ");
  EXPECT_TRUE(empty.Ok);
  EXPECT_TRUE(empty.Lines.empty());
  EXPECT_EQ(Runs, 5);
}

TEST_F(RegistryTest, ALaterRegistrationTakesTheNameOver) {
  // SetUp has already registered day.next. The second registration replaces its handler, and the
  // name must still be listed once.
  R.Register("day.next", "presses continue", {}, [](const CommandArgs&) { return CommandResult::Done({"continued"}); });
  EXPECT_EQ(R.Execute("day.next").Lines, std::vector<std::string>{"continued"});
  std::vector<std::string> names = R.Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "day.next"), 1);
}

TEST_F(RegistryTest, HelpListsAllOneOrAGroup) {
  CommandResult all = R.Execute("help");
  ASSERT_TRUE(all.Ok);
  EXPECT_EQ(all.Lines.size(), R.Names().size());  // sorted, help and state included
  // Lines are sorted by name, not by order of registration: money.add was registered first, yet
  // count leads.
  EXPECT_EQ(all.Lines.front(), "count N \u2014 counts");
  EXPECT_EQ(all.Lines[1], "day.finish [force] \u2014 finishes");

  CommandResult one = R.Execute("help lights");
  EXPECT_EQ(one.Lines, (std::vector<std::string>{"lights on|off", "  switches lights", "  on|off: on or off"}));
  // No command is called day, so the word is taken as the part before the dot and selects
  // day.finish and day.next.
  CommandResult group = R.Execute("help day");
  EXPECT_EQ(group.Lines, (std::vector<std::string>{"day.finish [force] \u2014 finishes", "day.next \u2014 next day"}));
  EXPECT_EQ(R.Execute("help nothing").Error(), "help: unknown command 'nothing'; try help");
}

TEST_F(RegistryTest, StateKeepsItsKeysInOrderAndNullsWhatIsMissing) {
  R.AddStateMember("day", [] { return nlohmann::ordered_json(3); });
  R.AddStateMember("store_open", [] { return nlohmann::ordered_json(nullptr); });
  // A getter that throws costs its own member, which becomes null; the rest of the state is still
  // reported.
  R.AddStateMember("broken", []() -> nlohmann::ordered_json { throw std::runtime_error("gone"); });
  // The ordered type matters here: plain nlohmann::json sorts its keys and would put held before
  // position.
  R.AddStateMember("player", [] { return nlohmann::ordered_json{{"position", {1.5, 0, -2}}, {"held", nullptr}}; });
  // Adding day again swaps the getter but keeps its first place, so the output starts with day and
  // shows 4, not 3.
  R.AddStateMember("day", [] { return nlohmann::ordered_json(4); });  // replaced in place
  EXPECT_EQ(R.StateKeys(), (std::vector<std::string>{"day", "store_open", "broken", "player"}));

  CommandResult state = R.Execute("state");
  ASSERT_TRUE(state.Ok);
  EXPECT_EQ(state.Lines, (std::vector<std::string>{"{", "  \"day\": 4,", "  \"store_open\": null,", "  \"broken\": null,",
                                                   "  \"player\": {\"position\": [1.5, 0, -2], \"held\": null}", "}"}));
  std::string joined;
  for (auto& l : state.Lines) joined += l + "\n";
  // The line breaks are for reading only: joined again, the lines must parse back to the same
  // state.
  EXPECT_EQ(nlohmann::ordered_json::parse(joined), R.State());

  // A single member still comes wrapped in an object, so the reply is valid JSON by itself.
  EXPECT_EQ(R.Execute("state day").Lines, std::vector<std::string>{"{\"day\": 4}"});
  EXPECT_EQ(R.Execute("state money").Error(), "state: no member 'money'; the members are day, store_open, broken, player");
}

TEST(JsonText, ShortContainersStayOnOneLineLongOnesGoOneMemberALine) {
  // On one line the value of inventory would take 77 characters and is split, while apples takes
  // 29 and stays whole. The note is a plain string with nothing to split, so it keeps its line
  // however long it is.
  nlohmann::ordered_json v = {
      {"inventory", {{"apples", {{"shelf", 4}, {"boxes", {1, 2}}}}, {"pears", {{"shelf", 0}, {"boxes", nlohmann::ordered_json::array()}}}}},
      {"note", std::string(80, 'x')}};
  std::vector<std::string> lines = JsonLines(v);
  EXPECT_EQ(lines, (std::vector<std::string>{"{", "  \"inventory\": {", "    \"apples\": {\"shelf\": 4, \"boxes\": [1, 2]},",
                                             "    \"pears\": {\"shelf\": 0, \"boxes\": []}", "  },",
                                             "  \"note\": \"" + std::string(80, 'x') + "\"", "}"}));
  EXPECT_EQ(JsonLines(nlohmann::ordered_json::object()), std::vector<std::string>{"{}"});
}

TEST_F(RegistryTest, CompletionOffersNamesKeysAndChoices) {
  R.AddStateMember("scene", [] { return nlohmann::ordered_json("Main Scene"); });
  R.AddStateMember("store_open", [] { return nlohmann::ordered_json(false); });
  // The first word completes to command names, the built-in state among them.
  EXPECT_EQ(R.Complete("st"), (std::vector<std::string>{"state", "store.open"}));
  EXPECT_EQ(R.Complete("help mo"), std::vector<std::string>{"money.add"});
  // The same letter s now gives state members, because the argument of state is completed from the
  // registered keys.
  EXPECT_EQ(R.Complete("state s"), (std::vector<std::string>{"scene", "store_open"}));
  // Choices come back sorted, although the command was registered with on before off.
  EXPECT_EQ(R.Complete("lights o"), (std::vector<std::string>{"off", "on"}));
  // The trailing space begins a second argument, and lights takes just one, so there is nothing to
  // offer.
  EXPECT_EQ(R.Complete("lights on "), std::vector<std::string>{});
  EXPECT_EQ(R.Complete("zz"), std::vector<std::string>{});
}

TEST(ConsoleSettingsRead, ChecksEveryField) {
  struct Case { const char* Json; const char* Error; } cases[] = {
      {R"({"Enabled": "yes"})", "console.json: field \"Enabled\" must be true or false"},
      {R"({"ScrollBack": 50})", "console.json: field \"ScrollBack\" must be from 200 to 100000 lines"},
      {R"({"History": 0})", "console.json: field \"History\" must be from 1 to 10000 lines"},
      {R"({"Layout": ""})", "console.json: field \"Layout\" must name a layout file"},
      {R"({"Limits": {"money.add": -5}})", "console.json: field \"Limits.money.add\" must be above 0"},
      {R"({"Limits": {"money.add": "lots"}})", "console.json: field \"Limits.money.add\" must be a number"},
      {R"({"Colour": 1})", "console.json: field \"Colour\" is not a field of the console settings"},
  };
  for (const Case& c : cases) {
    // Settings and error are new for each case, so a message can't be left over from the case
    // before.
    ConsoleSettings s;
    std::string error;
    EXPECT_FALSE(ConsoleSettings::FromJson(nlohmann::json::parse(c.Json), s, error)) << c.Json;
    EXPECT_EQ(error, c.Error);
  }
  ConsoleSettings s;
  std::string error;
  // The field named comment is accepted, though an unknown field such as Colour is refused.
  ASSERT_TRUE(ConsoleSettings::FromJson(
      nlohmann::json::parse(R"({"comment": "x", "Enabled": false, "ScrollBack": 300, "Limits": {"money.add": 50}})"), s, error))
      << error;
  EXPECT_FALSE(s.Enabled);
  EXPECT_EQ(s.ScrollBack, 300);
  // The second argument is the fallback: money.add has 50 in the JSON, which wins over 1, while
  // time.scale has no entry and gives back 7.
  EXPECT_EQ(s.Limit("money.add", 1), 50);
  EXPECT_EQ(s.Limit("time.scale", 7), 7);
}

}  // namespace
}  // namespace tw
