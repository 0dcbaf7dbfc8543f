/*
 * Keeps the wish to show the indicator apart from its actual visibility: ShowFinishTheDayIndicator
 * stores the wish, and Apply combines it with the touch mode. Update applies it again, so a change
 * of input mode takes effect without a new call. A click queues a key press and release, leaving
 * the rest to whatever reads that key.
 */
#include "game/days/DayCycleCanvas.h"

#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"

#include "engine/content/FieldReader.h"
#include "engine/ui/UIElement.h"
#include "game/days/DaysUI.h"

namespace tillwick {

void DayCycleCanvas::Configure(tw::FieldReader& f) { f.Read("m_FinishTheDayIndicator", m_FinishTheDayIndicatorPath); }

void DayCycleCanvas::Awake() {
  if (!m_FinishTheDayIndicator)
    m_FinishTheDayIndicator = FindUIElement<tw::UIElement>(m_FinishTheDayIndicatorPath, "DayCycleCanvas");
  if (auto* button = dynamic_cast<tw::UIButton*>(m_FinishTheDayIndicator))
    button->onClick.Add(this, [] {
      if (tw::Input* input = tw::Input::Current()) {
        input->QueueKey(tw::KeyCode::KEYPAD_ENTER, true);
        input->QueueKey(tw::KeyCode::KEYPAD_ENTER, false);
      }
    });
  ShowFinishTheDayIndicator(false);
}

void DayCycleCanvas::ShowFinishTheDayIndicator(bool show) {
  m_Shown = show;
  Apply();
}

void DayCycleCanvas::Update() { Apply(); }

void DayCycleCanvas::Apply() {
  if (!m_FinishTheDayIndicator) return;
  tw::Input* input = tw::Input::Current();
  bool touch = input && input->TouchMode();
  // Apply runs on every update, so SetActive is called only when the state changes.
  if (m_FinishTheDayIndicator->ActiveSelf() != (m_Shown && !touch)) m_FinishTheDayIndicator->SetActive(m_Shown && !touch);
}

}  // namespace tillwick
