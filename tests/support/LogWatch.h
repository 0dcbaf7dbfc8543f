#pragma once
// Watches the log for a whole test the way a player would notice trouble: a warning or error
// line nobody expected fails the test at its end. A test that provokes one says so first with
// Expect("fragment of the line"); an expected line that never came fails the test too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Log.h"

namespace tw::test {

class LogWatch {
 public:
  // Every warning or error line containing the fragment is expected (at least one must come).
  void Expect(const std::string& fragment) { m_Expected.push_back({fragment, false}); }
  // Reports unexpected lines and expectations that went unmet; then starts afresh.
  void Check() {
    for (const LogLine& line : m_Capture.Lines()) {
      if (line.Level == LogLevel::INFO) continue;
      bool expected = false;
      for (auto& e : m_Expected)
        if (line.Text.find(e.Fragment) != std::string::npos) expected = e.Seen = true;
      if (!expected) ADD_FAILURE() << "unexpected " << Log::LevelName(line.Level) << " in the log: " << line.Text;
    }
    for (auto& e : m_Expected)
      if (!e.Seen) ADD_FAILURE() << "the log never said: " << e.Fragment;
    m_Capture.Clear();
    m_Expected.clear();
  }
  const LogCapture& Capture() const { return m_Capture; }

 private:
  struct Expectation {
    std::string Fragment;
    bool Seen;
  };
  LogCapture m_Capture;
  std::vector<Expectation> m_Expected;
};

}  // namespace tw::test
