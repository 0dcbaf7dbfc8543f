#pragma once
// The street's cars: pooled cars of a few shapes and paints drive the lanes below this object,
// each lane getting a new car after a wait that follows the day (its own curve over the day
// fraction). The rules of the road the lanes drive by live here.
#include <string>
#include <vector>

#include "engine/runtime/Curve.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Singleton.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class Car;
class CarLane;
struct StreetPerson;
class ZebraCrossing;

class CarTraffic : public tw::Singleton<CarTraffic> {
 public:
  CarTraffic();

  // Editor values.
  std::vector<std::string> m_CarPrefabs;
  std::vector<tw::Color> m_Paints;
  tw::Vec2 m_SpeedRange{7, 11};  // cruising speeds, metres per second
  tw::AnimationCurve m_SpawnRate;  // seconds between two cars of a lane, over the day fraction
  int m_MaxCarsPerLane = 8;
  float m_Gap = 3;                 // metres to the car ahead when both stand
  float m_Headway = 0.8f;          // and seconds of the car's own speed on top while driving
  float m_Acceleration = 2.5f;     // metres per second squared
  float m_Braking = 4.5f;          // the comfortable deceleration
  float m_EmergencyBraking = 9;    // the most a car brakes for a crossing; past that it goes on
  float m_StopLineGap = 1.2f;      // metres short of the stripes a car waits
  float m_PersonGap = 1.6f;        // metres from the nose to someone standing in the lane
  float m_LaneMargin = 0.4f;       // beside the car's width, what still counts as in its way

  const std::vector<CarLane*>& Lanes() const { return m_Lanes; }
  const std::vector<ZebraCrossing*>& Crossings() const { return m_Crossings; }
  int CarCount() const;
  // Spawns one car at a lane's start now; null when the lane is full or has no room at its start.
  Car* SpawnCar(CarLane* lane);
  // Seconds to wait after a car at day fraction `fraction` (clamped to 0..1).
  float SpawnWait(float fraction) const;
  // Everyone the cars give way to this frame: the street's walkers and the player.
  const std::vector<StreetPerson>& People() const { return m_People; }

  void Configure(tw::FieldReader& fields);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  tw::Routine LaneSpawner(CarLane* lane);
  void GatherPeople();
  void ReturnCar(Car* car);

  std::vector<CarLane*> m_Lanes;
  std::vector<ZebraCrossing*> m_Crossings;
  std::vector<StreetPerson> m_People;
};

}  // namespace tillwick
