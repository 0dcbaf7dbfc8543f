/*
 * Turns a fraction of a path's length into a position in two steps: a search in a table of sampled
 * lengths gives a curve parameter, and a blend of four neighbouring points gives the place. The
 * table is built when the points are set and must match them. The component keeps a curve as a
 * cache, refreshes it on use and moves positions and directions from local to world space.
 */
#include "engine/animation/SplinePath.h"

#include <algorithm>
#include <cmath>

namespace tw {

void CatmullRomCurve::SetPoints(std::vector<Vec3> points, bool closed) {
  m_Points = std::move(points);
  // A loop needs three points; two points marked closed are treated as an open line.
  m_Closed = closed && m_Points.size() > 2;
  m_Table.clear();
  int segs = SegmentCount();
  if (segs <= 0) return;
  m_Table.push_back(0);
  Vec3 prev = SegmentPoint(0, 0);
  for (int s = 0; s < segs; ++s)
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      Vec3 p = SegmentPoint(s, float(k) / kSamplesPerSegment);
      // Running total of chord lengths, so the table never decreases. Three open points make 2
      // segments and 2 * 32 + 1 = 65 entries.
      m_Table.push_back(m_Table.back() + Distance(prev, p));
      prev = p;
    }
}

int CatmullRomCurve::SegmentCount() const {
  int n = int(m_Points.size());
  if (n < 2) return 0;
  return m_Closed ? n : n - 1;
}

Vec3 CatmullRomCurve::Point(int i) const {
  int n = int(m_Points.size());
  // The remainder of a negative number is negative in C++, hence the second step: with 4 points,
  // -1 becomes 3.
  if (m_Closed) return m_Points[size_t(((i % n) + n) % n)];
  // Open ends continue straight on, so the path leaves its first and last point in line.
  if (i < 0) return m_Points[0] * 2.0f - m_Points[1];
  if (i >= n) return m_Points[size_t(n - 1)] * 2.0f - m_Points[size_t(n - 2)];
  return m_Points[size_t(i)];
}

Vec3 CatmullRomCurve::SegmentPoint(int s, float u) const {
  Vec3 p0 = Point(s - 1), p1 = Point(s), p2 = Point(s + 1), p3 = Point(s + 2);
  // Centripetal knots (alpha 0.5), Barry and Goldman's pyramid.
  auto knot = [](float t, Vec3 a, Vec3 b) { return t + std::max(std::sqrt(Distance(a, b)), 1e-4f); };
  // The minimum step keeps knots apart when points coincide; otherwise mix would divide by zero.
  float t0 = 0, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
  // Only the middle span is used, so u = 0 gives p1 and u = 1 gives p2.
  float t = Lerp(t1, t2, u);
  auto mix = [](Vec3 a, Vec3 b, float ta, float tb, float x) { return a * ((tb - x) / (tb - ta)) + b * ((x - ta) / (tb - ta)); };
  Vec3 a1 = mix(p0, p1, t0, t1, t), a2 = mix(p1, p2, t1, t2, t), a3 = mix(p2, p3, t2, t3, t);
  Vec3 b1 = mix(a1, a2, t0, t2, t), b2 = mix(a2, a3, t1, t3, t);
  return mix(b1, b2, t1, t2, t);
}

// Needs a filled table; Evaluate and Tangent check SegmentCount first.
float CatmullRomCurve::ParamAt(float t) const {
  float target = Clamp01(t) * Length();
  auto it = std::lower_bound(m_Table.begin(), m_Table.end(), target);
  // At t = 0 the search returns entry 0, which has no entry before it to interpolate from.
  size_t i = size_t(std::max<std::ptrdiff_t>(1, it - m_Table.begin()));
  i = std::min(i, m_Table.size() - 1);
  float a = m_Table[i - 1], b = m_Table[i];
  float f = b > a ? (target - a) / (b - a) : 0.0f;
  return (float(i - 1) + f) / kSamplesPerSegment;
}

Vec3 CatmullRomCurve::AtParam(float s) const {
  int segs = SegmentCount();
  // The end of the path, s = segs, falls in the last segment with u = 1.
  int seg = std::clamp(int(std::floor(s)), 0, segs - 1);
  return SegmentPoint(seg, Clamp01(s - float(seg)));
}

Vec3 CatmullRomCurve::Evaluate(float t) const {
  if (m_Points.empty()) return {};
  if (SegmentCount() == 0) return m_Points[0];
  return AtParam(ParamAt(t));
}

Vec3 CatmullRomCurve::Tangent(float t) const {
  if (SegmentCount() == 0) return Vec3::Forward();
  float s = ParamAt(t);
  const float h = 1e-3f;
  float segs = float(SegmentCount());
  // At either end the clamp leaves a one-sided difference, on closed curves too.
  Vec3 d = AtParam(std::min(s + h, segs)) - AtParam(std::max(s - h, 0.0f));
  return d.Normalized();
}

const CatmullRomCurve& SplinePath::Curve() const {
  // Points are public and edited freely: rebuild the table when they changed.
  if (m_Curve.Points() != Points || m_Curve.Closed() != (Closed && Points.size() > 2)) m_Curve.SetPoints(Points, Closed);
  return m_Curve;
}

Vec3 SplinePath::EvaluateLocal(float t) const { return Curve().Evaluate(t); }
Vec3 SplinePath::Evaluate(float t) const { return GetTransform().TransformPoint(EvaluateLocal(t)); }
Vec3 SplinePath::Tangent(float t) const { return GetTransform().TransformDirection(Curve().Tangent(t)); }
float SplinePath::Length() const { return Curve().Length(); }

}  // namespace tw
