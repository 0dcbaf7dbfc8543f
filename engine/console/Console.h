#pragma once
// The game console: runs command lines from the overlay, from input scripts and from the command
// line through one registry, keeps the scroll-back and the history, and shows the overlay on the
// backquote key (or the one the game gives it, OpenKey). While the overlay is open the console
// holds the input model's text focus, so no game key acts and the player stands still; closing
// gives it back, changing nothing else. It is not a pause: the game runs on behind it.
//
// Keys while open: Return runs the line, Up and Down go through the history, Tab completes the
// word being typed, Page Up / Page Down and the wheel scroll, Escape or the backquote close it.
#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/console/CommandRegistry.h"
#include "engine/console/ConsoleView.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptCommandTarget.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Event.h"

namespace tw {

enum class ConsoleSource { OVERLAY, SCRIPT, COMMAND_LINE, CODE };

// After the UI canvas in the late phase, so the input line has taken this frame's typing.
constexpr int kConsolePriority = 60;

class Console : public EngineSystem, public ScriptCommandTarget {
 public:
  explicit Console(CommandRegistry& registry = CommandRegistry::Get());
  ~Console() override;

  // The console of this process (the newest one made, while it lives), or null.
  static Console* Current() { return s_Current; }

  CommandRegistry& Registry() { return m_Registry; }

  // Lines from input scripts and the command line are also written here: "> " and the command,
  // then the answer as it is (the game's stdout; none in tests).
  std::ostream* Echo = nullptr;

  // Runs one line: logs "> line" and the answer, keeps both in the scroll-back, and raises
  // onRan. The scene's pending Start calls run first. With the console switched off in the
  // content settings every line fails.
  CommandResult Run(const std::string& line, ConsoleSource source = ConsoleSource::CODE);
  Event<const std::string&, const CommandResult&, ConsoleSource> onRan;
  void RunScriptCommand(const std::string& line, int scriptLine) override;

  // The key that opens and closes the overlay (the game's key table may move it).
  KeyCode OpenKey = KeyCode::BACKQUOTE;

  bool IsOpen() const { return m_Open; }
  // False when the console is switched off or its layout cannot be built (logged).
  bool Open();
  void Close();

  const std::deque<ConsoleLine>& ScrollBack() const { return m_Lines; }
  const std::vector<std::string>& History() const { return m_History; }
  // Lines scrolled up from the newest.
  size_t ScrollOffset() const { return m_ScrollOffset; }
  ConsoleView& View() { return m_View; }

  void OnAfterLateUpdate() override;

 private:
  void Append(ConsoleLine::Kind kind, const std::string& text);
  void Submit(const std::string& line);
  void HistoryStep(int direction);
  void CompleteLine();
  void Scroll(long lines);
  bool EnsureView();

  static inline Console* s_Current = nullptr;
  CommandRegistry& m_Registry;
  ConsoleView m_View;
  bool m_Open = false;
  bool m_ViewFailed = false;
  std::deque<ConsoleLine> m_Lines;
  size_t m_ScrollOffset = 0;
  std::vector<std::string> m_History;
  size_t m_HistoryIndex = 0;  // m_History.size(): the line being typed
  std::string m_Draft;
  std::string m_LineBefore;  // the input line as the last frame left it
  std::vector<std::string> m_Submitted;  // typed lines, run after the canvas's pass
};

}  // namespace tw
