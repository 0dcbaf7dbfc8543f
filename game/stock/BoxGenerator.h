#pragma once
// Makes boxes: pooled instances of the box templates. Product boxes come in the catalogue's box
// models (one per size), furniture boxes in the generator's own templates, each with its size.
// Every spawn is logged and gives none when a definition or a template is missing.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/runtime/Singleton.h"
#include "game/core/CatalogueEnums.h"

namespace tw {
class FieldReader;
class Transform;
}  // namespace tw

namespace tillwick {

class Box;
class FurnitureBox;
class FurnitureSO;
class ProductSO;
struct BoxData;
struct FurnitureBoxData;

class BoxGenerator : public tw::Singleton<BoxGenerator> {
 public:
  struct ShelfBoxPrefab {
    std::string Prefab;
    BoxSize Size = BoxSize::_8x8x8;
  };
  // The furniture box templates (template name and its size).
  std::vector<ShelfBoxPrefab> m_ShelfBoxPrefabs;

  void Configure(tw::FieldReader& f);

  // The catalogue's box template of that size (the first box model of it), or empty.
  std::string GetBoxBySize(BoxSize size) const;
  // A box for the product (its box size) under the generator; the caller sets it up.
  Box* SpawnBox(const ProductSO* product, tw::Vec3 position, tw::Quat rotation);
  // The same under a given parent (deliveries, the gift).
  Box* SpawnBox(const ProductSO* product, tw::Vec3 position, tw::Quat rotation, tw::Transform* parent);
  // A box of the record's size rebuilt from the record (loading a save); the record is not listed
  // again.
  Box* SpawnBox(tw::Vec3 position, tw::Quat rotation, const std::shared_ptr<BoxData>& data);
  // The same under a given parent (racked boxes).
  Box* SpawnBox(tw::Vec3 position, tw::Quat rotation, const std::shared_ptr<BoxData>& data, tw::Transform* parent);

  // The first furniture box template of that size, or empty.
  std::string GetShelfBoxBySize(BoxSize size) const;
  // A furniture box of the furniture's box size, under the generator (packing a fixture); logged
  // and null when the furniture is missing or no template has its size.
  FurnitureBox* SpawnBox(const FurnitureSO* furniture, tw::Vec3 position, tw::Quat rotation);
  // The same under a given parent (deliveries).
  FurnitureBox* SpawnBox(const FurnitureSO* furniture, tw::Vec3 position, tw::Quat rotation, tw::Transform* parent);
  // A furniture box of the record's size holding the record (loading a save); the record is not
  // listed again.
  FurnitureBox* SpawnBox(tw::Vec3 position, tw::Quat rotation, const std::shared_ptr<FurnitureBoxData>& data);

 protected:
  bool WantsUpdates() const override { return false; }

 private:
  template <class T>
  T* Make(const std::string& prefab, tw::Vec3 position, tw::Quat rotation, tw::Transform* parent);
};

}  // namespace tillwick
