// Content names for the physics components, and the rule that a prefab's shapes give colliders.
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/graphics/ArtKit.h"
#include "engine/graphics/Renderables.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"

namespace tw {

namespace {

void ReadColliderBase(Collider& c, FieldReader& f) {
  f.Read("IsTrigger", c.IsTrigger);
  bool enabled = true;
  f.Read("Enabled", enabled);
  c.SetEnabled(enabled);
}

// A shape's collider: boxes and planes as boxes, spheres as spheres, capsules upright, cylinders
// and cones as their bounding box (close enough for shelves, cans and lamp posts); frames and
// panels with a cut-out as the boxes around their openings.
void ColliderForShape(GameObject& o, const ShapeRenderer& s, bool trigger) {
  Collider* made = nullptr;
  bool upright = Angle(s.Rotation, Quat::Identity()) < 0.5f;
  if ((s.Kind == ShapeKind::FRAME || s.Kind == ShapeKind::PANEL) && upright) {
    // Open shapes: one box per rail or per piece around the hole, so a doorway lets people by.
    for (const kit::ColliderBox& b : kit::ColliderBoxes(s)) {
      auto* c = o.AddComponent<BoxCollider>();
      c->Center = b.Center;
      c->Size = b.Size;
      c->IsTrigger = trigger;
    }
    return;
  }
  if (s.Kind == ShapeKind::SPHERE) {
    auto* c = o.AddComponent<SphereCollider>();
    c->Center = s.Offset;
    c->Radius = s.Size->x * 0.5f;
    made = c;
  } else if (s.Kind == ShapeKind::CAPSULE && upright) {
    auto* c = o.AddComponent<CapsuleCollider>();
    c->Center = s.Offset;
    c->Radius = s.Size->x * 0.5f;
    c->Height = s.Size->y;
    made = c;
  } else {
    auto* c = o.AddComponent<BoxCollider>();
    c->Center = s.Offset;
    Vec3 size = s.Kind == ShapeKind::PLANE ? Vec3{s.Size->x, 0.02f, s.Size->z} : s.Size;
    if (!upright) {
      // Bounding box of the rotated shape, in the object's axes.
      Vec3 h = size * 0.5f, ext{};
      for (int i = 0; i < 8; ++i) {
        Vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        Vec3 r = s.Rotation.Get() * corner;
        ext = {std::max(ext.x, std::fabs(r.x)), std::max(ext.y, std::fabs(r.y)), std::max(ext.z, std::fabs(r.z))};
      }
      size = ext * 2.0f;
    }
    c->Size = size;
    made = c;
  }
  made->IsTrigger = trigger;
}

}  // namespace

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<BoxCollider>("BoxCollider", [](BoxCollider& c, FieldReader& f) {
    ReadColliderBase(c, f);
    f.Read("Center", c.Center);
    f.Read("Size", c.Size);
  });
  ComponentRegistry::Register<SphereCollider>("SphereCollider", [](SphereCollider& c, FieldReader& f) {
    ReadColliderBase(c, f);
    f.Read("Center", c.Center);
    f.Read("Radius", c.Radius);
  });
  ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider", [](CapsuleCollider& c, FieldReader& f) {
    ReadColliderBase(c, f);
    f.Read("Center", c.Center);
    f.Read("Radius", c.Radius);
    f.Read("Height", c.Height);
  });
  ComponentRegistry::Register<MeshCollider>("MeshCollider", [](MeshCollider& c, FieldReader& f) {
    ReadColliderBase(c, f);
    f.Read("Vertices", c.Vertices);
  });
  ComponentRegistry::Register<Rigidbody>("Rigidbody", [](Rigidbody& r, FieldReader& f) {
    f.Read("Mass", r.Mass);
    f.Read("IsKinematic", r.IsKinematic);
    f.Read("UseGravity", r.UseGravity);
    f.Read("Interpolate", r.Interpolate);
  });
  ComponentRegistry::Register<CharacterController>("CharacterController", [](CharacterController& c, FieldReader& f) {
    f.Read("Center", c.Center);
    f.Read("Radius", c.Radius);
    f.Read("Height", c.Height);
    f.Read("SkinWidth", c.SkinWidth);
    f.Read("StepOffset", c.StepOffset);
    f.Read("SlopeLimit", c.SlopeLimit);
  });
  ContentLibrary::Get().SetShapeColliderHook(ColliderForShape);
}

}  // namespace tw
