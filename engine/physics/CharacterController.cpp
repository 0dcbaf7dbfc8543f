#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Time.h"

namespace tw {

void CharacterController::Describe(ShapeDesc& out) const {
  out = {};
  out.Type = ShapeDesc::Kind::CAPSULE;
  out.Center = Center;
  out.Radius = Radius;
  out.Height = Height;
}

bool CharacterController::Matches(const ShapeDesc& b) const {
  return b.Type == ShapeDesc::Kind::CAPSULE && b.Center == Center && b.Radius == Radius && b.Height == Height;
}

CollisionFlags CharacterController::Move(Vec3 displacement) {
  Transform& t = GetTransform();
  Vec3 start = t.Position();
  if (!m_World) {
    // Outside a physics world there is nothing to meet.
    t.SetPosition(start + displacement);
    m_Flags = CollisionFlags::NONE;
    m_Grounded = false;
    m_Standing.Valid = false;
  } else {
    Vec3 scale = t.LossyScale();
    Vec3 a{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    CharacterShape shape;
    shape.Radius = std::abs(Radius) * std::max(a.x, a.z);
    shape.Height = std::max(std::abs(Height) * a.y, 2 * shape.Radius);
    shape.SkinWidth = std::max(SkinWidth, 1e-4f);
    shape.StepOffset = StepOffset;
    shape.SlopeLimit = SlopeLimit;
    shape.Layer = GetGameObject()->Layer;
    shape.IgnoreBody = m_Body;
    Vec3 center = start + t.Rotation() * Scale(Center, scale);
    // All the move can touch: the capsule grown by the motion, the step and the skin.
    float reach = shape.Radius + shape.Height * 0.5f + shape.SkinWidth + std::max(shape.StepOffset, 0.0f) +
                  displacement.Length() + 0.1f;
    m_World->SyncForQuery(center - Vec3{reach, reach, reach}, center + Vec3{reach, reach, reach});
    PhysicsSpace& space = m_World->Space();
    // Standing on the ground again, with nothing around changed since the last stand: the
    // sweeps would find the ground where they found it.
    bool standing = displacement.x == 0 && displacement.z == 0 && displacement.y <= 0;
    bool same = standing && m_Standing.Valid && m_Standing.Space == space.Revision() &&
                m_Standing.Layers == ObjectLayer::Revision() && m_Standing.Pose == t.Version() &&
                m_Standing.SkinWidth == SkinWidth && m_Standing.StepOffset == StepOffset &&
                m_Standing.SlopeLimit == SlopeLimit;
    if (!same) {
      CharacterMoveResult r = MoveCharacter(space, shape, center, displacement, m_Grounded);
      t.SetPosition(start + (r.Center - center));
      m_Flags = r.Flags;
      m_Grounded = HasFlag(r.Flags, CollisionFlags::BELOW);
      // A stand that left the character where it was is the one later stands repeat.
      m_Standing.Valid = standing && m_Grounded && t.Position() == start;
      if (m_Standing.Valid) {
        m_World->SyncForQuery(center - Vec3{reach, reach, reach}, center + Vec3{reach, reach, reach});
        m_Standing.Space = space.Revision();
        m_Standing.Layers = ObjectLayer::Revision();
        m_Standing.Pose = t.Version();
        m_Standing.SkinWidth = SkinWidth;
        m_Standing.StepOffset = StepOffset;
        m_Standing.SlopeLimit = SlopeLimit;
      }
    }
  }
  float dt = Time::DeltaTime();
  m_Velocity = dt > 0 ? (t.Position() - start) / dt : Vec3{};
  return m_Flags;
}

}  // namespace tw
