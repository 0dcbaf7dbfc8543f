#include "engine/console/Console.h"

#include <algorithm>
#include <ostream>

#include "engine/console/ConsoleSettings.h"
#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIInputField.h"

namespace tw {

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string CommonPrefix(const std::vector<std::string>& words) {
  if (words.empty()) return {};
  std::string p = words.front();
  for (const std::string& w : words) {
    size_t n = 0;
    while (n < p.size() && n < w.size() && p[n] == w[n]) ++n;
    p.resize(n);
  }
  return p;
}

constexpr long kWheelLines = 3;

}  // namespace

Console::Console(CommandRegistry& registry) : m_Registry(registry) { s_Current = this; }

Console::~Console() {
  if (Input* in = Input::Current()) in->ReleaseTextFocus(this);
  if (s_Current == this) s_Current = nullptr;
}

CommandResult Console::Run(const std::string& line, ConsoleSource source) {
  std::string text = Trim(line);
  if (text.empty()) return CommandResult::Done();
  // A command sees a started scene: one built this frame (or before the first frame, for
  // --command) has its Start calls run first, so every listener has subscribed to what the
  // command sets off (a day's end closes the store only once the store listens for it).
  if (Engine* engine = Engine::Current()) engine->GetScene().RunStarts();
  CommandResult result = ConsoleSettings::Current().Enabled
                             ? m_Registry.Execute(text)
                             : CommandResult::Fail("the game console is switched off in this build");
  const bool echo = Echo && (source == ConsoleSource::SCRIPT || source == ConsoleSource::COMMAND_LINE);
  Append(ConsoleLine::Kind::ECHO, "> " + text);
  Log::Info("> " + text);
  if (echo) *Echo << "> " << text << '\n';
  for (const std::string& answer : result.Lines) {
    // A handler's line may hold line breaks; each part is a line of its own.
    size_t start = 0;
    for (;;) {
      size_t nl = answer.find('\n', start);
      std::string part = answer.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      Append(result.Ok ? ConsoleLine::Kind::ANSWER : ConsoleLine::Kind::ERROR, part);
      // A refused command is an answer, not a fault of the game: the log keeps it as information.
      Log::Info(part);
      if (echo) *Echo << part << '\n';
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  }
  if (echo) Echo->flush();
  m_ScrollOffset = 0;  // new output brings the view down to it
  onRan.Invoke(text, result, source);
  return result;
}

void Console::RunScriptCommand(const std::string& line, int /*scriptLine*/) { Run(line, ConsoleSource::SCRIPT); }

void Console::Append(ConsoleLine::Kind kind, const std::string& text) {
  m_Lines.push_back({kind, text});
  size_t cap = size_t(std::max(ConsoleSettings::Current().ScrollBack, ConsoleSettings::kMinScrollBack));
  while (m_Lines.size() > cap) m_Lines.pop_front();
}

bool Console::EnsureView() {
  if (m_View.Built()) return true;
  if (m_ViewFailed) return false;
  UICanvas* canvas = UICanvas::Current();
  if (!canvas) return false;
  const std::string& layout = ConsoleSettings::Current().Layout;
  std::string error;
  try {
    nlohmann::json document = ContentLibrary::Get().ReadJson(layout);
    if (m_View.Build(*canvas, document, layout, error)) {
      if (UIInputField* field = m_View.Field())
        field->onSubmit.Add(this, [this](const std::string& text) { m_Submitted.push_back(text); });
      return true;
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  // Once is enough: the layout does not mend itself while the game runs.
  m_ViewFailed = true;
  Log::Error("Console: cannot show the overlay: " + error);
  return false;
}

bool Console::Open() {
  if (m_Open) return true;
  if (!ConsoleSettings::Current().Enabled || !EnsureView()) return false;
  m_Open = true;
  m_ScrollOffset = 0;
  if (UIInputField* field = m_View.Field()) m_LineBefore = field->Text();
  m_HistoryIndex = m_History.size();
  m_Draft.clear();
  m_View.Show(true);
  if (Input* in = Input::Current()) in->HoldTextFocus(this);
  if (UICanvas* canvas = UICanvas::Current()) {
    canvas->SetFocus(m_View.Field());
    canvas->Layout();
    m_View.Refresh(m_Lines, m_ScrollOffset);
    canvas->Layout();
  }
  return true;
}

void Console::Close() {
  if (!m_Open) return;
  m_Open = false;
  m_Submitted.clear();
  if (UICanvas* canvas = UICanvas::Current(); canvas && canvas->Focused() == m_View.Field()) canvas->ClearFocus();
  m_View.Show(false);
  // Released at the next frame: the key that closed the console does not act in the game.
  if (Input* in = Input::Current()) in->ReleaseTextFocus(this);
  if (UICanvas* canvas = UICanvas::Current()) canvas->Layout();
}

void Console::Submit(const std::string& typed) {
  std::string line = Trim(typed);
  if (UIInputField* field = m_View.Field()) field->SetText("", false);
  m_HistoryIndex = m_History.size();
  m_Draft.clear();
  if (line.empty()) return;
  if (m_History.empty() || m_History.back() != line) {
    m_History.push_back(line);
    size_t cap = size_t(std::max(ConsoleSettings::Current().History, 1));
    if (m_History.size() > cap) m_History.erase(m_History.begin(), m_History.begin() + long(m_History.size() - cap));
  }
  m_HistoryIndex = m_History.size();
  Run(line, ConsoleSource::OVERLAY);
}

void Console::HistoryStep(int direction) {
  UIInputField* field = m_View.Field();
  if (!field || m_History.empty()) return;
  if (direction < 0) {
    if (m_HistoryIndex == 0) return;
    if (m_HistoryIndex == m_History.size()) m_Draft = field->Text();
    --m_HistoryIndex;
  } else {
    if (m_HistoryIndex >= m_History.size()) return;
    ++m_HistoryIndex;
  }
  field->SetText(m_HistoryIndex == m_History.size() ? m_Draft : m_History[m_HistoryIndex], false);
}

void Console::CompleteLine() {
  UIInputField* field = m_View.Field();
  if (!field) return;
  const std::string& text = field->Text();
  std::vector<std::string> options = m_Registry.Complete(text);
  if (options.empty()) return;
  size_t wordStart = text.find_last_of(" \t");
  wordStart = wordStart == std::string::npos ? 0 : wordStart + 1;
  const std::string typed = text.substr(wordStart);
  std::string completed = options.size() == 1 ? options.front() + " " : CommonPrefix(options);
  if (completed.size() > typed.size()) {
    field->SetText(text.substr(0, wordStart) + completed, false);
    return;
  }
  // Nothing more in common: show what the word could become.
  std::string all;
  for (const std::string& o : options) all += (all.empty() ? "" : "  ") + o;
  Append(ConsoleLine::Kind::ANSWER, all);
  m_ScrollOffset = 0;
}

void Console::Scroll(long lines) {
  long total = long(m_Lines.size());
  long rows = m_View.VisibleRows();
  long max = std::max(0L, total - rows);
  m_ScrollOffset = size_t(std::clamp(long(m_ScrollOffset) + lines, 0L, max));
}

void Console::OnAfterLateUpdate() {
  Input* in = Input::Current();
  if (!in) return;
  if (OpenKey != KeyCode::NONE && in->GetKeyDown(OpenKey)) {
    if (!m_Open) {
      Open();
      return;
    }
    // On some layouts the key also types a character ("²", "^"): the line goes back to what it
    // held before this frame's typing.
    if (UIInputField* field = m_View.Field(); field && field->Text() != m_LineBefore) field->SetText(m_LineBefore, false);
    Close();
    return;
  }
  if (!m_Open) return;
  if (in->GetKeyDown(KeyCode::ESCAPE)) {
    Close();
    return;
  }
  std::vector<std::string> submitted = std::move(m_Submitted);
  m_Submitted.clear();
  for (const std::string& line : submitted) Submit(line);
  if (!m_Open) return;  // a command may have closed it
  if (in->GetKeyDown(KeyCode::UP_ARROW)) HistoryStep(-1);
  if (in->GetKeyDown(KeyCode::DOWN_ARROW)) HistoryStep(1);
  if (in->GetKeyDown(KeyCode::TAB)) CompleteLine();
  long page = std::max(1, m_View.VisibleRows() - 1);
  if (in->GetKeyDown(KeyCode::PAGE_UP)) Scroll(page);
  if (in->GetKeyDown(KeyCode::PAGE_DOWN)) Scroll(-page);
  if (float wheel = in->ScrollDelta(); wheel != 0) Scroll(long(wheel > 0 ? kWheelLines : -kWheelLines));
  if (UICanvas* canvas = UICanvas::Current()) {
    // A press elsewhere on the screen takes the focus; the open console keeps the line.
    if (canvas->Focused() != m_View.Field()) canvas->SetFocus(m_View.Field());
    m_View.Refresh(m_Lines, m_ScrollOffset);
    canvas->Layout();
  }
  if (UIInputField* field = m_View.Field()) m_LineBefore = field->Text();
}

}  // namespace tw
