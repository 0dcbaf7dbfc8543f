#include "game/computer/DeliveryManager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldReader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Log.h"
#include "game/core/IDManager.h"
#include "game/core/ProductSO.h"
#include "game/furniture/FurnitureBox.h"
#include "game/stock/Box.h"
#include "game/stock/BoxGenerator.h"

namespace tillwick {

namespace {
// A box's height from its collider (boxes stand on their origin).
float HeightOf(const tw::GameObject& box) {
  if (auto* c = box.GetComponent<tw::BoxCollider>()) return c->Size->y;
  return 0;
}
}  // namespace

void DeliveryManager::Configure(tw::FieldReader& f) {
  f.Read("space", space);
  if (space <= 0) f.Fail("space", "must be above 0");
  f.Read("m_DeliveryPosition", m_DeliveryPosition);
  f.Read("m_MaxStackHeight", m_MaxStackHeight);
  f.Read("m_Headroom", m_Headroom);
  f.Read("m_Columns", m_Columns);
  if (m_Columns.empty()) f.Fail("m_Columns", "needs at least the point itself");
  f.Read("m_ColumnHalfSide", m_ColumnHalfSide);
  f.Read("m_Gap", m_Gap);
}

float DeliveryManager::TopOfBoxesAt(tw::Vec3 base) const {
  tw::PhysicsWorld* world = tw::PhysicsWorld::Current();
  if (!world || !m_DeliveryPosition) return 0;
  float floor = m_DeliveryPosition->Position().y;
  float top = 0;
  for (tw::Collider* c : world->OverlapSphere(base + tw::Vec3{0, 2, 0}, 2.6f, tw::kAllLayers, false)) {
    tw::GameObject* o = c->GetGameObject();
    tw::GameObject* box = nullptr;
    if (auto* b = o->GetComponentInParent<Box>()) box = b->GetGameObject();
    if (auto* b = o->GetComponentInParent<FurnitureBox>()) box = b->GetGameObject();
    if (!box) continue;
    tw::Vec3 p = box->GetTransform().Position();
    if (std::fabs(p.x - base.x) > m_ColumnHalfSide || std::fabs(p.z - base.z) > m_ColumnHalfSide) continue;
    // A box lying on its side is about as high as it is long; its largest side bounds it.
    auto* collider = box->GetComponent<tw::BoxCollider>();
    tw::Vec3 size = collider ? tw::Vec3(collider->Size) : tw::Vec3{0.3f, 0.3f, 0.3f};
    float reach = std::max({size.x, size.y, size.z});
    bool upright = tw::Dot(box->GetTransform().Rotation() * tw::Vec3{0, 1, 0}, {0, 1, 0}) > 0.98f;
    top = std::max(top, p.y - floor + (upright ? size.y : reach));
  }
  return top;
}

void DeliveryManager::BeginDelivery() {
  m_Open.clear();
  m_Column = 0;
  tw::Vec3 at = m_DeliveryPosition->Position();
  tw::Quat turn = m_DeliveryPosition->Rotation();
  for (const tw::Vec3& offset : m_Columns) {
    Column c;
    c.Base = at + turn * offset;
    float top = TopOfBoxesAt(c.Base);
    // Just above what lies there: a box dropped from higher would knock the stack over.
    c.Next = top <= 1e-3f ? 0 : top + m_Gap;
    m_Open.push_back(c);
  }
}

tw::Vec3 DeliveryManager::NextPlace(float height) {
  if (m_Open.empty()) BeginDelivery();
  auto fits = [&](const Column& c, float limit) { return c.Next + height <= limit + 1e-3f; };
  while (m_Column + 1 < m_Open.size() && !fits(m_Open[m_Column], m_MaxStackHeight)) ++m_Column;
  Column* c = &m_Open[m_Column];
  if (!fits(*c, m_MaxStackHeight)) {
    // Every column is full (orders left lying): the lowest stack grows, up to the headroom.
    for (Column& other : m_Open)
      if (other.Next < c->Next) c = &other;
    if (!fits(*c, m_Headroom))
      tw::Log::Warning("DeliveryManager: the delivery area is full to the ceiling; a box goes on the highest stack");
  }
  tw::Vec3 place = c->Base + tw::Vec3{0, c->Next, 0};
  // Each box settles the gap onto the one below; a wider gap lets it fall hard enough to topple
  // a stack of small boxes.
  c->Next += height > 0 ? height + m_Gap : space;
  return place;
}

void DeliveryManager::Delivery(const CartData& cart) {
  BoxGenerator* boxes = BoxGenerator::Instance();
  IDManager* ids = IDManager::Instance();
  if (!boxes || !ids || !m_DeliveryPosition) {
    tw::Log::Error("DeliveryManager: no box generator, catalogue or delivery point; the order cannot arrive");
    return;
  }
  m_Open.clear();
  BeginDelivery();
  // Each box is placed where its own height says; the spawn happens first so its collider is known.
  tw::Vec3 parking = m_DeliveryPosition->Position() + tw::Vec3{0, -50, 0};
  for (const auto& line : cart.ProductInCarts) {
    if (!line) continue;
    for (const auto& [id, count] : line->Products) {
      const ProductSO* product = ids->ProductSO(id);
      for (int i = 0; i < count; ++i) {
        Box* box = boxes->SpawnBox(product, parking, tw::Quat::Identity(), &GetTransform());
        if (!box) break;
        float h = HeightOf(*box->GetGameObject());
        box->GetTransform().SetPositionAndRotation(NextPlace(h), tw::Quat::Identity());
        box->Setup(id, true);
      }
    }
  }
  for (const auto& line : cart.FurnituresInCarts) {
    if (!line) continue;
    for (const auto& [id, pieces] : line->Products) {
      const FurnitureSO* so = ids->FurnitureSO(id);
      for (int i = 0; i < pieces; ++i) {
        FurnitureBox* box = boxes->SpawnBox(so, parking, tw::Quat::Identity(), &GetTransform());
        if (!box) break;
        float h = HeightOf(*box->GetGameObject());
        box->GetTransform().SetPositionAndRotation(NextPlace(h), tw::Quat::Identity());
        box->Setup(id, true);
      }
    }
  }
  m_Open.clear();
}

}  // namespace tillwick
