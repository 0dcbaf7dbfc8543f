/*
 * Sends each log line to stderr if its level reaches the threshold, to the file if one is open,
 * and to each live LogCapture. Info, Warning and Error all go through Write. The file, threshold
 * and capture list are function-local statics, built on first use, so code that runs before main
 * can log too.
 */
#include "engine/runtime/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace tw {
namespace {
std::unique_ptr<std::ofstream>& File() {
  static std::unique_ptr<std::ofstream> f;
  return f;
}
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> c;
  return c;
}
LogLevel& StderrLevel() {
  static LogLevel l = LogLevel::INFO;
  return l;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::INFO: return "INFO";
    case LogLevel::WARNING: return "WARNING";
    case LogLevel::ERROR: return "ERROR";
  }
  return "INFO";
}

void Log::Write(LogLevel level, const std::string& text) {
  if (level >= StderrLevel()) std::cerr << LevelName(level) << ": " << text << '\n';
  if (auto& f = File()) {
    *f << LevelName(level) << ' ' << text << '\n';
    // Flushing per line keeps the last messages in the file even if the program crashes right
    // after.
    f->flush();
  }
  for (LogCapture* c : Captures()) c->m_Lines.push_back({level, text});
}

void Log::Info(const std::string& text) { Write(LogLevel::INFO, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::WARNING, text); }
void Log::Error(const std::string& text) { Write(LogLevel::ERROR, text); }

bool Log::SetFile(const std::string& path) {
  // The old file closes first, so if the new path cannot be opened, file logging stays off.
  // Opening discards what the path held before.
  File().reset();
  if (path.empty()) return true;
  auto f = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*f) return false;
  File() = std::move(f);
  return true;
}

void Log::SetStderrLevel(LogLevel level) { StderrLevel() = level; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
  auto& c = Captures();
  // The list holds raw pointers: one left behind would make the next Write push into a dead
  // object.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int LogCapture::Count(LogLevel level) const {
  return int(std::count_if(m_Lines.begin(), m_Lines.end(), [&](const LogLine& l) { return l.Level == level; }));
}

int LogCapture::CountContaining(const std::string& fragment) const {
  return int(std::count_if(m_Lines.begin(), m_Lines.end(),
                           [&](const LogLine& l) { return l.Text.find(fragment) != std::string::npos; }));
}

}  // namespace tw
