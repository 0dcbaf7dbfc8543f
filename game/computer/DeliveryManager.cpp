#include "game/computer/DeliveryManager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Collider.h"
#include "game/core/IDManager.h"
#include "game/furniture/FurnitureBox.h"
#include "game/stock/Box.h"
#include "game/stock/BoxGenerator.h"

namespace tillwick {

void DeliveryManager::Configure(tw::FieldReader& f) {
  f.Read("space", space);
  f.Read("m_DeliveryPosition", m_DeliveryPosition);
}

int DeliveryManager::OccupiedPlaces() const {
  tw::PhysicsWorld* world = tw::PhysicsWorld::Current();
  if (!world || !m_DeliveryPosition || space <= 0) return 0;
  tw::Vec3 at = m_DeliveryPosition->Position();
  // The highest box standing over the point decides where the next one goes.
  float top = -1;
  for (tw::Collider* c : world->OverlapSphere(at + tw::Vec3{0, 1.5f, 0}, 1.5f, tw::kAllLayers, false)) {
    tw::GameObject* o = c->GetGameObject();
    if (!o->GetComponentInParent<FurnitureBox>() && !o->GetComponentInParent<Box>()) continue;
    tw::Vec3 p = o->GetTransform().Position();
    if (std::fabs(p.x - at.x) > 0.5f || std::fabs(p.z - at.z) > 0.5f) continue;
    top = std::max(top, p.y - at.y);
  }
  return top < 0 ? 0 : int(std::floor(top / space + 0.5f)) + 1;
}

void DeliveryManager::Delivery(const CartData& cart) {
  BoxGenerator* boxes = BoxGenerator::Instance();
  IDManager* ids = IDManager::Instance();
  if (!boxes || !ids || !m_DeliveryPosition) return;
  int k = OccupiedPlaces();
  tw::Vec3 at = m_DeliveryPosition->Position();
  for (const auto& line : cart.FurnituresInCarts) {
    if (!line) continue;
    for (const auto& [id, pieces] : line->Products) {
      const FurnitureSO* so = ids->FurnitureSO(id);
      for (int i = 0; i < pieces; ++i) {
        FurnitureBox* box = boxes->SpawnBox(so, at + tw::Vec3{0, space * float(k), 0}, tw::Quat::Identity(), &GetTransform());
        if (!box) break;
        box->Setup(id, true);
        ++k;
      }
    }
  }
}

}  // namespace tillwick
