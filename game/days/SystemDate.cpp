/*
 * Keeps a text element showing the current date: a routine begun at start formats the date, writes
 * it, waits out the interval and repeats.
 */
#include "game/days/SystemDate.h"

#include <cstdio>

#include "engine/content/FieldReader.h"
#include "engine/ui/UIText.h"
#include "game/days/DaysUI.h"

namespace tillwick {

namespace {
std::tm LocalNow() {
  std::time_t t = std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}
}  // namespace

void SystemDate::Configure(tw::FieldReader& f) {
  f.Read("m_DateText", m_DateTextPath);
  f.Read("m_UpdateInterval", m_UpdateInterval);
}

std::string SystemDate::Format(const std::tm& date) {
  char buffer[32];
  // tm_year counts from 1900 and tm_mon from 0, so 124 prints as 2024 and month 0 as 01.
  std::snprintf(buffer, sizeof buffer, "%04d.%02d.%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
  return buffer;
}

void SystemDate::Start() {
  if (!m_DateText) m_DateText = FindUIElement<tw::UIText>(m_DateTextPath, "SystemDate");
  StartRoutine(UpdateDate());
}

tw::Routine SystemDate::UpdateDate() {
  for (;;) {
    // Now is looked at on each round, so a clock replaced while running shows from the next write.
    if (m_DateText) m_DateText->SetText(Format(Now ? Now() : LocalNow()));
    co_await tw::WaitForSecondsRealtime(m_UpdateInterval);
  }
}

}  // namespace tillwick
