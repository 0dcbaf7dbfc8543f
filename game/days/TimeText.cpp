/*
 * Shows the day cycle's clock in a text element, written once at start and again whenever the
 * cycle reports a time change.
 */
#include "game/days/TimeText.h"

#include <cstdio>

#include "engine/content/FieldReader.h"
#include "engine/ui/UIText.h"
#include "game/days/DayCycleManager.h"
#include "game/days/DaysUI.h"

namespace tillwick {

void TimeText::Configure(tw::FieldReader& f) { f.Read("m_Text", m_TextPath); }

std::string TimeText::Format(int hour, int minute, bool am, float fontSize) {
  char buffer[64];
  // At font size 30 the mark gets size 12 (30 * 0.4). The size tag needs no closing because
  // nothing follows the mark.
  std::snprintf(buffer, sizeof buffer, "%02d:%02d<size=%g>%s", hour, minute, double(fontSize * 0.4f), am ? "AM" : "PM");
  return buffer;
}

void TimeText::Start() {
  if (!m_Text) m_Text = FindUIElement<tw::UIText>(m_TextPath, "TimeText");
  // The subscription ends with the text.
  if (DayCycleManager* day = DayCycleManager::Instance()) day->OnTimeChanged.Add(this, &TimeText::Refresh);
  // Fills the text at once; otherwise it would keep its old content until the first time change.
  Refresh();
}

void TimeText::Refresh() {
  DayCycleManager* day = DayCycleManager::Instance();
  if (!m_Text || !day) return;
  m_Text->SetText(Format(day->CurrentHour(), day->CurrentMinute(), day->AM(), m_Text->FontSize));
}

}  // namespace tillwick
