#pragma once
// A street lamp; the street light manager switches it on after its own delay.
#include "game/days/Lamp.h"

namespace tillwick {

class StreetLight : public Lamp {
 public:
  // Switches on after `seconds` of real time; a pending switch is dropped by SetOn or another call.
  void SwitchOnAfter(float seconds);
  void SwitchOffNow();
  bool Pending() const { return m_Pending.IsRunning(); }

 private:
  tw::Routine SwitchOnLater(float seconds);
  tw::RoutineHandle m_Pending;
};

}  // namespace tillwick
