/*
 * Joins fixtures to the object pool, the tweens and the player, all reached through global
 * instances. Each helper copes when one of those is missing: SpawnFixtureObject gives null,
 * ShrinkAway uses its own duration and FacingPlayer gives no turn.
 */
#include "game/stock/FixtureHelpers.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Tween.h"
#include "game/core/FurnitureSO.h"
#include "game/core/IDManager.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/player/PlayerController.h"

namespace tillwick {

tw::GameObject* SpawnFixtureObject(int furnitureID, tw::Transform* parent, tw::Vec3 position, tw::Quat rotation,
                                   const std::string& kind) {
  IDManager* ids = IDManager::Instance();
  const FurnitureSO* furniture = nullptr;
  // The search does not stop at a match, so the last entry with the identifier is the one used.
  if (ids)
    for (const auto& f : ids->Furnitures())
      if (f && f->ID == furnitureID) furniture = f.get();
  if (!furniture) {
    tw::Log::Error("There is no " + kind + " model with furniture id " + std::to_string(furnitureID) +
                   "; its saved record is kept");
    return nullptr;
  }
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  return pool ? pool->Get(furniture->FurniturePrefab, parent, position, rotation) : nullptr;
}

void ShrinkAway(tw::Transform& fixture, std::function<void()> done) {
  // Ends tweens still running on this fixture, so that none of them works against the shrink.
  tw::Tweens::Kill(&fixture);
  FurniturePlacer* placer = FurniturePlacer::Instance();
  float time = placer ? placer->ScalingDownAnimationTime() : 0.25f;
  // The callback keeps this bare pointer, so the fixture must outlive the tween.
  tw::Transform* t = &fixture;
  tw::Tweens::ScaleUniform(fixture, 0, time)->OnComplete([t, done = std::move(done)] {
    // Full size again for whoever takes it from the pool next.
    t->SetLocalScale({1, 1, 1});
    if (done) done();
  });
}

tw::Quat FacingPlayer() {
  PlayerController* player = PlayerController::Instance();
  if (!player) return tw::Quat::Identity();
  tw::Vec3 f = player->GetTransform().Forward();
  f.y = 0;
  // Looking straight up or down leaves almost nothing once y is dropped, and a vector shorter than
  // about 0.001 has no usable direction to normalise.
  if (f.SqrLength() <= 1e-6f) return tw::Quat::Identity();
  // A player facing (0, 0, 1) gives a forward axis of (0, 0, -1).
  return tw::Quat::LookRotation(-f.Normalized());
}

}  // namespace tillwick
