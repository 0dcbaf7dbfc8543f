#pragma once
// The game's log: error, warning and information lines to stderr, optionally to a file, and
// capturable in tests (many messages have exact texts that tests check).
#include <functional>
#include <string>
#include <vector>

namespace tw {

enum class LogLevel { INFO = 0, WARNING = 1, ERROR = 2 };

struct LogLine {
  LogLevel Level;
  std::string Text;
};

class Log {
 public:
  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);

  // Every line also goes to this file (appended); empty closes it. False when it cannot be opened.
  static bool SetFile(const std::string& path);
  // Lines below this level are not printed to stderr (they still reach the file and captures).
  static void SetStderrLevel(LogLevel level);
  static const char* LevelName(LogLevel level);
};

// Collects every line written while it lives (nesting is fine). Used by tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return m_Lines; }
  int Count(LogLevel level) const;
  // Number of lines whose text contains the fragment.
  int CountContaining(const std::string& fragment) const;
  bool Contains(const std::string& fragment) const { return CountContaining(fragment) > 0; }
  void Clear() { m_Lines.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> m_Lines;
};

}  // namespace tw
