/*
 * Ties the finish-the-day input to being enabled: OnEnable hooks up the current input's events and
 * shows the indicator, and OnDisable undoes both. The handlers switch the component off when the
 * player is disabled or the input is replaced, so the cleanup stays in OnDisable.
 */
#include "game/days/NextDayInteraction.h"

#include "engine/content/FieldReader.h"
#include "engine/runtime/Scene.h"
#include "game/days/DayCycleCanvas.h"
#include "game/days/DayCycleManager.h"
#include "game/days/FinishDayInput.h"

namespace tillwick {

void NextDayInteraction::Configure(tw::FieldReader& f) {
  f.ReadComponent("m_DayCycleManager", m_DayCycleManager);
  f.ReadComponent("m_DayCycleCanvas", m_DayCycleCanvas);
}

DayCycleManager* NextDayInteraction::Manager() const {
  // The configured manager comes first, the shared instance is the fallback.
  return m_DayCycleManager ? m_DayCycleManager : DayCycleManager::Instance();
}

// Off until the day clock allows finishing.
void NextDayInteraction::Awake() { SetEnabled(false); }

void NextDayInteraction::OnEnable() {
  const FinishDayInput* input = FinishDayInput::Current();
  if (!input) {
    SetEnabled(false);
    return;
  }
  // The event pointers are remembered because by the time of Unsubscribe the current input may be
  // another one, and the handlers must come off the events they were added to.
  m_FinishInput = input->OnFinishDay;
  m_PlayerDisabled = input->OnDisable;
  if (m_FinishInput) m_FinishInput->Add(this, &NextDayInteraction::FinishDay);
  if (m_PlayerDisabled) m_PlayerDisabled->Add(this, &NextDayInteraction::PlayerDisabled);
  FinishDayInput::Changed().Add(this, &NextDayInteraction::InputChanged);
  if (!m_DayCycleCanvas && GetScene()) m_DayCycleCanvas = GetScene()->FindObjectOfType<DayCycleCanvas>(true);
  if (m_DayCycleCanvas) m_DayCycleCanvas->ShowFinishTheDayIndicator(true);
}

void NextDayInteraction::OnDisable() {
  Unsubscribe();
  if (m_DayCycleCanvas) m_DayCycleCanvas->ShowFinishTheDayIndicator(false);
}

void NextDayInteraction::Unsubscribe() {
  if (m_FinishInput) m_FinishInput->Remove(this, &NextDayInteraction::FinishDay);
  if (m_PlayerDisabled) m_PlayerDisabled->Remove(this, &NextDayInteraction::PlayerDisabled);
  FinishDayInput::Changed().Remove(this, &NextDayInteraction::InputChanged);
  m_FinishInput = nullptr;
  m_PlayerDisabled = nullptr;
}

void NextDayInteraction::FinishDay() {
  // Hidden before the day is finished, without waiting for OnDisable.
  if (m_DayCycleCanvas) m_DayCycleCanvas->ShowFinishTheDayIndicator(false);
  if (DayCycleManager* m = Manager()) m->FinishTheDay();
}

void NextDayInteraction::PlayerDisabled() { SetEnabled(false); }

void NextDayInteraction::InputChanged() {
  const FinishDayInput* input = FinishDayInput::Current();
  // A change that keeps the same finish event leaves this enabled.
  if (!input || input->OnFinishDay != m_FinishInput) SetEnabled(false);
}

}  // namespace tillwick
