#pragma once
// A smooth path through authored points (centripetal Catmull-Rom: no loops or overshoot at
// uneven spacing), evaluated by arc length: t = 0.5 is halfway along, however the points are
// spaced. Checkout queue places sit along one.
#include <vector>

#include "engine/runtime/GameObject.h"

namespace tw {

class CatmullRomCurve {
 public:
  void SetPoints(std::vector<Vec3> points, bool closed = false);
  const std::vector<Vec3>& Points() const { return m_Points; }
  bool Closed() const { return m_Closed; }

  // t in 0..1 (clamped) by arc length.
  Vec3 Evaluate(float t) const;
  // Unit direction of travel at t.
  Vec3 Tangent(float t) const;
  float Length() const { return m_Table.empty() ? 0.0f : m_Table.back(); }

 private:
  int SegmentCount() const;
  Vec3 Point(int i) const;
  Vec3 SegmentPoint(int segment, float u) const;
  float ParamAt(float t) const;  // arc fraction -> curve parameter (segment + u)
  Vec3 AtParam(float s) const;

  static constexpr int kSamplesPerSegment = 32;
  std::vector<Vec3> m_Points;
  bool m_Closed = false;
  std::vector<float> m_Table;  // arc length at each sample
};

class SplinePath : public Component {
 public:
  std::vector<Vec3> Points;  // in the object's own space
  bool Closed = false;

  // World position at t in 0..1 along the path.
  Vec3 Evaluate(float t) const;
  Vec3 EvaluateLocal(float t) const;
  Vec3 Tangent(float t) const;  // world direction
  float Length() const;         // in local units

 protected:
  bool WantsUpdates() const override { return false; }

 private:
  const CatmullRomCurve& Curve() const;
  mutable CatmullRomCurve m_Curve;
};

}  // namespace tw
