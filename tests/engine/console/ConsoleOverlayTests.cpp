// The console overlay driven through the input model as a player types: the backquote opens it,
// Return runs the line, Up and Down walk the history, Tab completes, the scroll-back keeps and
// scrolls its lines, Escape closes it and the text focus goes back a frame later. Input scripts'
// command lines reach the same console.
#include <gtest/gtest.h>

#include "engine/console/Console.h"
#include "engine/console/ConsoleSettings.h"
#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIInputField.h"

namespace tw {
namespace {

class ConsoleOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ContentLibrary::Get().SetRoot(TW_CONTENT_DIR);
    R.Register("echo", "says it back", {CommandArg::Text("TEXT")},
               [](const CommandArgs& a) { return CommandResult::Done({a.Text(0)}); });
    R.Register("money.add", "adds money", {CommandArg::Number("AMOUNT")}, [](const CommandArgs&) { return CommandResult::Done(); });
    m_Engine.AddSystem(std::make_unique<Input>(), kInputPriority);
    m_Engine.AddSystem(std::make_unique<UICanvas>(), 50);
    auto console = std::make_unique<Console>(R);
    C = console.get();
    m_Engine.AddSystem(std::move(console), kConsolePriority);
  }
  void TearDown() override { ConsoleSettings::Current() = ConsoleSettings(); }

  Input& In() { return *Input::Current(); }
  UIInputField& Field() { return *C->View().Field(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) m_Engine.Step(1.0f / 60);
  }
  void Tap(KeyCode key) {
    In().QueueKey(key, true);
    In().QueueKey(key, false);
    Step();
  }
  void Type(const std::string& text) {
    In().QueueText(text);
    Step();
  }
  void Open() {
    Tap(KeyCode::BACKQUOTE);
    ASSERT_TRUE(C->IsOpen());
  }

  CommandRegistry R;
  Engine m_Engine;
  Console* C = nullptr;
};

TEST_F(ConsoleOverlayTest, ReturnRunsTheLineAndUpAndDownWalkTheHistory) {
  Open();
  EXPECT_TRUE(In().TextFocused());
  EXPECT_EQ(UICanvas::Current()->Focused(), &Field());
  // The text and the Return of one frame: the line holds the text before it runs.
  In().QueueText("echo `hi`");
  In().QueueKey(KeyCode::RETURN, true);
  In().QueueKey(KeyCode::RETURN, false);
  Step();
  ASSERT_GE(C->ScrollBack().size(), 2u);
  EXPECT_EQ(C->ScrollBack()[C->ScrollBack().size() - 2].Text, "> echo hi");  // the toggle key is never typed
  EXPECT_EQ(C->ScrollBack().back().Text, "hi");
  EXPECT_EQ(Field().Text(), "");
  EXPECT_TRUE(C->IsOpen());
  EXPECT_EQ(UICanvas::Current()->Focused(), &Field());  // Return keeps the line for the next command

  Type("money.add x");
  Tap(KeyCode::RETURN);
  EXPECT_EQ(C->ScrollBack().back().Text, "money.add: 'x' is not a number");
  EXPECT_EQ(C->ScrollBack().back().LineKind, ConsoleLine::Kind::ERROR);
  std::vector<std::string> shown = C->View().ShownRows();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "money.add: 'x' is not a number");  // the newest line at the bottom

  Type("ech");  // a draft, kept while walking the history
  Tap(KeyCode::UP_ARROW);
  EXPECT_EQ(Field().Text(), "money.add x");
  Tap(KeyCode::UP_ARROW);
  EXPECT_EQ(Field().Text(), "echo hi");
  Tap(KeyCode::UP_ARROW);
  EXPECT_EQ(Field().Text(), "echo hi");
  Tap(KeyCode::DOWN_ARROW);
  Tap(KeyCode::DOWN_ARROW);
  EXPECT_EQ(Field().Text(), "ech");
  EXPECT_EQ(C->History(), (std::vector<std::string>{"echo hi", "money.add x"}));
}

TEST_F(ConsoleOverlayTest, TabCompletesTheWordOrListsWhatItCouldBe) {
  Open();
  Type("mo");
  Tap(KeyCode::TAB);
  EXPECT_EQ(Field().Text(), "money.add ");
  Field().SetText("s", false);
  Tap(KeyCode::TAB);
  EXPECT_EQ(Field().Text(), "state ");
  R.Register("store.open", "opens", {}, [](const CommandArgs&) { return CommandResult::Done(); });
  Field().SetText("s", false);
  Tap(KeyCode::TAB);
  EXPECT_EQ(Field().Text(), "st");  // as far as state and store.open agree
  size_t before = C->ScrollBack().size();
  Tap(KeyCode::TAB);
  EXPECT_EQ(Field().Text(), "st");
  ASSERT_EQ(C->ScrollBack().size(), before + 1);
  EXPECT_EQ(C->ScrollBack().back().Text, "state  store.open");
}

TEST_F(ConsoleOverlayTest, EscapeClosesAndTheKeyboardReturnsOnTheNextFrame) {
  Open();
  Tap(KeyCode::ESCAPE);
  EXPECT_FALSE(C->IsOpen());
  EXPECT_FALSE(C->View().Root()->ActiveSelf());
  // The frame that closed it still belongs to the text, so its Escape reaches no game key.
  EXPECT_TRUE(In().TextFocused());
  Step();
  EXPECT_FALSE(In().TextFocused());
  EXPECT_EQ(UICanvas::Current()->Focused(), nullptr);
  // The backquote toggles it back and forth; what the key types on other layouts stays out.
  Open();
  Type("echo");
  In().QueueText("\xC2\xB2");  // "²"
  Tap(KeyCode::BACKQUOTE);
  EXPECT_FALSE(C->IsOpen());
  Open();
  EXPECT_EQ(Field().Text(), "echo");
}

TEST_F(ConsoleOverlayTest, ScrollBackKeepsItsLinesAndScrolls) {
  for (int i = 0; i < 400; ++i) C->Run("echo line" + std::to_string(i));
  EXPECT_EQ(C->ScrollBack().size(), size_t(ConsoleSettings::Current().ScrollBack));
  EXPECT_GE(C->ScrollBack().size(), 200u);
  EXPECT_EQ(C->ScrollBack().back().Text, "line399");
  Open();
  std::vector<std::string> bottom = C->View().ShownRows();
  ASSERT_GT(bottom.size(), 5u);
  EXPECT_EQ(bottom.back(), "line399");
  Tap(KeyCode::PAGE_UP);
  std::vector<std::string> up = C->View().ShownRows();
  EXPECT_EQ(C->ScrollOffset(), bottom.size() - 1);
  EXPECT_EQ(up.back(), bottom.front());  // a page up keeps one line of the page before
  for (int i = 0; i < 200; ++i) {
    In().QueueScroll(1);
    Step();
  }
  EXPECT_EQ(C->View().ShownRows().front(), C->ScrollBack().front().Text);  // stops at the oldest line
  Type("echo new");
  Tap(KeyCode::RETURN);
  EXPECT_EQ(C->ScrollOffset(), 0u);
  EXPECT_EQ(C->View().ShownRows().back(), "new");
}

TEST_F(ConsoleOverlayTest, SwitchedOffItNeitherOpensNorRuns) {
  ConsoleSettings::Current().Enabled = false;
  Tap(KeyCode::BACKQUOTE);
  EXPECT_FALSE(C->IsOpen());
  EXPECT_FALSE(In().TextFocused());
  EXPECT_EQ(C->Run("echo hi").Error(), "the game console is switched off in this build");
}

TEST_F(ConsoleOverlayTest, ScriptCommandLinesRunInTheConsole) {
  auto parsed = InputScript::Parse("0 command \"echo \\\"from a script\\\"\"\n");
  ASSERT_TRUE(parsed.Ok()) << parsed.Error;
  m_Engine.AddSystem(std::make_unique<InputScriptPlayer>(parsed.Events), kInputScriptPlayerPriority);
  std::vector<std::pair<std::string, ConsoleSource>> ran;
  C->onRan.Add(this, [&ran](const std::string& line, const CommandResult&, ConsoleSource s) { ran.emplace_back(line, s); });
  Step();
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].first, "echo \"from a script\"");
  EXPECT_EQ(ran[0].second, ConsoleSource::SCRIPT);
  EXPECT_EQ(C->ScrollBack().back().Text, "from a script");
}

}  // namespace
}  // namespace tw
