/*
 * Keeps a balance label in step with the money manager and floats changes up from a point as
 * fading numbers. Start finds the UI elements, subscribes Refresh and calls it once for the
 * opening balance. Refresh rewrites and pops the label, then plays a nonzero change on an idle
 * indicator from a pool that grows on demand. An indicator becomes idle again when its rise
 * completes.
 */
#include "game/core/MoneyText.h"

#include <cmath>

#include "engine/runtime/Tween.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UITweens.h"
#include "game/core/Extensions.h"

namespace tillwick {

InGameTextIndicator::~InGameTextIndicator() {
  if (tw::UIElement* t = m_TextRef.Get()) {
    tw::Tweens::Kill(t);
    t->SetActive(false);
  }
}

void InGameTextIndicator::Setup(const std::string& text, bool success, std::function<void()> onDone) {
  m_Busy = true;
  Text->SetText(text);
  Text->TextColor = success ? m_SuccessColor : m_FailColor;
  Text->SetActive(true);
  tw::UIText* t = Text;
  // Numbers the run for the delayed fade: the first Setup makes it 1 and its completion 2, so a
  // late callback holding 1 does nothing.
  int run = ++*m_Run;
  // The UI's y axis points down, so rising is towards negative y.
  tw::UITweens::AnchorMoveTo(*t, {t->AnchoredPosition.x, -kRise}, kRiseTime)->OnComplete([this, t, onDone] {
    ++*m_Run;               // a fade still to come belongs to a finished run
    tw::Tweens::Kill(t);    // and one still running must not hide the pooled text again
    t->SetAlpha(1);
    t->SetAnchoredPosition({0, 0});
    t->SetActive(false);
    m_Busy = false;
    if (onDone) onDone();
  });
  tw::UIElement::Ref ref(t);
  // The delayed call has no target for the destructor's Kill to find; the weak token expires with
  // the indicator instead.
  std::weak_ptr<int> token = m_Run;
  tw::Tweens::DelayedCall(
      kFadeDelay,
      [ref, token, run] {
        auto current = token.lock();
        if (!current || *current != run) return;
        if (auto* e = ref.Get()) tw::UITweens::FadeTo(*e, 0, kFadeTime)->SetRealTime();
      },
      true);
}

void MoneyText::Start() {
  if (auto* canvas = tw::UICanvas::Current()) {
    if (!m_Label && !m_LabelPath.empty()) m_Label = canvas->Find<tw::UIText>(m_LabelPath);
    if (!m_IndicatorPosition && !m_IndicatorPositionPath.empty()) m_IndicatorPosition = canvas->Find(m_IndicatorPositionPath);
  }
  // The subscription ends with the label's component.
  if (MoneyManager* money = MoneyManager::Instance()) money->onMoneyTransition.Add(this, &MoneyText::Refresh);
  Refresh(0, MoneyManager::TransitionType::NONE);
}

void MoneyText::Refresh(float amount, MoneyManager::TransitionType) {
  MoneyManager* ledger = MoneyManager::Instance();
  if (!m_Label || !ledger) return;
  float money = ledger->Money();
  m_Label->TextColor = money >= 0 ? m_PositiveBalanceColor : m_NegativeBalanceColor;
  m_Label->SetText(Extensions::ToMoneyText(money, m_Label->FontSize));
  // A single swing of 0.1 out and back over 0.4 s.
  tw::Tweens::Kill(m_Label);
  // A pop killed halfway leaves the scale near 1.1, so it goes back to 1 before the next one
  // starts.
  m_Label->Scale = {1, 1};
  tw::UIText* label = m_Label;
  tw::Tweens::Float(label, 0, 1, 0.4f, [label](float t) {
    float s = 1 + 0.1f * std::sin(t * tw::kPi);
    label->Scale = {s, s};
  })->SetEase(tw::Ease::LINEAR);

  if (amount == 0 || !m_IndicatorPosition) return;
  InGameTextIndicator* indicator = TakeIndicator();
  std::string text = Extensions::ToMoneyText(amount, indicator->Text->FontSize);
  indicator->Setup(amount > 0 ? "+" + text : text, amount > 0);
}

// Does not reserve the indicator: only Setup marks it busy, so call that before taking another.
// The pointer survives pool growth, which moves the unique_ptrs and not the indicators.
InGameTextIndicator* MoneyText::TakeIndicator() {
  for (auto& i : m_Indicators)
    if (!i->Busy()) return i.get();
  auto* text = m_IndicatorPosition->Add<tw::UIText>("MoneyIndicator");
  text->FontSize = m_IndicatorFontSize;
  text->AlignH = tw::UITextAlignH::CENTER;
  text->Wrap = false;
  text->SizeDelta = {320, 48};
  auto indicator = std::make_unique<InGameTextIndicator>(text);
  // Copied once at creation; later changes to the component's colours do not reach pooled
  // indicators.
  indicator->m_SuccessColor = m_IndicatorSuccessColor;
  indicator->m_FailColor = m_IndicatorFailColor;
  m_Indicators.push_back(std::move(indicator));
  return m_Indicators.back().get();
}

}  // namespace tillwick
