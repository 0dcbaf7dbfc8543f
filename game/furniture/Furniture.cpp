/*
 * Ties a placed piece of furniture to its shared record and handles its removal. The record is
 * made on first request or adopted from a save, and physics steps copy the transform into it from
 * then on. Despawning takes that record out of the registry, shrinks the piece and returns it to
 * the pool, where disabling drops the record.
 */
#include "game/furniture/Furniture.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Tween.h"
#include "game/furniture/FurnitureManager.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/furniture/FurniturePlacingMode.h"

namespace tillwick {

void Furniture::Awake() {
  if (!m_PlacingMode) m_PlacingMode = GetGameObject()->GetComponent<FurniturePlacingMode>();
}

bool Furniture::HoldingInteract() {
  if (!m_PlacingMode) {
    tw::Log::Warning(GetGameObject()->Name + " doesn't have FurniturePlacingMode");
    return false;
  }
  if (!FurniturePlacer::Instance()) {
    tw::Log::Warning(GetGameObject()->Name + ": the store has no furniture placer to move it with");
    return false;
  }
  return true;
}

// Out of the pool it is a new piece: a record of its own, nothing of the last one's.
void Furniture::OnEnable() { m_Despawning = false; }
void Furniture::OnDisable() { m_Data.reset(); }

const std::shared_ptr<FurnitureData>& Furniture::Data() {
  // A record with a negative id counts as unset and is replaced by a new object, not filled in.
  if (!m_Data || m_Data->FurnitureID < 0) {
    m_Data = std::make_shared<FurnitureData>();
    m_Data->FurnitureID = ID;
    WritePose();
  }
  return m_Data;
}

void Furniture::SetData(std::shared_ptr<FurnitureData> data) {
  if (!data) return;
  m_Data = std::move(data);
  tw::Quat r = m_Data->Transform.Rotation;
  // A squared length under 1e-6 means the saved rotation is practically all zeros, which is no
  // valid rotation, so the piece stands unrotated.
  if (r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w < 1e-6f) r = tw::Quat::Identity();
  GetTransform().SetPositionAndRotation(m_Data->Transform.Position, r);
}

void Furniture::WritePose() {
  // Without a record nothing is written: the physics step does not create one, only Data does.
  if (!m_Data) return;
  m_Data->Transform = TransformData(GetTransform().Position(), GetTransform().Rotation());
}

void Furniture::FixedUpdate() { WritePose(); }

void Furniture::Despawn() {
  // A second call during the shrinking would remove the record and queue the pool return again.
  // OnEnable clears the flag for the next use.
  if (m_Despawning) return;
  m_Despawning = true;
  if (FurnitureManager* manager = FurnitureManager::Instance()) manager->RemoveFurniture(m_Data);
  tw::Transform& t = GetTransform();
  // A tween still running on this transform, such as the growth after unboxing, would fight the
  // shrinking over the scale.
  tw::Tweens::Kill(&t);
  FurniturePlacer* placer = FurniturePlacer::Instance();
  float time = placer ? placer->ScalingDownAnimationTime() : 0.25f;
  tw::GameObject* self = GetGameObject();
  tw::Tweens::ScaleUniform(t, 0, time)->OnComplete([self] {
    if (tw::ObjectPool* pool = tw::ObjectPool::Current()) pool->Return(self);
  });
}

}  // namespace tillwick
