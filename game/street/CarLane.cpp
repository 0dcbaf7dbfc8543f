#include "game/street/CarLane.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/SplinePath.h"
#include "engine/content/FieldReader.h"
#include "game/street/Car.h"
#include "game/street/CarTraffic.h"
#include "game/street/ZebraCrossing.h"

namespace tillwick {

namespace {
constexpr float kNone = std::numeric_limits<float>::infinity();
constexpr float kSampleSpacing = 1.0f;
}  // namespace

void CarLane::Configure(tw::FieldReader& f) {
  f.Read("m_End", m_End);
  if (!m_End) f.Fail("m_End", "must name the lane's end");
}

void CarLane::Awake() { Rebuild(); }

void CarLane::Rebuild() {
  m_Path = GetComponent<tw::SplinePath>();
  if (!m_Path) m_Path = GetGameObject()->AddComponent<tw::SplinePath>();
  // Without authored points the lane runs straight from here to its end.
  if (m_Path->Points.size() < 2 && m_End)
    m_Path->Points = {tw::Vec3{}, GetTransform().InverseTransformPoint(m_End->Position())};
  m_Points.clear();
  m_PointDistance.clear();
  m_Facing.clear();
  m_Length = 0;
  if (m_Path->Points.size() < 2) return;
  int samples = std::max(2, int(std::ceil(m_Path->Length() / kSampleSpacing)) + 1);
  for (int i = 0; i < samples; ++i) {
    tw::Vec3 p = m_Path->Evaluate(float(i) / float(samples - 1));
    if (!m_Points.empty()) m_Length += tw::Distance(m_Points.back(), p);
    m_Points.push_back(p);
    m_PointDistance.push_back(m_Length);
  }
  // The way a car faces along each sample's stretch, worked out once rather than every frame.
  for (size_t i = 1; i < m_Points.size(); ++i) m_Facing.push_back(tw::Quat::LookRotation(DirectionAt(m_PointDistance[i - 1])));
  tw::Vec3 a = m_Points.front(), chord = m_Points.back() - a;
  tw::Vec3 dir = chord.Normalized();
  m_Straight = true;
  for (tw::Vec3 p : m_Points) {
    tw::Vec3 off = p - a;
    if ((off - dir * tw::Dot(off, dir)).Length() > 0.02f) m_Straight = false;
  }
}

tw::Vec3 CarLane::PointAt(float d) const {
  if (m_Points.empty()) return GetTransform().Position();
  if (d <= 0) return m_Points.front() + DirectionAt(0) * d;
  if (d >= m_Length) return m_Points.back() + DirectionAt(m_Length) * (d - m_Length);
  size_t i = size_t(std::upper_bound(m_PointDistance.begin(), m_PointDistance.end(), d) - m_PointDistance.begin());
  i = std::clamp<size_t>(i, 1, m_Points.size() - 1);
  float a = m_PointDistance[i - 1], b = m_PointDistance[i];
  return tw::Lerp(m_Points[i - 1], m_Points[i], b > a ? (d - a) / (b - a) : 0.0f);
}

tw::Vec3 CarLane::DirectionAt(float d) const {
  if (m_Points.size() < 2) return GetTransform().Forward();
  size_t i = size_t(std::upper_bound(m_PointDistance.begin(), m_PointDistance.end(), d) - m_PointDistance.begin());
  i = std::clamp<size_t>(i, 1, m_Points.size() - 1);
  tw::Vec3 dir = m_Points[i] - m_Points[i - 1];
  dir.y = 0;
  return dir.Normalized();
}

void CarLane::ProjectSegment(size_t i, tw::Vec3 p, float& bestSquared, float& distance, float& lateral) const {
  tw::Vec3 a = m_Points[i - 1], b = m_Points[i];
  tw::Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
  float len2 = ab.SqrLength();
  float raw = len2 > 0 ? tw::Dot(ap, ab) / len2 : 0.0f;
  float t = std::clamp(raw, 0.0f, 1.0f);
  // Past either end of the lane the line goes on, so people beyond it still project.
  if (i == 1) t = std::min(t, raw);
  if (i + 1 == m_Points.size()) t = std::max(t, raw);
  tw::Vec3 off = ap - ab * t;
  float d2 = off.SqrLength();
  if (d2 >= bestSquared) return;
  bestSquared = d2;
  distance = m_PointDistance[i - 1] + t * std::sqrt(len2);
  lateral = tw::Dot(off, tw::Cross(tw::Vec3::Up(), ab.Normalized()));
}

void CarLane::Project(tw::Vec3 p, float& distance, float& lateral) const {
  distance = 0;
  lateral = kNone;
  if (m_Points.size() < 2) return;
  float best = kNone;
  if (m_Straight) {
    // One segment stands for the whole line; distances along it are the samples'.
    tw::Vec3 a = m_Points.front(), b = m_Points.back();
    tw::Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
    float len = ab.Length();
    tw::Vec3 dir = len > 0 ? ab / len : tw::Vec3::Forward();
    float along = tw::Dot(ap, dir);
    distance = len > 0 ? along * (m_Length / len) : 0.0f;
    lateral = tw::Dot(ap - dir * along, tw::Cross(tw::Vec3::Up(), dir));
    return;
  }
  for (size_t i = 1; i < m_Points.size(); ++i) ProjectSegment(i, p, best, distance, lateral);
}

void CarLane::FindCrossings(const std::vector<ZebraCrossing*>& crossings) {
  m_Crossings.clear();
  for (ZebraCrossing* z : crossings) {
    CrossingSpan span{z, kNone, -kNone};
    for (float d = 0; d <= m_Length; d += 0.1f)
      if (z->Contains(PointAt(d), 0)) {
        span.Enter = std::min(span.Enter, d);
        span.Exit = std::max(span.Exit, d);
      }
    if (span.Enter <= span.Exit) m_Crossings.push_back(span);
  }
  std::sort(m_Crossings.begin(), m_Crossings.end(),
            [](const CrossingSpan& a, const CrossingSpan& b) { return a.Enter < b.Enter; });
}

bool CarLane::HasRoomAtStart(float length, float gap) const {
  return m_Cars.empty() || m_Cars.back()->Tail() >= length + gap;
}

void CarLane::AddCar(Car* car, float cruiseSpeed, const CarTraffic& rules) {
  car->Lane = this;
  car->CruiseSpeed = cruiseSpeed;
  car->Distance = car->m_Length / 2;
  car->Speed = cruiseSpeed;
  if (!m_Cars.empty()) {
    // Drive in no faster than the room behind the last car allows.
    const Car* last = m_Cars.back();
    float room = last->Tail() - rules.m_Gap - car->Nose() + last->Speed * last->Speed / (2 * rules.m_Braking);
    car->Speed = std::min(cruiseSpeed, std::sqrt(2 * rules.m_Braking * std::max(0.0f, room)));
  }
  m_Cars.push_back(car);
  Place(*car);
}

void CarLane::Forget(const Car* car) { std::erase(m_Cars, car); }

tw::Quat CarLane::FacingAt(float d) const {
  if (m_Facing.empty()) return tw::Quat::LookRotation(DirectionAt(d));
  size_t i = size_t(std::upper_bound(m_PointDistance.begin(), m_PointDistance.end(), d) - m_PointDistance.begin());
  return m_Facing[std::clamp<size_t>(i, 1, m_Points.size() - 1) - 1];
}

void CarLane::Place(Car& car) const {
  tw::Transform& t = car.GetTransform();
  t.SetPositionAndRotation(PointAt(car.Distance), FacingAt(car.Distance));
}

// The nearest point the car's nose must stay behind for the car ahead and for people in the
// lane (kNone when the way is clear), and in `crossingStop` the line before an occupied crossing
// the car can still stop for.
float CarLane::StopFor(const Car& car, size_t index, const CarTraffic& rules, float& crossingStop) const {
  float nose = car.Nose();
  float stop = kNone;
  if (index > 0) {
    // The car ahead can brake as hard as this one, so its own stopping room counts.
    const Car& ahead = *m_Cars[index - 1];
    stop = ahead.Tail() - rules.m_Gap - car.Speed * rules.m_Headway + ahead.Speed * ahead.Speed / (2 * rules.m_Braking);
  }
  float lookAhead = car.Speed * car.Speed / (2 * rules.m_Braking) + 15;
  for (const InLane& p : m_People) {
    if (std::fabs(p.Lateral) > car.m_Width / 2 + p.Radius + rules.m_LaneMargin) continue;
    // Beside the car (or behind it) is not in its way.
    if (p.Along < nose - 0.3f || p.Along - nose > lookAhead) continue;
    stop = std::min(stop, p.Along - p.Radius - rules.m_PersonGap);
  }
  crossingStop = kNone;
  for (const CrossingSpan& span : m_Crossings) {
    if (!span.Crossing->Occupied() || nose > span.Enter + 0.05f) continue;
    float line = span.Enter - rules.m_StopLineGap;
    float room = line - nose;
    // Too close to stop even braking hard: the car goes on over the crossing.
    bool canStop = room > 0 ? car.Speed * car.Speed <= 2 * rules.m_EmergencyBraking * room : car.Speed < 1.0f;
    if (canStop) crossingStop = std::min(crossingStop, std::max(line, nose));
    break;  // only the next crossing ahead matters
  }
  return stop;
}

std::vector<Car*> CarLane::Drive(float dt, const CarTraffic& rules, const std::vector<StreetPerson>& people) {
  std::vector<Car*> done;
  if (dt <= 0) return done;
  // Each person once a frame; only those within reach of a car's width matter.
  m_People.clear();
  if (!m_Cars.empty()) {
    float widest = 0;
    for (const Car* car : m_Cars) widest = std::max(widest, car->m_Width);
    for (const StreetPerson& p : people) {
      InLane seen{0, 0, p.Radius};
      Project(p.Position, seen.Along, seen.Lateral);
      if (std::fabs(seen.Lateral) <= widest / 2 + p.Radius + rules.m_LaneMargin) m_People.push_back(seen);
    }
  }
  for (size_t i = 0; i < m_Cars.size(); ++i) {
    Car& car = *m_Cars[i];
    float nose = car.Nose();
    float crossing = kNone;
    float stop = StopFor(car, i, rules, crossing);
    float before = car.Speed;
    float speed = std::min(car.CruiseSpeed, car.Speed + rules.m_Acceleration * dt);
    if (stop < kNone) speed = std::min(speed, std::sqrt(2 * rules.m_Braking * std::max(0.0f, stop - nose)));
    if (crossing < kNone) {
      // Braking for a crossing is held to the hardest the car can brake.
      float gentle = std::sqrt(2 * rules.m_Braking * std::max(0.0f, crossing - nose));
      speed = std::min(speed, std::max(gentle, car.Speed - rules.m_EmergencyBraking * dt));
    }
    speed = std::max(0.0f, speed);
    float step = speed * dt;
    float limit = std::min(stop, crossing);
    if (limit < kNone) step = std::min(step, std::max(0.0f, limit - nose));
    if (limit < kNone && limit - nose - step < 0.02f) speed = 0;
    car.Distance += step;
    car.Speed = speed;
    car.SetBraking(speed < before - 0.5f * rules.m_Braking * dt || (speed == 0 && limit < kNone));
    Place(car);
    if (car.Tail() > m_Length) done.push_back(&car);
  }
  for (Car* car : done) Forget(car);
  return done;
}

}  // namespace tillwick
