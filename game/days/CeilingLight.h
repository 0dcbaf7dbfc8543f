#pragma once
// A ceiling light of the store. Lights placed after the store's light manager started register
// themselves and take its current state.
#include "game/days/Lamp.h"

namespace tillwick {

class CeilingLight : public Lamp {
 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tillwick
