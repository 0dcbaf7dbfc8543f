#pragma once
// One lane of the street's traffic: a spline path from its start (this object) to its end. Its
// cars drive along it front to back: each keeps a gap to the car ahead, stops short of a zebra
// crossing while someone is on it or stepping onto it, stops for anyone standing in the lane,
// and goes back to the pool past the lane's end.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
class SplinePath;
}  // namespace tw

namespace tillwick {

class Car;
class CarTraffic;
struct StreetPerson;
class ZebraCrossing;

class CarLane : public tw::Component {
 public:
  tw::Transform* m_End = nullptr;

  float Length() const { return m_Length; }
  tw::Vec3 PointAt(float distance) const;
  tw::Vec3 DirectionAt(float distance) const;
  // The way a car at that distance faces: along DirectionAt.
  tw::Quat FacingAt(float distance) const;
  // Distance along the lane of the nearest lane point, and the signed distance to its right.
  void Project(tw::Vec3 point, float& distance, float& lateral) const;

  // Front (furthest along) first.
  const std::vector<Car*>& Cars() const { return m_Cars; }
  // Whether a car of this length fits in at the start, keeping the gap to the last one.
  bool HasRoomAtStart(float length, float gap) const;
  // Puts a car taken from the pool at the lane's start; it drives from the next frame.
  void AddCar(Car* car, float cruiseSpeed, const CarTraffic& rules);
  // Moves every car by one frame and returns those past the end (removed from the lane).
  std::vector<Car*> Drive(float dt, const CarTraffic& rules, const std::vector<StreetPerson>& people);
  // Takes a car off the lane (it went back to the pool some other way).
  void Forget(const Car* car);

  struct CrossingSpan {
    ZebraCrossing* Crossing = nullptr;
    float Enter = 0;  // where the lane meets the stripes
    float Exit = 0;
  };
  // Where the lane runs over each crossing (worked out when the lane wakes or is told of them).
  void FindCrossings(const std::vector<ZebraCrossing*>& crossings);
  const std::vector<CrossingSpan>& Crossings() const { return m_Crossings; }

  void Configure(tw::FieldReader& fields);
  // Rebuilds the lane's shape from its path (Awake does it).
  void Rebuild();

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  // Someone near the lane, as the lane sees them.
  struct InLane {
    float Along, Lateral, Radius;
  };
  void Place(Car& car) const;
  float StopFor(const Car& car, size_t index, const CarTraffic& rules, float& crossingStop) const;
  void ProjectSegment(size_t i, tw::Vec3 p, float& bestSquared, float& distance, float& lateral) const;

  tw::SplinePath* m_Path = nullptr;
  std::vector<tw::Vec3> m_Points;     // the path sampled every metre or so, world space
  std::vector<float> m_PointDistance;  // distance along the lane of each sample
  std::vector<tw::Quat> m_Facing;      // LookRotation(DirectionAt) of each stretch between samples
  float m_Length = 0;
  bool m_Straight = false;  // every sample lies on the line from start to end
  std::vector<InLane> m_People;  // this frame's, near enough to matter
  std::vector<Car*> m_Cars;
  std::vector<CrossingSpan> m_Crossings;
};

}  // namespace tillwick
