#pragma once
// The day clock. (Agreed interface: the player and the tutorial call these members; the day
// cycle's implementation fills in the rest.)
#include "engine/runtime/Event.h"
#include "engine/runtime/Singleton.h"

namespace tillwick {

class DayCycleManager : public tw::Singleton<DayCycleManager> {
 public:
  tw::Event<> OnTimeChanged;
  tw::Event<> OnFullHour;
  tw::Event<> OnDayFinished;
  tw::Event<> OnStartedNewDay;
  tw::Event<> OnDisabled;

  // Called with false when the player enters an interaction and true when it ends.
  void SetEnableFinishingDay(bool value);
  void StartDayCycle();
  void FinishTheDay();
  void StartNextDay();
};

}  // namespace tillwick
