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
  std::snprintf(buffer, sizeof buffer, "%02d:%02d<size=%g>%s", hour, minute, double(fontSize * 0.4f), am ? "AM" : "PM");
  return buffer;
}

void TimeText::Start() {
  if (!m_Text) m_Text = FindUIElement<tw::UIText>(m_TextPath, "TimeText");
  m_DayCycleManager = DayCycleManager::Instance();
  if (m_DayCycleManager) {
    m_DayCycleManager->OnTimeChanged.Add(this, &TimeText::Refresh);
    m_DayCycleManager->OnDisabled.Add(this, &TimeText::DayCycleDisabled);
  }
  Refresh();
}

void TimeText::Refresh() {
  if (!m_Text || !m_DayCycleManager) return;
  m_Text->SetText(Format(m_DayCycleManager->CurrentHour(), m_DayCycleManager->CurrentMinute(), m_DayCycleManager->AM(),
                         m_Text->FontSize));
}

void TimeText::DayCycleDisabled() {
  if (m_DayCycleManager) {
    m_DayCycleManager->OnTimeChanged.Remove(this, &TimeText::Refresh);
    m_DayCycleManager->OnDisabled.Remove(this, &TimeText::DayCycleDisabled);
  }
  m_DayCycleManager = nullptr;
}

void TimeText::OnDestroy() {
  if (m_DayCycleManager && m_DayCycleManager == DayCycleManager::Instance()) DayCycleDisabled();
}

}  // namespace tillwick
