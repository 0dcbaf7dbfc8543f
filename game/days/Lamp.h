#pragma once
// A lamp that is on or off: on shows its emissive "on" model and its light, off its "off" model.
// The ceiling lights and the street lights are lamps.
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"

namespace tw {
class FieldReader;
class Light;
}  // namespace tw

namespace tillwick {

class Lamp : public tw::Component {
 public:
  void Configure(tw::FieldReader& fields);
  void SetParts(tw::GameObject* onModel, tw::GameObject* offModel, tw::Light* light);

  void SetOn(bool on);
  bool IsOn() const { return m_On; }

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Apply();

  tw::GameObject* m_OnModel = nullptr;
  tw::GameObject* m_OffModel = nullptr;
  tw::Light* m_Light = nullptr;
  bool m_On = false;
};

}  // namespace tillwick
