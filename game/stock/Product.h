#pragma once
// One unit of stock as a 3D object: it travels from a box to a display slot, into a customer's
// hands and onto a checkout belt. Units are pooled per product (ProductPool.h) and built from the
// product's look; a unit standing on a slot is drawing only (no collider, body, update or
// routine), so a full store costs nothing per frame.
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"

namespace tw {
class ShapeRenderer;
}

namespace tillwick {

class ProductSO;
class Highlightable;
class Product;
class CheckoutBeltGrid;

// The checkout counter whose belt a unit lies on: a scan is reported to it.
class IProductCheckout {
 public:
  virtual ~IProductCheckout() = default;
  virtual void ProductScanned(Product* product, bool cashier) = 0;
};

class Product : public tw::Component {
 public:
  const tillwick::ProductSO* ProductSO() const { return m_ProductSO; }
  void SetProductSO(const tillwick::ProductSO* product) { m_ProductSO = product; }
  // Every renderer of the unit, inactive children included.
  const std::vector<tw::ShapeRenderer*>& Renderers() const { return m_Renderers; }
  void SetRenderers(std::vector<tw::ShapeRenderer*> renderers) { m_Renderers = std::move(renderers); }
  tillwick::Highlightable* GetHighlightable() const { return m_Highlightable; }
  void SetHighlightable(tillwick::Highlightable* highlightable) { m_Highlightable = highlightable; }

  // The price a customer bought it at.
  float Price() const { return m_Price; }
  void SetPrice(float price) { m_Price = price; }
  IProductCheckout* Checkout() const { return m_Checkout.Get(); }
  void SetCheckout(IProductCheckout* checkout) { m_Checkout = tw::Handle<IProductCheckout>::InWorld(checkout); }

  // Its footprint and base cell on the checkout belt, and the cells it covers there.
  const std::vector<CheckoutBeltGrid*>& OccupiedGrids() const { return m_OccupiedGrids; }
  void AddOccupiedGrid(CheckoutBeltGrid* cell) { m_OccupiedGrids.push_back(cell); }
  tw::Vec2i Size() const { return m_Size; }
  void SetSize(tw::Vec2i size) { m_Size = size; }
  tw::Vec2i BaseGrid() const { return m_BaseGrid; }
  void SetBaseGrid(tw::Vec2i cell) { m_BaseGrid = cell; }

  bool Visible() const { return m_Visible; }
  // Switches every renderer of the unit on or off.
  void SetVisible(bool visible);
  // Forgets the belt cells it covered.
  void ResetProduct() { m_OccupiedGrids.clear(); }
  // Reports the scan to the checkout and takes the unit's outline off; without a checkout it
  // only logs.
  void Scan();

 protected:
  bool WantsUpdates() const override { return false; }

 private:
  const tillwick::ProductSO* m_ProductSO = nullptr;
  std::vector<tw::ShapeRenderer*> m_Renderers;
  tillwick::Highlightable* m_Highlightable = nullptr;
  float m_Price = 0;
  tw::Handle<IProductCheckout> m_Checkout;
  std::vector<CheckoutBeltGrid*> m_OccupiedGrids;
  tw::Vec2i m_Size;
  tw::Vec2i m_BaseGrid;
  bool m_Visible = true;
};

}  // namespace tillwick
