/*
 * Keeps a spot clear by showing a marking and enabling a collider while furniture is being moved.
 * The player's onStartedMovingFurniture event drives both through one handler, subscribed while
 * the component is enabled.
 */
#include "game/furniture/PlacementObstacle.h"

#include "engine/content/FieldReader.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerInteraction.h"

namespace tillwick {

void PlacementObstacle::Configure(tw::FieldReader& f) {
  f.Read("m_UseCollider", m_UseCollider);
  tw::GameObject* o = nullptr;
  f.Read("m_ObctacleCollider", o);
  if (o) {
    m_ObctacleCollider = o->GetComponent<tw::Collider>();
    if (!m_ObctacleCollider) f.Fail("m_ObctacleCollider", "refers to an object without a collider");
  }
  f.Read("m_ObctacleCanvas", m_ObctacleCanvas);
}

void PlacementObstacle::Awake() {
  if (!m_ObctacleCollider) m_ObctacleCollider = GetGameObject()->GetComponent<tw::Collider>();
  // Starts in the resting state, with marking and collider off, until a move is announced.
  OnStartedMovingFurniture(false);
}

void PlacementObstacle::OnEnable() {
  PlayerInteraction* p = PlayerInteraction::Instance();
  if (!p) return;
  p->onStartedMovingFurniture.Add(this, &PlacementObstacle::OnStartedMovingFurniture);
  // The subscription is also dropped when the player is disabled, not just when this component is.
  p->onDisable.Add(this, &PlacementObstacle::Unsubscribe);
}

void PlacementObstacle::OnDisable() { Unsubscribe(); }

void PlacementObstacle::Unsubscribe() {
  if (PlayerInteraction* p = PlayerInteraction::Instance()) {
    p->onStartedMovingFurniture.RemoveAll(this);
    p->onDisable.RemoveAll(this);
  }
}

void PlacementObstacle::OnStartedMovingFurniture(bool started) {
  if (m_ObctacleCanvas) m_ObctacleCanvas->SetActive(started);
  // With m_UseCollider false the marking still appears, but the collider stays off and blocks
  // nothing.
  if (m_ObctacleCollider) m_ObctacleCollider->SetEnabled(started && m_UseCollider);
}

}  // namespace tillwick
