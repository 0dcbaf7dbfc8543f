#pragma once
// The finish-the-day input: enabled by the day clock only while finishing is allowed. While
// enabled it listens to the player's finish-the-day input and shows the indicator.
#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class DayCycleCanvas;
class DayCycleManager;

class NextDayInteraction : public tw::Component {
 public:
  void Configure(tw::FieldReader& fields);
  void SetDayCycleCanvas(DayCycleCanvas* canvas) { m_DayCycleCanvas = canvas; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void FinishDay();
  void PlayerDisabled();
  void InputChanged();
  void Unsubscribe();
  DayCycleManager* Manager() const;

  DayCycleManager* m_DayCycleManager = nullptr;
  DayCycleCanvas* m_DayCycleCanvas = nullptr;
  tw::Event<>* m_FinishInput = nullptr;
  tw::Event<>* m_PlayerDisabled = nullptr;
};

}  // namespace tillwick
