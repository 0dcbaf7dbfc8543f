/*
 * Turns the manager's point and level events into bar motion, indicator texts and interstitial
 * requests. A plain point change runs Fill towards TargetValue; a level change first runs the bar
 * to one end, sets it to the other and then calls Fill. m_ChangingBarForNewLevel marks that first
 * run, during which point changes leave the bar alone. Start connects to the manager, and
 * Unsubscribe lets go of it when it is disabled or this component is destroyed.
 */
#include "game/growth/StorePointSlider.h"

#include <cmath>

#include "engine/content/FieldReader.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/AppServices.h"
#include "game/core/MoneyText.h"
#include "game/growth/StoreLevelManager.h"

namespace tillwick {

namespace {
// Gains between two interstitials.
constexpr int kGainsPerInterstitial = 5;
}  // namespace

// Defined here, where InGameTextIndicator is a complete type, as the header's vector of unique_ptr
// has to delete it.
StorePointSlider::StorePointSlider() = default;
StorePointSlider::~StorePointSlider() = default;

void StorePointSlider::Configure(tw::FieldReader& f) {
  f.Read("m_Bar", m_BarPath);
  f.Read("m_LevelText", m_LevelTextPath);
  f.Read("m_IndicatorPosition", m_IndicatorPositionPath);
  f.Read("m_IndicatorFontSize", m_IndicatorFontSize);
  f.Read("m_SuccessColor", m_SuccessColor);
  f.Read("m_FailColor", m_FailColor);
}

void StorePointSlider::Start() {
  if (auto* canvas = tw::UICanvas::Current()) {
    // An element wired through a setter wins over its path.
    if (!m_Bar && !m_BarPath.empty()) m_Bar = canvas->Find<tw::UIImage>(m_BarPath);
    if (!m_LevelText && !m_LevelTextPath.empty()) m_LevelText = canvas->Find<tw::UIText>(m_LevelTextPath);
    if (!m_IndicatorPosition && !m_IndicatorPositionPath.empty()) m_IndicatorPosition = canvas->Find(m_IndicatorPositionPath);
  }
  m_Manager = StoreLevelManager::Instance();
  if (!m_Manager) return;
  m_Manager->onPointChanged.Add(this, &StorePointSlider::OnPointChanged);
  m_Manager->onLevelChanged.Add(this, &StorePointSlider::OnLevelChanged);
  m_Manager->onDisabled.Add(this, &StorePointSlider::Unsubscribe);
  RefreshLevelText();
  // Set without a tween, so saved progress stands there from the start instead of filling up from
  // nothing.
  SetBarValue(TargetValue());
}

void StorePointSlider::OnDestroy() {
  // The completion callbacks capture this, so the tweens must not outlive the component.
  StopTweens();
  Unsubscribe();
}

void StorePointSlider::Unsubscribe() {
  if (!m_Manager) return;
  m_Manager->onPointChanged.RemoveAll(this);
  m_Manager->onLevelChanged.RemoveAll(this);
  m_Manager->onDisabled.RemoveAll(this);
  m_Manager = nullptr;
}

float StorePointSlider::BarValue() const { return m_Bar ? m_Bar->FillAmount : 0.0f; }

float StorePointSlider::TargetValue() const {
  if (!m_Manager) return 0;
  int required = m_Manager->NextLevelRequirement();
  // Nothing to reach (content with a zero requirement) reads as a full bar, not a division by 0.
  if (required <= 0) return 1;
  // Clamped because a gain worth two levels can leave more points than the next level requires:
  // 150 of 100 shows a full bar.
  return tw::Clamp01(float(m_Manager->CurrentPoint()) / float(required));
}

void StorePointSlider::SetBarValue(float value) {
  if (m_Bar) m_Bar->SetFillAmount(value);
}

void StorePointSlider::RefreshLevelText() {
  if (!m_LevelText || !m_Manager) return;
  m_LevelText->SetText(m_Manager->IsLastLevel() ? "Store Level MAX" : "Store Level " + std::to_string(m_Manager->CurrentLevel()));
}

void StorePointSlider::StopTweens() {
  if (m_FillTween) m_FillTween->Kill();
  if (m_LevelTween) m_LevelTween->Kill();
  m_FillTween.reset();
  m_LevelTween.reset();
  m_FillingBar = false;
}

// A linear run of the bar on real time, so it goes on while a screen pauses the game.
tw::TweenPtr StorePointSlider::TweenBar(float to, float duration) {
  // Held as a Ref and looked up on each step, so the tween can skip an image that no longer
  // exists.
  tw::UIElement::Ref bar(m_Bar);
  return tw::Tweens::Float(this, BarValue(), to, duration,
                           [bar](float v) {
                             if (auto* b = static_cast<tw::UIImage*>(bar.Get())) b->SetFillAmount(v);
                           })
      ->SetEase(tw::Ease::LINEAR)
      ->SetRealTime()
      ->SetLink(*this);
}

void StorePointSlider::Fill() {
  if (m_FillTween) m_FillTween->Kill();
  float target = TargetValue();
  m_FillingBar = true;
  // The distance doubles as the seconds: going from 0.2 to 0.5 takes 0.3 s.
  m_FillTween = TweenBar(target, std::fabs(target - BarValue()));
  m_FillTween->OnComplete([this] { m_FillingBar = false; });
}

void StorePointSlider::OnPointChanged(int amount, bool added) {
  if (m_IndicatorPosition) TakeIndicator()->Setup((added ? "+" : "-") + std::to_string(amount) + " SP", added);
  // Gains are counted between level-ups; a level-up asks for its own interstitial.
  if (m_ChangingBarForNewLevel)
    m_InterstitialCounter = 0;
  else if (added)
    ++m_InterstitialCounter;
  // Losses neither add to the count nor reset it.
  if (m_InterstitialCounter >= kGainsPerInterstitial) {
    m_InterstitialCounter = 0;
    AppServices::Current().ShowInterstitial();
  }
  // The level tween ends in Fill, which reads the target afresh, so points changed during the run
  // are caught up there.
  if (m_ChangingBarForNewLevel) return;
  Fill();
}

void StorePointSlider::OnLevelChanged(bool levelUp) {
  if (m_FillTween) m_FillTween->Kill();
  m_FillingBar = false;
  if (m_LevelTween) m_LevelTween->Kill();
  m_ChangingBarForNewLevel = true;
  float v = BarValue();
  if (levelUp) AppServices::Current().ShowInterstitial();
  // Out to the end of the old level's bar, then the new level's bar from the other end.
  float end = levelUp ? 1.0f : 0.0f;
  // At 0.7, a level-up takes 0.3 s to reach 1 and a level-down 0.7 s to reach 0.
  m_LevelTween = TweenBar(end, levelUp ? 1 - v : v);
  m_LevelTween->OnComplete([this, levelUp] {
    // Bar and name switch together, so the old level's name stays up until its bar has run out.
    SetBarValue(levelUp ? 0.0f : 1.0f);
    RefreshLevelText();
    m_ChangingBarForNewLevel = false;
    Fill();
  });
}

// Reuses the first idle indicator and builds another when all are busy, so changes in quick
// succession each get their own text. The caller must have checked m_IndicatorPosition, which is
// used here without a test.
InGameTextIndicator* StorePointSlider::TakeIndicator() {
  for (auto& i : m_Indicators)
    if (!i->Busy()) return i.get();
  auto* text = m_IndicatorPosition->Add<tw::UIText>("PointIndicator");
  text->FontSize = m_IndicatorFontSize;
  text->AlignH = tw::UITextAlignH::RIGHT;
  text->Wrap = false;
  text->Bold = true;
  text->SizeDelta = {200, m_IndicatorFontSize * 1.6f};
  auto indicator = std::make_unique<InGameTextIndicator>(text);
  indicator->m_SuccessColor = m_SuccessColor;
  indicator->m_FailColor = m_FailColor;
  m_Indicators.push_back(std::move(indicator));
  // The pointer stays valid when the vector grows, as that moves the unique_ptrs and not the
  // indicators.
  return m_Indicators.back().get();
}

}  // namespace tillwick
