#include "game/days/DayCycleManager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldReader.h"
#include "engine/graphics/Renderables.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pause.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIText.h"
#include "game/core/IDManager.h"
#include "game/core/SaveManager.h"
#include "game/days/DaysUI.h"
#include "game/days/FinishDayInput.h"
#include "game/days/LightingPresetFile.h"
#include "game/days/NextDayInteraction.h"

namespace tillwick {

namespace {
constexpr float kFlareShownIntensity = 2;
// The finished day pauses the game until the next day starts.
constexpr const char* kStatementPause = "statement";
// A save made while the finished day is shown would hold the day's end half done (the next day's
// number with the old day's clock).
constexpr const char* kFinishedDaySaveRefusal = "the day is over; the game saves itself when the next day starts";
}

// ---- Properties ----

ProgressionContainer& DayCycleManager::Progression() const {
  if (SaveManager* save = SaveManager::Instance()) return save->Progression;
  // Without a save game (tools, some tests) the day keeps its state here.
  if (!m_LocalProgression) m_LocalProgression = std::make_unique<ProgressionContainer>();
  return *m_LocalProgression;
}

DayCycleManager::DayCycleManager() = default;
DayCycleManager::~DayCycleManager() = default;

int DayCycleManager::CurrentDay() const { return Progression().CurrentDay; }
void DayCycleManager::SetCurrentDay(int day) { Progression().CurrentDay = day; }
float DayCycleManager::CurrentTime() const { return Progression().CurrentTime; }
void DayCycleManager::SetCurrentTime(float seconds) { Progression().CurrentTime = seconds; }
int DayCycleManager::NumberOfDaysSinceLastPriceChange() const {
  return CurrentDay() - Progression().LastDayPricesChanged;
}

bool DayCycleManager::HourReached(int clockHour, bool clockAM, int hour, bool am) {
  return clockHour % 12 >= hour && clockAM == am;
}

// ---- Set-up ----

void DayCycleManager::Configure(tw::FieldReader& f) {
  f.Read("m_DayDurationInRealtime", m_DayDurationInRealtime);
  f.Read("m_DayDurationInGameTime", m_DayDurationInGameTime);
  f.Read("m_DayStartingTime", m_DayStartingTime);
  f.Read("m_DisablingLensFlarePercentage", m_DisablingLensFlarePercentage);
  f.Read("m_DisablingLensFlareSpeed", m_DisablingLensFlareSpeed);
  f.Read("m_SkyboxRotationSpeed", m_SkyboxRotationSpeed);
  f.Read("m_LightingPreset", m_LightingPresetPath);
  if (!m_LightingPresetPath.empty()) {
    // Read now, at load, so a broken preset stops the game instead of logging at wake-up.
    std::string error;
    m_LightingPreset = LoadLightingPresetFile(m_LightingPresetPath, error);
    if (!m_LightingPreset) f.Fail("m_LightingPreset", "names a preset that cannot be read: " + error);
  }
  f.Read("m_DayText", m_DayTextPath);
  int flareElements = int(m_LensFlare.ElementsVisible.size());
  f.Read("m_LensFlareElementCount", flareElements);
  m_LensFlare.ElementsVisible.assign(size_t(std::max(0, flareElements)), true);
  f.ReadComponent("m_DirectionalLight", m_DirectionalLight);
  f.ReadComponent("m_NextDayInteraction", m_NextDayInteraction);
}

void DayCycleManager::SetDayLength(float realMinutes, int gameHours, int startingHour) {
  m_DayDurationInRealtime = realMinutes;
  m_DayDurationInGameTime = gameHours;
  m_DayStartingTime = startingHour;
  m_CurrentTimeInHours = startingHour;
  ComputeDurations();
}

void DayCycleManager::ComputeDurations() {
  // A day of no length would divide by zero everywhere below; such content is refused loudly.
  if (!(m_DayDurationInRealtime > 0) || m_DayDurationInGameTime <= 0) {
    tw::Log::Error("DayCycleManager: the day needs a positive length in real minutes and game hours");
    m_DayDurationInRealtime = std::max(m_DayDurationInRealtime, 1.0f);
    m_DayDurationInGameTime = std::max(m_DayDurationInGameTime, 1);
  }
  m_DayDurationInGameTimeInSeconds = float(m_DayDurationInGameTime) * 60 * 60;
  m_DayDurationInReelTimeInSeconds = m_DayDurationInRealtime * 60;
  m_GameTimeScale = m_DayDurationInGameTimeInSeconds / m_DayDurationInReelTimeInSeconds;
}

void DayCycleManager::LoadLightingPreset() {
  if (m_LightingPreset) return;
  if (!m_LightingPresetPath.empty()) {
    std::string error;
    m_LightingPreset = LoadLightingPresetFile(m_LightingPresetPath, error);
    if (!m_LightingPreset) tw::Log::Error("DayCycleManager: " + error);
  }
  if (!m_LightingPreset) {
    if (IDManager* ids = IDManager::Instance(); ids && ids->GetCatalogue())
      m_LightingPreset = ids->GetCatalogue()->Lighting;
    else if (auto catalogue = IDManager::DefaultCatalogue())
      m_LightingPreset = catalogue->Lighting;
  }
}

void DayCycleManager::ResolveReferences() {
  if (!m_DayText) m_DayText = FindUIElement<tw::UIText>(m_DayTextPath, "DayCycleManager");
  if (!m_NextDayInteraction && GetScene()) m_NextDayInteraction = GetScene()->FindObjectOfType<NextDayInteraction>(true);
  if (!m_DirectionalLight && GetScene())
    for (tw::Light* light : GetScene()->FindObjectsOfType<tw::Light>())
      if (light->IsSun) {
        m_DirectionalLight = light;
        break;
      }
}

void DayCycleManager::Awake() {
  ComputeDurations();
  LoadLightingPreset();
  ResolveReferences();
}

void DayCycleManager::Start() {
  // A saved day below the first (an edited or damaged file) reads as day 1.
  if (CurrentDay() < 1) {
    tw::Log::Warning("DayCycleManager: the saved day " + std::to_string(CurrentDay()) + " is below 1; it reads as day 1");
    SetCurrentDay(1);
  }
  // Opened before this start (a component woken earlier): the running clock is not reset.
  if (m_DayCycling) {
    UpdateDayText();
    return;
  }
  SetUpDay();
}

void DayCycleManager::SetUpDay() {
  m_CurrentTimeInFloat = 0;
  m_CurrentTimeInHours = m_DayStartingTime;
  m_AM = true;
  if (m_LightingPreset) tw::RenderSettings::Get().SkyRotation = m_LightingPreset->SkyboxRotationStartingValue;
  if (m_DirectionalLight) {
    m_DirectionalLight->Shadows = true;
    m_DirectionalLight->SoftShadows = true;
  }
  ApplyFlare();
  UpdateLighting();
  OnTimeChanged.Invoke();
  UpdateDayText();
}

void DayCycleManager::UpdateDayText() {
  if (m_DayText) m_DayText->SetText("Day " + std::to_string(CurrentDay()));
}

// ---- The clock ----

void DayCycleManager::StartDayCycle() {
  if (m_DayCycling) return;
  m_DayCycling = true;
  float saved = CurrentTime();
  // A broken saved time (not a number, infinite) counts as a fresh day rather than a clock that
  // can never run.
  bool newDay = !std::isfinite(saved) || saved <= 0;
  m_DayRoutine = StartRoutine(DayRoutine(newDay));
}

tw::Routine DayCycleManager::DayRoutine(bool newDay) {
  m_CurrentTimeInHours = m_DayStartingTime;
  m_CurrentTimeInMinutes = 0;
  m_CurrentTimeInSeconds = 0;
  m_AM = true;
  if (newDay) {
    SetCurrentTime(0);
    m_CurrentTimeInFloat = 0;
    m_DayPercentage = 0;
  } else {
    // Only the day's own length is carried: a saved time far past closing must not overflow the
    // counters (the clock is set to closing time right after anyway).
    m_CurrentTimeInFloat = std::min(CurrentTime(), m_DayDurationInGameTimeInSeconds + 1);
    CarryClock();
    m_DayPercentage = CurrentTime() / m_DayDurationInGameTimeInSeconds;
  }
  UpdateLighting();
  while (m_DayPercentage <= 1) {
    UpdateTimer();
    CarryClock();
    UpdateLighting();
    co_await tw::NextFrame();
  }
  SetClosingTime();
  OnFullHour.Invoke();
  OnTimeChanged.Invoke();
  SetEnableFinishingDay(true);
}

void DayCycleManager::UpdateTimer() {
  float step = tw::Time::DeltaTime() * m_GameTimeScale;
  SetCurrentTime(CurrentTime() + step);
  m_CurrentTimeInFloat += step;
  m_DayPercentage = CurrentTime() / m_DayDurationInGameTimeInSeconds;
}

bool DayCycleManager::AdvanceClockTo(float seconds, std::string& reason) {
  if (m_DayFinished) return reason = "the day is finished", false;
  if (!m_DayCycling) return reason = "the day clock is not running; it starts when the store opens", false;
  if (EndOfDay()) return reason = "the day has reached closing time", false;
  float now = CurrentTime();
  if (!(seconds > now)) return reason = "the clock only runs forward", false;
  if (seconds > m_DayDurationInGameTimeInSeconds) return reason = "that is past closing time", false;
  float step = seconds - now;
  SetCurrentTime(seconds);
  m_CurrentTimeInFloat += step;
  m_DayPercentage = CurrentTime() / m_DayDurationInGameTimeInSeconds;
  CarryClock();
  UpdateLighting();
  return true;
}

void DayCycleManager::CarryClock() {
  if (!(m_CurrentTimeInFloat >= 1)) return;
  int n = int(std::floor(m_CurrentTimeInFloat));
  m_CurrentTimeInSeconds += n;
  m_CurrentTimeInFloat -= float(n);
  if (m_CurrentTimeInSeconds < 60) return;
  m_CurrentTimeInMinutes += m_CurrentTimeInSeconds / 60;
  m_CurrentTimeInSeconds %= 60;
  if (m_CurrentTimeInMinutes >= 60) {
    m_CurrentTimeInHours += m_CurrentTimeInMinutes / 60;
    m_CurrentTimeInMinutes %= 60;
    if (m_CurrentTimeInHours >= 12) {
      m_AM = false;
      if (m_CurrentTimeInHours != 12) m_CurrentTimeInHours -= 12;
    }
    OnFullHour.Invoke();
  }
  OnTimeChanged.Invoke();
}

void DayCycleManager::SetClosingTime() {
  int closing = m_DayStartingTime + m_DayDurationInGameTime;
  m_CurrentTimeInMinutes = 0;
  m_CurrentTimeInSeconds = 0;
  // Noon stays 12, as on the running clock; a closing hour at or past noon is in the afternoon
  // even when rounding left the carried clock a few seconds short of it.
  m_CurrentTimeInHours = closing <= 12 ? closing : closing - 12;
  if (closing >= 12) m_AM = false;
}

// ---- Lighting ----

void DayCycleManager::UpdateLighting() {
  float p = m_DayPercentage;
  tw::RenderSettings& render = tw::RenderSettings::Get();
  if (m_LightingPreset) {
    const LightingPresetsSO& preset = *m_LightingPreset;
    if (m_DirectionalLight) {
      m_DirectionalLight->Intensity = preset.LightIntensities.Evaluate(p);
      m_DirectionalLight->ColorTemperature = preset.LightTemperatures.Evaluate(p);
      m_DirectionalLight->UseColorTemperature = true;
      m_DirectionalLight->GetTransform().SetEulerAngles(
          tw::Lerp(preset.SunStartingAngles, preset.SunSetAngles, std::clamp(p, 0.0f, 1.0f)));
    }
    if (preset.AmbientColors.size() >= 3) {
      render.AmbientSky = preset.AmbientColors[0].Evaluate(p);
      render.AmbientEquator = preset.AmbientColors[1].Evaluate(p);
      render.AmbientGround = preset.AmbientColors[2].Evaluate(p);
    }
  }
  // The sky's turn to its evening colours follows the preset's own curve (it holds the day sky
  // until late afternoon); the day's logic itself never reads it.
  const tw::AnimationCurve* sky = m_LightingPreset ? &m_LightingPreset->SkyboxTransition : nullptr;
  render.SkyBlend = sky && !sky->Empty() ? std::clamp(sky->Evaluate(p), 0.0f, 1.0f) : p;
  if (p > m_DisablingLensFlarePercentage) SetLensFlare(false);
  if (p >= 1 && m_DirectionalLight) m_DirectionalLight->Shadows = false;
}

void DayCycleManager::Update() {
  tw::RenderSettings::Get().SkyRotation += tw::Time::DeltaTime() * m_SkyboxRotationSpeed * m_GameTimeScale / 1000;
}

void DayCycleManager::SetLensFlare(bool show) {
  if (show) {
    // A fade left over from before must not eat the flare that is shown again.
    for (auto& fade : m_FlareFades) StopRoutine(fade);
    m_FlareFades.clear();
    m_LensFlare.Intensity = kFlareShownIntensity;
    for (size_t i = 1; i < m_LensFlare.ElementsVisible.size(); ++i) m_LensFlare.ElementsVisible[i] = true;
    ApplyFlare();
    return;
  }
  // Once the flare is gone a new fade would end at once; it is not started at all.
  if (m_LensFlare.Intensity <= 0) return;
  std::erase_if(m_FlareFades, [](const tw::RoutineHandle& h) { return !h.IsRunning(); });
  m_FlareFades.push_back(StartRoutine(FadeLensFlare()));
}

tw::Routine DayCycleManager::FadeLensFlare() {
  while (m_LensFlare.Intensity > 0) {
    m_LensFlare.Intensity -= tw::Time::DeltaTime() * m_GameTimeScale * m_DisablingLensFlareSpeed / 1000;
    ApplyFlare();
    co_await tw::NextFrame();
  }
  for (size_t i = 1; i < m_LensFlare.ElementsVisible.size(); ++i) m_LensFlare.ElementsVisible[i] = false;
  ApplyFlare();
}

void DayCycleManager::ApplyFlare() {
  tw::RenderSettings::Get().LensFlareIntensity = std::max(0.0f, m_LensFlare.Intensity);
}

// ---- The day's end ----

void DayCycleManager::SetEnableFinishingDay(bool value) {
  if (!m_NextDayInteraction) return;
  const FinishDayInput* input = FinishDayInput::Current();
  bool enable = false;
  // On the statement the day is already finished: an interaction ending there (the player put
  // back at the reset spot) must not offer finishing it again.
  if (m_DayPercentage >= 1 && input && !m_DayFinished) enable = value && !(input->InInteraction && input->InInteraction());
  m_NextDayInteraction->SetEnabled(enable);
}

bool DayCycleManager::FinishingDayOffered() const {
  return m_NextDayInteraction && m_NextDayInteraction->IsActiveAndEnabled();
}

void DayCycleManager::FinishTheDay() {
  // A second call while the finished day is shown would issue the day's bills and repayments
  // again and skip a day number.
  if (m_DayFinished) {
    tw::Log::Warning("DayCycleManager: the day is already finished");
    return;
  }
  m_DayFinished = true;
  tw::Pause::Hold(*this, kStatementPause);
  OnDayFinished.Invoke();
  // After the day's end has saved: nothing written while the finished day is shown may overwrite
  // that save. A screen that took the day's end over may hold a reason of its own already.
  if (SaveManager* save = SaveManager::Instance(); save && save->SaveRefusal().empty())
    save->RefuseSaves(kFinishedDaySaveRefusal);
  SetEnableFinishingDay(false);
  SetCurrentDay(CurrentDay() + 1);
  if (!m_DayEndOwner) StartRoutine(StartNextDayNextFrame());
}

tw::Routine DayCycleManager::StartNextDayNextFrame() {
  co_await tw::NextFrame();
  if (m_DayFinished && !m_DayEndOwner) StartNextDay();
}

void DayCycleManager::StartNextDay() {
  // Only a finished day leads to the next, once: a double-clicked "continue" (or a handler of the
  // new day asking again) would otherwise charge the morning's wages and payments twice.
  if (!m_DayFinished || m_StartingNextDay) {
    tw::Log::Warning("DayCycleManager: the next day has already started");
    return;
  }
  m_StartingNextDay = true;
  SetCurrentTime(0);
  m_CurrentTimeInFloat = 0;
  m_CurrentTimeInSeconds = 0;
  m_CurrentTimeInMinutes = 0;
  m_CurrentTimeInHours = m_DayStartingTime;
  m_DayPercentage = 0;
  m_AM = true;
  OnFullHour.Invoke();
  OnTimeChanged.Invoke();
  if (m_LightingPreset) tw::RenderSettings::Get().SkyRotation = m_LightingPreset->SkyboxRotationStartingValue;
  SetLensFlare(m_DayPercentage <= m_DisablingLensFlarePercentage);
  if (m_DirectionalLight) {
    m_DirectionalLight->Shadows = true;
    m_DirectionalLight->SoftShadows = true;
  }
  // The old day's routine has ended at closing time; one still running (a day finished early)
  // must not keep counting into the new day.
  StopRoutine(m_DayRoutine);
  m_DayCycling = false;
  tw::Pause::Release(*this, kStatementPause);
  UpdateLighting();
  m_DayFinished = false;
  if (SaveManager* save = SaveManager::Instance(); save && save->SaveRefusal() == kFinishedDaySaveRefusal) save->AllowSaves();
  OnStartedNewDay.Invoke();
  UpdateDayText();
  if (SaveManager* save = SaveManager::Instance()) save->Save();
  m_StartingNextDay = false;
}

void DayCycleManager::OnDisable() {
  OnDisabled.Invoke();
  OnTimeChanged.Clear();
  OnFullHour.Clear();
  OnDayFinished.Clear();
  OnStartedNewDay.Clear();
  OnDisabled.Clear();
}

}  // namespace tillwick
