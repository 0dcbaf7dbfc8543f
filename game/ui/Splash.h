#pragma once
// The splash scene: after `wait` seconds it loads the main menu.
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"

namespace tillwick {

class Splash : public tw::Component {
 public:
  float wait = 10.0f;  // seconds

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  tw::Routine Run();
};

}  // namespace tillwick
