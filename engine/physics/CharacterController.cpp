#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterMotor.h"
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
  } else {
    m_World->SyncForQuery();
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
    CharacterMoveResult r = MoveCharacter(m_World->Space(), shape, center, displacement, m_Grounded);
    t.SetPosition(start + (r.Center - center));
    m_Flags = r.Flags;
    m_Grounded = HasFlag(r.Flags, CollisionFlags::BELOW);
  }
  float dt = Time::DeltaTime();
  m_Velocity = dt > 0 ? (t.Position() - start) / dt : Vec3{};
  return m_Flags;
}

}  // namespace tw
