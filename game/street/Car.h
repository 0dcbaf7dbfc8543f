#pragma once
// A car of the street's traffic: its footprint, its paint, its brake lights, and where its lane
// has it (distance along the lane and speed). The lane drives it; the car only shows it.
#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class CarLane;

class Car : public tw::Component {
 public:
  float m_Length = 4.2f;
  float m_Width = 1.8f;
  tw::Transform* m_Body = nullptr;         // every shape below it takes the car's paint
  tw::Transform* m_BrakeLights = nullptr;  // its shapes glow brighter while the car brakes
  tw::Color m_BrakeGlow{0.85f, 0.08f, 0.06f};
  tw::Color m_TailGlow{0.3f, 0.02f, 0.02f};

  // Kept by the lane.
  CarLane* Lane = nullptr;
  float Distance = 0;  // of the car's middle along the lane, metres
  float Speed = 0;     // metres per second
  float CruiseSpeed = 9;

  float Nose() const { return Distance + m_Length / 2; }
  float Tail() const { return Distance - m_Length / 2; }

  void Paint(tw::Color color);
  tw::Color PaintColor() const { return m_Paint; }
  void SetBraking(bool braking);
  bool Braking() const { return m_Braking; }

  void Configure(tw::FieldReader& fields);

 protected:
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  tw::Color m_Paint{0.6f, 0.6f, 0.6f};
  bool m_Braking = false;
};

}  // namespace tillwick
