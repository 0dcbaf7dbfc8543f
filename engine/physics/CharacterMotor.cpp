#include "engine/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

constexpr int kSlideIterations = 4;
constexpr float kEpsilon = 1e-5f;
// How far past the contact, along the motion, the step check looks for the surface stepped on.
constexpr float kStepProbeAhead = 0.02f;

struct Pass {
  Vec3 Center{};
  CollisionFlags Flags = CollisionFlags::NONE;
  Vec3 GroundNormal{};
  bool Landed = false;
  SweepHit Ground;
};

class Mover {
 public:
  Mover(const PhysicsSpace& space, const CharacterShape& shape)
      : m_Space(space), m_Shape(shape), m_CosSlope(std::cos(Clamp(shape.SlopeLimit, 0.0f, 90.0f) * kDeg2Rad)) {}

  bool Walkable(Vec3 n) const { return n.y >= m_CosSlope - 1e-4f; }

  Pass Attempt(Vec3 start, Vec3 displacement, float stepUp, float snap) const {
    Pass r;
    Vec3 p = start;
    float up = std::max(displacement.y, 0.0f);
    float down = std::max(-displacement.y, 0.0f);
    Vec3 side{displacement.x, 0, displacement.z};

    // Up: the upward motion first, then as much of the step offset as there is room for.
    float climbed = 0;
    if (up + stepUp > kEpsilon) {
      SweepHit hit;
      bool got = false;
      float moved = MoveStraight(p, Vec3::Up() * (up + stepUp), hit, got);
      if (got && up > kEpsilon && hit.Fraction * (up + stepUp) <= up + m_Shape.SkinWidth) r.Flags |= CollisionFlags::ABOVE;
      climbed = std::max(0.0f, moved - up);
    }

    // Sideways: slide along what is met as along a wall. Slopes and ledges are climbed only by
    // the step offset: the contact normal of a ledge's edge looks like a gentle slope.
    if (side.SqrLength() > kEpsilon * kEpsilon)
      if (Slide(p, side, false)) r.Flags |= CollisionFlags::SIDES;

    // Down: the downward motion, the step taken back, and a snap onto ground just below.
    float fall = down + climbed;
    float reach = fall + snap + m_Shape.SkinWidth;
    if (fall + snap > kEpsilon) {
      SweepHit hit;
      if (Sweep(p, p - Vec3::Up() * reach, hit)) {
        float moved = Clamp(hit.Fraction * reach - m_Shape.SkinWidth, 0.0f, fall + snap);
        p.y -= moved;
        if (hit.Normal.y > 0.01f) {
          r.Flags |= CollisionFlags::BELOW;
          r.GroundNormal = hit.Normal;
          r.Landed = true;
          r.Ground = hit;
        }
        // Too steep to stand on: the rest of the fall slides down along it. A ledge's edge under
        // the capsule's middle holds it, though its contact normal is tilted.
        if (stepUp <= 0 && fall - moved > kEpsilon && !Walkable(hit.Normal)) {
          Vec3 inward{p.x - hit.Point.x, 0, p.z - hit.Point.z};
          if (!SurfaceWalkable(hit.Point, inward)) Slide(p, Vec3::Down() * (fall - moved), true);
        }
      } else {
        p.y -= fall;
      }
    }
    r.Center = p;
    return r;
  }

  // True when the surface a step-up landed on may be stood on. The contact normal of a capsule
  // resting on a ledge's edge is tilted, so the face just past the contact decides as well.
  bool StepSupported(const Pass& r, Vec3 side) const {
    if (!r.Landed) return false;
    return Walkable(r.Ground.Normal) || SurfaceWalkable(r.Ground.Point, side);
  }

 private:
  // Whether the surface just past a contact point, toward `toward` (horizontal), may be stood on.
  bool SurfaceWalkable(Vec3 point, Vec3 toward) const {
    Vec3 ahead = toward.Normalized() * kStepProbeAhead;
    float rise = m_Shape.StepOffset + m_Shape.SkinWidth + 0.05f;
    QueryFilter f;
    f.Mask = SolidMask();
    f.IgnoreBody = m_Shape.IgnoreBody;
    SpaceHit probe;
    if (!m_Space.Raycast(point + ahead + Vec3::Up() * rise, Vec3::Down(), rise * 2.0f, f, probe)) return false;
    return Walkable(probe.Normal);
  }

  bool Sweep(Vec3 from, Vec3 to, SweepHit& hit) const {
    return m_Space.SweepCapsule(from, to, m_Shape.Radius, m_Shape.Height, m_Shape.Layer, m_Shape.IgnoreBody, hit);
  }

  LayerMask SolidMask() const {
    LayerMask mask = 0;
    for (int l = 0; l < 32; ++l)
      if (m_Space.LayersCollide(m_Shape.Layer, l)) mask |= 1u << l;
    return mask;
  }

  // Moves along d, keeping the skin width from every surface; the distance moved. The sweep
  // reaches a skin further than the move, so a surface just beyond the move is kept off too.
  float MoveStraight(Vec3& p, Vec3 d, SweepHit& hit, bool& got) const {
    got = false;
    float len = d.Length();
    if (len < kEpsilon) return 0;
    Vec3 dir = d / len;
    float reach = len + m_Shape.SkinWidth;
    if (!Sweep(p, p + dir * reach, hit)) {
      p += d;
      return len;
    }
    got = true;
    float moved = Clamp(hit.Fraction * reach - m_Shape.SkinWidth, 0.0f, len);
    p += dir * moved;
    return moved;
  }

  // Sweep and slide: what is left of the motion after each contact is projected onto the surface
  // met (made upright, as a wall, unless alongSurface), and along the crease when two meet.
  bool Slide(Vec3& p, Vec3 d, bool alongSurface) const {
    bool touched = false;
    Vec3 remaining = d;
    Vec3 previous{};
    bool hasPrevious = false;
    for (int i = 0; i < kSlideIterations; ++i) {
      float len = remaining.Length();
      if (len < kEpsilon) break;
      SweepHit hit;
      bool got = false;
      float moved = MoveStraight(p, remaining, hit, got);
      if (!got) break;
      touched = true;
      Vec3 n = hit.Normal;
      if (!alongSurface) {
        n.y = 0;
        n = n.Normalized();
        if (n.SqrLength() < 0.5f) break;
      }
      Vec3 rest = remaining / len * (len - moved);
      rest -= n * Dot(rest, n);
      if (hasPrevious && Dot(rest, previous) < 0) {
        Vec3 crease = Cross(previous, n).Normalized();
        rest = crease * Dot(rest, crease);
      }
      if (Dot(rest, d) <= kEpsilon * kEpsilon) break;
      previous = n;
      hasPrevious = true;
      remaining = rest;
    }
    return touched;
  }

  const PhysicsSpace& m_Space;
  const CharacterShape& m_Shape;
  float m_CosSlope;
};

}  // namespace

CharacterMoveResult MoveCharacter(const PhysicsSpace& space, const CharacterShape& shape, Vec3 center,
                                  Vec3 displacement, bool wasGrounded) {
  Mover mover(space, shape);
  // Something may have moved into the capsule since the last move.
  Vec3 start = center + space.CapsuleDepenetration(center, shape.Radius, shape.Height, shape.Layer, shape.IgnoreBody);
  Vec3 side{displacement.x, 0, displacement.z};
  bool walking = wasGrounded && displacement.y <= kEpsilon;
  float stepUp = walking && side.SqrLength() > kEpsilon * kEpsilon ? std::max(shape.StepOffset, 0.0f) : 0.0f;
  float snap = walking ? std::max(shape.StepOffset, 0.0f) : 0.0f;

  Pass r = mover.Attempt(start, displacement, stepUp, snap);
  if (stepUp > 0 && r.Center.y > start.y + 1e-3f) {
    // The rounded bottom would ride over edges a little higher than the step offset; the rise
    // is measured from the ground the character stood on.
    float ground = start.y - std::max(shape.Height * 0.5f, shape.Radius) - shape.SkinWidth;
    bool tooHigh = r.Landed && r.Ground.Point.y - ground > shape.StepOffset + 0.01f;
    if (tooHigh || !mover.StepSupported(r, side)) r = mover.Attempt(start, displacement, 0, snap);
  }
  return {r.Center, r.Flags, r.GroundNormal};
}

}  // namespace tw
