#include "game/days/DayCycleCanvas.h"

#include "engine/content/FieldReader.h"
#include "engine/ui/UIElement.h"
#include "game/days/DaysUI.h"

namespace tillwick {

void DayCycleCanvas::Configure(tw::FieldReader& f) { f.Read("m_FinishTheDayIndicator", m_FinishTheDayIndicatorPath); }

void DayCycleCanvas::Awake() {
  if (!m_FinishTheDayIndicator)
    m_FinishTheDayIndicator = FindUIElement<tw::UIElement>(m_FinishTheDayIndicatorPath, "DayCycleCanvas");
  ShowFinishTheDayIndicator(false);
}

void DayCycleCanvas::ShowFinishTheDayIndicator(bool show) {
  if (m_FinishTheDayIndicator) m_FinishTheDayIndicator->SetActive(show);
}

}  // namespace tillwick
