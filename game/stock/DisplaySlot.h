#pragma once
// One slot of a display: products of one kind laid out in the product's grid, a label and a price
// tag on its front, a point in front where customers and restockers stand, and its count data
// (an ItemQuantity with at most one entry: none is an unlabelled slot, count 0 a labelled empty
// one, n > 0 n units). That count data is the very object of the display's saved record, so the
// save always holds the slot as it is. A labelled slot is listed under its product in the
// display manager's registry while its display stands.
#include <memory>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "game/core/SaveDataCommon.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class Display;
class Highlightable;
class Label;
class PriceTag;
class Product;

class DisplaySlot : public tw::Component {
 public:
  void Configure(tw::FieldReader& fields);

  // Template values.
  tillwick::PriceTag* m_PriceTag = nullptr;
  tillwick::Label* m_Label = nullptr;
  Highlightable* m_Highlightable = nullptr;  // outlines the units on the slot
  tw::Transform* m_InteractionPosition = nullptr;
  tw::Vec2 m_InteractionPositionMargin{0.3f, 0.1f};  // x along its right axis, y along its forward

  // False without a label; otherwise whether the units reach the product's slot capacity.
  bool Full() const;
  int ProductID() const { return m_ProductCountData->FirstItemID(); }
  int ProductCount() const { return m_ProductCountData->FirstItemCount(); }
  bool HasProduct() const { return m_ProductCountData && m_ProductCountData->HasProduct(); }
  tillwick::Display* Display() const { return m_Display; }
  // The selling price read when the tag was last set up.
  float Price() const { return m_CurrentPrice; }
  const std::shared_ptr<ItemQuantity>& Data() const { return m_ProductCountData; }
  // Adopts count data (a loaded record's) and shows it.
  void SetData(std::shared_ptr<ItemQuantity> data);
  tw::Transform* PriceTagTransform() const;
  const std::vector<Product*>& Products() const { return m_Products; }

  // A fresh random point on every read: the standing point spread by the margin along its right
  // and forward axes.
  tw::Vec3 InteractionPosition() const;
  tw::Quat InteractionRotation() const;
  tw::Vec3 InteractionPositionForward() const;

  void EnablePriceTagCollider(bool enable);
  void EnableLabelCollider(bool enable);

  // Shows the count data: units, tag and label (a saved count above the capacity is cut to it).
  void Initialize();
  // Takes count pooled units of the product onto the grid at once and registers the slot.
  void SpawnProduct(int productID, int count);
  // A unit arrives (from a box): relabels an empty slot of another product, hops the unit onto
  // its place in the grid and counts it. The caller has checked type, sameness and room.
  void AddProduct(int productID, Product* product);
  // The last unit placed, taken off the slot (the caller moves or pools it); none when empty.
  // The last one hides the tag; the label stays.
  Product* TakeProductFromDisplay();
  // Pools every unit and leaves the slot unlabelled and unlisted with fresh count data, tag and
  // label hidden.
  void Clear();
  // The label goes: unregistered, no entry.
  void ClearProductData();
  void SetPriceTag();
  void SetLabel();
  // The player priced a product: the tag of a slot of that product shows the new price.
  void PricingChanged(int productID);
  void RemoveFromDisplayManagerWhileCarrying();
  void AddBackToDisplayManagerAfterPlaced();

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Register(int productID);
  void Unregister(int productID);
  void ReturnUnits();
  void AddToHighlight(Product* unit, bool add);

  std::vector<Product*> m_Products;
  tillwick::Display* m_Display = nullptr;
  float m_CurrentPrice = 0;
  std::shared_ptr<ItemQuantity> m_ProductCountData = std::make_shared<ItemQuantity>();
};

}  // namespace tillwick
