/*
 * Turns a product, a piece of furniture or a saved record into a box object from the pool. Each
 * SpawnBox first finds a template name by size, from the IDManager's boxes for products and from
 * the configured list for furniture, then lets Make fetch the object. An empty name means no
 * template fits and ends in a logged error and null. The overloads taking a record also hand it to
 * the box, while the others leave filling the box to the caller.
 */
#include "game/stock/BoxGenerator.h"

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "game/core/BoxSO.h"
#include "game/core/FurnitureSO.h"
#include "game/core/IDManager.h"
#include "game/core/ProductSO.h"
#include "game/core/SaveDataStock.h"
#include "game/furniture/FurnitureBox.h"
#include "game/stock/Box.h"

namespace tillwick {

void BoxGenerator::Configure(tw::FieldReader& f) {
  const nlohmann::json* list = f.Raw("m_ShelfBoxPrefabs");
  if (!list) return;
  if (!list->is_array()) f.Fail("m_ShelfBoxPrefabs", "is not a list of {\"Prefab\", \"Size\"}");
  // Emptied first, so reading the field again replaces the list instead of adding to it; a missing
  // field leaves the list as it was.
  m_ShelfBoxPrefabs.clear();
  for (const auto& item : *list) {
    if (!item.is_object() || !item.contains("Prefab") || !item.contains("Size") || !item["Prefab"].is_string() ||
        !item["Size"].is_string())
      f.Fail("m_ShelfBoxPrefabs", "is not a list of {\"Prefab\", \"Size\"}");
    ShelfBoxPrefab p;
    p.Prefab = item["Prefab"].get<std::string>();
    std::optional<BoxSize> size = BoxSizeFromName(item["Size"].get<std::string>());
    // Relies on Fail not returning, as the size is dereferenced right after.
    if (!size)
      f.Fail("m_ShelfBoxPrefabs", "names no box size \"" + item["Size"].get<std::string>() + "\"");
    p.Size = *size;
    m_ShelfBoxPrefabs.push_back(p);
  }
}

// The first entry of the size wins, so the order of the configured list matters if a size is
// listed twice.
std::string BoxGenerator::GetShelfBoxBySize(BoxSize size) const {
  for (const ShelfBoxPrefab& p : m_ShelfBoxPrefabs)
    if (p.Size == size) return p.Prefab;
  return {};
}

template <class T>
T* BoxGenerator::Make(const std::string& prefab, tw::Vec3 position, tw::Quat rotation, tw::Transform* parent) {
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  if (!pool) return nullptr;
  tw::GameObject* o = pool->Get(prefab, parent, position, rotation);
  T* box = o ? o->GetComponent<T>() : nullptr;
  // An object without the wanted component goes straight back to the pool, so a wrong template
  // leaves nothing behind in the scene.
  if (o && !box) {
    tw::Log::Error("Box template " + prefab + " has no box on it");
    pool->Return(o);
  }
  return box;
}

// Takes the first catalogue box of this size. No IDManager and no match both give an empty name,
// which the callers report.
std::string BoxGenerator::GetBoxBySize(BoxSize size) const {
  IDManager* ids = IDManager::Instance();
  if (!ids) return {};
  for (const auto& b : ids->Boxes())
    if (b && b->BoxSize == size) return b->BoxPrefab;
  return {};
}

Box* BoxGenerator::SpawnBox(const ProductSO* product, tw::Vec3 position, tw::Quat rotation) {
  return SpawnBox(product, position, rotation, &GetTransform());
}

// The box comes back without product or units; Box::Setup gives it those, as the console's spawn
// command does.
Box* BoxGenerator::SpawnBox(const ProductSO* product, tw::Vec3 position, tw::Quat rotation, tw::Transform* parent) {
  if (!product) {
    tw::Log::Error("Private: Product (ProductSO) is null");
    return nullptr;
  }
  std::string prefab = GetBoxBySize(product->GridLayoutInBox.boxSize);
  if (prefab.empty()) {
    tw::Log::Error("Private: Box (Product.boxSize) is null");
    return nullptr;
  }
  return Make<Box>(prefab, position, rotation, parent);
}

Box* BoxGenerator::SpawnBox(tw::Vec3 position, tw::Quat rotation, const std::shared_ptr<BoxData>& data) {
  return SpawnBox(position, rotation, data, &GetTransform());
}

Box* BoxGenerator::SpawnBox(tw::Vec3 position, tw::Quat rotation, const std::shared_ptr<BoxData>& data,
                            tw::Transform* parent) {
  if (!data) return nullptr;
  // The record's own size picks the template, so even a record without a product gets a box.
  std::string prefab = GetBoxBySize(data->Size);
  if (prefab.empty()) {
    tw::Log::Error("Private: Box (BoxData.Size) is null");
    return nullptr;
  }
  Box* box = Make<Box>(prefab, position, rotation, parent);
  // Box::SetData moves the box to the pose in the record, so the position and rotation passed in
  // hold just until this call.
  if (box) box->SetData(data);
  return box;
}

FurnitureBox* BoxGenerator::SpawnBox(const FurnitureSO* furniture, tw::Vec3 position, tw::Quat rotation) {
  return SpawnBox(furniture, position, rotation, &GetTransform());
}

FurnitureBox* BoxGenerator::SpawnBox(const FurnitureSO* furniture, tw::Vec3 position, tw::Quat rotation,
                                     tw::Transform* parent) {
  if (!furniture) {
    tw::Log::Error("Private: Shelf (FurnitureSO) is null");
    return nullptr;
  }
  // Furniture sizes are looked up in the configured list, not in the IDManager's boxes, so a size
  // missing there fails here.
  std::string prefab = GetShelfBoxBySize(furniture->BoxSize);
  if (prefab.empty()) {
    tw::Log::Error("Private: Box (Shelf.boxSize) is null");
    return nullptr;
  }
  return Make<FurnitureBox>(prefab, position, rotation, parent);
}

FurnitureBox* BoxGenerator::SpawnBox(tw::Vec3 position, tw::Quat rotation, const std::shared_ptr<FurnitureBoxData>& data) {
  if (!data) return nullptr;
  std::string prefab = GetShelfBoxBySize(data->Size);
  if (prefab.empty()) {
    tw::Log::Error("Private: Box (Shelf.boxSize) is null");
    return nullptr;
  }
  FurnitureBox* box = Make<FurnitureBox>(prefab, position, rotation, &GetTransform());
  // Handed over after Make has succeeded; on failure the caller gets null and the record is
  // untouched.
  if (box) box->SetData(data);
  return box;
}

}  // namespace tillwick
