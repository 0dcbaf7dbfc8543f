#pragma once
// The day clock: from opening to closing it advances game time at a fixed ratio to real time,
// drives the sun, the ambient light, the sky and the lens flare, and raises the day's events.
// Finishing the day pauses the game; starting the next day resets the clock and saves.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Singleton.h"
#include "game/days/DayEventOrder.h"
#include "game/days/OrderedEvent.h"

namespace tw {
class FieldReader;
class Light;
class UIText;
}  // namespace tw

namespace tillwick {

class LightingPresetsSO;
class NextDayInteraction;
struct ProgressionContainer;

// The sun's flare: an intensity and its elements, each with a visible flag. The renderer reads the
// intensity from the render settings.
struct LensFlareEffect {
  float Intensity = 2;
  std::vector<bool> ElementsVisible{true, true, true, true};
};

class DayCycleManager : public tw::Singleton<DayCycleManager> {
 public:
  DayCycleManager();
  ~DayCycleManager() override;

  tw::Event<> OnTimeChanged;
  tw::Event<> OnFullHour;
  // Handlers run by slot (DayEventOrder.h): Add(this, &X::M, DayFinishedOrder::BILLS).
  OrderedEvent<DayFinishedOrder> OnDayFinished;
  OrderedEvent<NewDayOrder> OnStartedNewDay;
  // Raised when the manager is disabled (the scene goes); every listener of the day's events is
  // dropped right after, so nobody has to remove itself.
  tw::Event<> OnDisabled;

  // Called with false when the player enters an interaction and true when it ends. Finishing is
  // offered only after closing time, outside interactions, and never on the finished day.
  void SetEnableFinishingDay(bool value);
  // The finish-the-day input is on (its indicator shown).
  bool FinishingDayOffered() const;
  void StartDayCycle();
  void FinishTheDay();
  void StartNextDay();

  // Moves the running clock forward to `seconds` after opening, as if that time had passed in
  // one frame: the clock carries, the lighting follows, OnFullHour and OnTimeChanged are raised.
  // False with the reason when the clock is not running, the day is over, or the time is not
  // ahead of the clock or lies past closing.
  bool AdvanceClockTo(float seconds, std::string& reason);
  int OpeningHour() const { return m_DayStartingTime; }
  int ClosingHour() const { return m_DayStartingTime + m_DayDurationInGameTime; }

  // The saved day number and clock position (game seconds since opening).
  int CurrentDay() const;
  void SetCurrentDay(int day);
  float CurrentTime() const;
  void SetCurrentTime(float seconds);
  int CurrentHour() const { return m_CurrentTimeInHours; }
  int CurrentMinute() const { return m_CurrentTimeInMinutes; }
  int CurrentSecond() const { return m_CurrentTimeInSeconds; }
  bool AM() const { return m_AM; }
  float DayPercentage() const { return m_DayPercentage; }
  bool EndOfDay() const { return m_DayPercentage >= 1; }
  int NumberOfDaysSinceLastPriceChange() const;
  bool DayCycling() const { return m_DayCycling; }
  // The finished day is being shown: between FinishTheDay and StartNextDay.
  bool DayFinished() const { return m_DayFinished; }
  float GameTimeScale() const { return m_GameTimeScale; }

  // True shows the flare; false starts its fade.
  void SetLensFlare(bool show);
  const LensFlareEffect& LensFlare() const { return m_LensFlare; }

  // The hour test: at or after `hour` (0..11) of the half of the day given by `am`.
  bool IsAtOrAfter(int hour, bool am) const { return HourReached(m_CurrentTimeInHours, m_AM, hour, am); }
  static bool HourReached(int clockHour, bool clockAM, int hour, bool am);

  // The screen that follows the finished day (the day's statement) takes over from the moment it
  // registers: it calls StartNextDay itself. Without one the next day starts on the next frame.
  void TakeOverDayEnd(const void* owner) { m_DayEndOwner = owner; }
  void ReleaseDayEnd(const void* owner) {
    if (m_DayEndOwner == owner) m_DayEndOwner = nullptr;
  }

  // Editor values and references.
  void Configure(tw::FieldReader& fields);
  void SetDayLength(float realMinutes, int gameHours, int startingHour);
  void SetDirectionalLight(tw::Light* sun) { m_DirectionalLight = sun; }
  void SetDayText(tw::UIText* text) { m_DayText = text; }
  void SetNextDayInteraction(NextDayInteraction* n) { m_NextDayInteraction = n; }
  NextDayInteraction* GetNextDayInteraction() const { return m_NextDayInteraction; }
  void SetLightingPreset(std::shared_ptr<const LightingPresetsSO> preset) { m_LightingPreset = std::move(preset); }
  tw::Light* DirectionalLight() const { return m_DirectionalLight; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  ProgressionContainer& Progression() const;
  void ComputeDurations();
  void ResolveReferences();
  void LoadLightingPreset();
  void SetUpDay();
  tw::Routine DayRoutine(bool newDay);
  void UpdateTimer();
  void CarryClock();
  void SetClosingTime();
  void UpdateLighting();
  tw::Routine FadeLensFlare();
  tw::Routine StartNextDayNextFrame();
  void ApplyFlare();
  void UpdateDayText();

  // Editor values.
  float m_DayDurationInRealtime = 10;
  int m_DayDurationInGameTime = 12;
  int m_DayStartingTime = 8;
  float m_DisablingLensFlarePercentage = 0.3f;
  float m_DisablingLensFlareSpeed = 50;
  float m_SkyboxRotationSpeed = 1;
  std::string m_LightingPresetPath;  // empty: the catalogue's preset
  std::string m_DayTextPath;         // a text of the UI canvas

  // References.
  tw::Light* m_DirectionalLight = nullptr;
  tw::UIText* m_DayText = nullptr;
  NextDayInteraction* m_NextDayInteraction = nullptr;
  std::shared_ptr<const LightingPresetsSO> m_LightingPreset;
  LensFlareEffect m_LensFlare;

  // Derived at start-up.
  float m_DayDurationInGameTimeInSeconds = 0;
  float m_DayDurationInReelTimeInSeconds = 0;
  float m_GameTimeScale = 0;

  // The running clock.
  float m_CurrentTimeInFloat = 0;
  int m_CurrentTimeInSeconds = 0;
  int m_CurrentTimeInMinutes = 0;
  int m_CurrentTimeInHours = 8;
  float m_DayPercentage = 0;
  bool m_AM = true;
  bool m_DayCycling = false;
  bool m_DayFinished = false;
  bool m_StartingNextDay = false;
  const void* m_DayEndOwner = nullptr;
  tw::RoutineHandle m_DayRoutine;
  std::vector<tw::RoutineHandle> m_FlareFades;
  mutable std::unique_ptr<ProgressionContainer> m_LocalProgression;
};

}  // namespace tillwick
