#pragma once
// A checkout's conveyor belt: a grid of cells, line 0 at the head. A cart is laid out first-fit
// (line by line, column by column); each unit pops up from the customer's side and hops onto its
// cells, and only once it has landed can it be scanned. As the head lines empty, everything
// slides towards the head. Lines past the visible ones hold hidden units until they slide in.
#include <unordered_set>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/core/SaveDataCommon.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class Checkout;
class CheckoutBeltGrid;
class Product;
class ProductSO;

class CheckoutBelt : public tw::Component {
 public:
  static constexpr float m_SlidingTime = 0.5f;
  static constexpr float kGrowDelay = 0.035f;
  static constexpr float kGrowTime = 0.4f;
  static constexpr float kJumpHeight = 0.25f;
  static constexpr float kJumpTime = 0.4f;

  Checkout* m_Checkout = nullptr;  // the one above the belt when not set
  float m_GridSize = 0.07f;        // cell edge, metres
  tw::Vec2i m_LineSize{6, 14};     // cells across, lines along
  int m_VisibleLineLength = 12;    // lines from the head that show their units
  tw::Vec3 ProductOffset{-0.6f, -0.5f, 0};

  void Configure(tw::FieldReader& f);

  const std::vector<Product*>& Products() const { return m_Products; }
  // Builds the cells once ("x,y" at (-x·g, 0, y·g)); later calls keep them.
  void GenerateGrid();
  CheckoutBeltGrid* Cell(int x, int y) const;
  // The centre of the cells a unit of `size` covers from `base`, in the belt's space.
  tw::Vec3 GetLocalProductPosition(tw::Vec2i base, tw::Vec2i size) const;
  // Lays out what fits of the cart (first fit), taking each placed unit off it; what does not
  // fit stays in the cart. Returns the number of units placed.
  int PlaceProducts(ItemQuantity& cart);
  // A scanned unit leaves the belt: its cells free up, the checkout hears when the belt is empty,
  // and the belt slides when the head line emptied.
  void ProductScanned(Product* product);
  // Every unit back to its pool (those flying to the bag too), every cell free.
  void ClearBelt();
  // A scanned unit on its way into the bag; it is returned by the belt if cleared first.
  void AddFlying(Product* product) { m_Flying.push_back(product); }
  void Arrived(Product* product);

  bool Landed(const Product* product) const { return !m_Landing.count(product); }
  // The unit lies on the belt and can be scanned now (landed, shown).
  bool Scannable(const Product* product) const;

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  bool Fits(const ProductSO& so, int x, int y) const;
  void PlaceUnit(const ProductSO& so, tw::Vec2i base, float price);
  void Land(Product* product);
  void Occupy(Product* product);
  void Free(Product* product);
  void CheckSliding();
  void Release(Product* product);
  void SetOnBelt(Product* product, bool onBelt);

  std::vector<std::vector<CheckoutBeltGrid*>> m_Grid;  // [x][y]
  std::vector<Product*> m_Products;
  std::vector<Product*> m_Flying;
  std::unordered_set<const Product*> m_Landing;
  tw::Vec3 ProductPosition;
};

}  // namespace tillwick
