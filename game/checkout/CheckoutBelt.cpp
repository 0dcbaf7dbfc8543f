/*
 * Lays a cart out on a grid of cells and carries each unit from the pool to the belt, to the scan
 * and back to the pool. Three records follow a unit: m_Products while it lies on the belt,
 * m_Landing while it is still hopping into place, and m_Flying between the scan and the bag. Cells
 * are marked occupied as soon as a unit is placed, before its animation ends, so the layout never
 * waits for the tweens. A scan at the head line may set the remaining units sliding, which
 * rewrites their cells and base positions.
 */
#include "game/checkout/CheckoutBelt.h"

#include <algorithm>
#include <string>

#include "engine/content/FieldReader.h"
#include "engine/physics/Colliders.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Tween.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutBeltGrid.h"
#include "game/core/Catalogue.h"
#include "game/core/IDManager.h"
#include "game/core/ProductSO.h"
#include "game/player/Highlightable.h"
#include "game/stock/Product.h"
#include "game/stock/ProductPool.h"

namespace tillwick {

void CheckoutBelt::Configure(tw::FieldReader& f) {
  f.Read("m_GridSize", m_GridSize);
  f.Read("m_LineSize", m_LineSize);
  f.Read("m_VisibleLineLength", m_VisibleLineLength);
  f.Read("ProductOffset", ProductOffset);
  if (m_GridSize <= 0) f.Fail("m_GridSize", "must be above 0");
  if (m_LineSize.x < 1 || m_LineSize.y < 1) f.Fail("m_LineSize", "needs at least one cell each way");
  // Every product must fit the belt in view: a unit that fits nowhere would never be scanned, one
  // deeper than the visible lines never shown.
  if (auto catalogue = IDManager::DefaultCatalogue())
    for (const auto& p : catalogue->Products)
      if (p && (p->ItemGridSize.x > m_LineSize.x || p->ItemGridSize.y > std::min(m_LineSize.y, m_VisibleLineLength)))
        f.Fail("m_LineSize", p->ProductName + " (" + std::to_string(p->ItemGridSize.x) + " x " +
                                 std::to_string(p->ItemGridSize.y) + " cells) does not fit the belt's visible lines");
}

void CheckoutBelt::Awake() {
  if (!m_Checkout) m_Checkout = GetGameObject()->GetComponentInParent<Checkout>();
}

void CheckoutBelt::Start() { GenerateGrid(); }

void CheckoutBelt::GenerateGrid() {
  if (!m_Grid.empty()) return;
  m_Grid.assign(m_LineSize.x, std::vector<CheckoutBeltGrid*>(m_LineSize.y, nullptr));
  for (int x = 0; x < m_LineSize.x; ++x)
    for (int y = 0; y < m_LineSize.y; ++y) {
      tw::GameObject* o = GetScene()->CreateObject(std::to_string(x) + "," + std::to_string(y), &GetTransform());
      o->GetTransform().SetLocalPosition({-x * m_GridSize, 0, y * m_GridSize});
      CheckoutBeltGrid* cell = o->AddComponent<CheckoutBeltGrid>();
      cell->Matrix = {x, y};
      m_Grid[x][y] = cell;
    }
}

CheckoutBeltGrid* CheckoutBelt::Cell(int x, int y) const {
  // The column is checked first, because the row check already indexes m_Grid[x].
  if (x < 0 || y < 0 || x >= int(m_Grid.size()) || y >= int(m_Grid[x].size())) return nullptr;
  return m_Grid[x][y];
}

tw::Vec3 CheckoutBelt::GetLocalProductPosition(tw::Vec2i base, tw::Vec2i size) const {
  // Half a cell is added for each cell beyond the first. With 0.07 cells, base (2, 0) and size 2 x
  // 1, x is -(2 + 0.5) * 0.07 = -0.175 and z is 0.
  return {-(base.x + (size.x - 1) * 0.5f) * m_GridSize, 0, (base.y + (size.y - 1) * 0.5f) * m_GridSize};
}

// The cell tested is the unit's corner with the lowest x and y; the rest extends away from it. On
// a belt 6 across, a unit 2 wide fits at x = 4 at the furthest.
bool CheckoutBelt::Fits(const ProductSO& so, int x, int y) const {
  tw::Vec2i size = so.ItemGridSize;
  for (int k = 0; k < size.y; ++k)
    for (int l = 0; l < size.x; ++l) {
      if (x + l >= m_LineSize.x || y + k >= m_LineSize.y) return false;
      CheckoutBeltGrid* cell = Cell(x + l, y + k);
      if (!cell || cell->Occupied) return false;
    }
  return true;
}

int CheckoutBelt::PlaceProducts(ItemQuantity& cart) {
  // A cart may be laid out before Start has run, and the loop below reads cells without a null
  // check.
  GenerateGrid();
  IDManager* ids = IDManager::Instance();
  if (!ids) return 0;
  int placed = 0;
  for (int y = 0; y < m_LineSize.y; ++y)
    for (int x = 0; x < m_LineSize.x; ++x) {
      if (Cell(x, y)->Occupied) continue;
      // The cart is read afresh at every cell: a product placed to its last unit is gone from it.
      for (const auto& [key, value] : cart.Products) {
        // Copies, because the entry they come from is changed or removed below.
        const int id = key, count = value;
        const ProductSO* so = ids->ProductSO(id);
        if (!so || count <= 0 || !Fits(*so, x, y)) continue;
        float price = cart.ProductPrice.Contains(id) ? cart.ProductPrice.At(id) : 0.0f;
        PlaceUnit(*so, {x, y}, price);
        ++placed;
        if (count - 1 <= 0)
          cart.Products.Remove(id);
        else
          cart.Products[id] = count - 1;
        // The cart has just been changed, so the iteration over it must not go on. The cell is
        // taken now as well; the next free cell starts again from the cart's first entry.
        break;
      }
    }
  return placed;
}

void CheckoutBelt::SetOnBelt(Product* product, bool onBelt) {
  tw::GameObject* o = product->GetGameObject();
  tw::BoxCollider* collider = o->GetComponent<tw::BoxCollider>();
  if (onBelt && !collider) {
    collider = o->AddComponent<tw::BoxCollider>();
    tw::Vec3 size = product->ProductSO() ? product->ProductSO()->Look.Size : tw::Vec3{0.1f, 0.1f, 0.1f};
    collider->Size = size;
    // Raised by half its height, so the box's underside lies at the unit's origin.
    collider->Center = tw::Vec3{0, size.y / 2, 0};
  }
  // Off the belt a unit is drawing only again (on a slot, in a hand): no collider, no outline.
  if (collider) collider->SetEnabled(onBelt);
  o->Layer = onBelt ? tw::Layers::NameToLayer("Product") : tw::Layers::DEFAULT;
  if (Highlightable* h = product->GetHighlightable()) {
    if (onBelt)
      h->ForceHighlight();
    else
      h->RemoveHighlight();
  }
}

void CheckoutBelt::PlaceUnit(const ProductSO& so, tw::Vec2i base, float price) {
  Product* unit = ProductPool::Get(so, &GetTransform());
  if (!unit) return;
  tw::Transform& t = unit->GetTransform();
  // The belt runs towards its head (-z): the units face against it, towards the customer.
  t.SetLocalRotation(tw::Quat::Euler(0, 180, 0));
  unit->SetProductSO(&so);
  unit->SetCheckout(m_Checkout);
  unit->SetSize(so.ItemGridSize);
  unit->SetBaseGrid(base);
  unit->SetPrice(price);
  // Occupy reads the base and size from the unit, so both have to be set before it.
  Occupy(unit);
  ProductPosition = GetLocalProductPosition(base, so.ItemGridSize);
  t.SetLocalPosition(ProductPosition + ProductOffset);
  t.SetLocalScale({0, 0, 0});
  // A pooled unit can still carry the box from an earlier stay on a belt; it stays off until Land.
  if (tw::GameObject* o = unit->GetGameObject(); tw::BoxCollider* c = o->GetComponent<tw::BoxCollider>()) c->SetEnabled(false);
  m_Landing.insert(unit);
  tw::Tweens::ScaleUniform(t, 1, kGrowTime)->SetDelay(kGrowDelay);
  tw::Tweens::LocalJump(t, ProductPosition, kJumpHeight, 1, kJumpTime)->OnComplete([this, unit] { Land(unit); });
  m_Products.push_back(unit);
  if (base.y + so.ItemGridSize.y > m_VisibleLineLength) unit->SetVisible(false);
}

// Only a landed unit takes the crosshair: one still in the air is not scanned.
void CheckoutBelt::Land(Product* product) {
  if (!m_Landing.erase(product)) return;
  if (std::find(m_Products.begin(), m_Products.end(), product) == m_Products.end()) return;
  SetOnBelt(product, true);
  if (!product->Visible()) {
    // SetOnBelt has just switched on the collider and outline, which a hidden unit must not have.
    // CheckSliding switches them on again when the unit comes into view.
    if (tw::BoxCollider* c = product->GetGameObject()->GetComponent<tw::BoxCollider>()) c->SetEnabled(false);
    if (Highlightable* h = product->GetHighlightable()) h->RemoveHighlight();
  }
}

bool CheckoutBelt::Scannable(const Product* product) const {
  return product && Landed(product) && product->Visible() &&
         std::find(m_Products.begin(), m_Products.end(), product) != m_Products.end();
}

void CheckoutBelt::Occupy(Product* product) {
  tw::Vec2i base = product->BaseGrid(), size = product->Size();
  product->ResetProduct();
  for (int k = 0; k < size.y; ++k)
    for (int l = 0; l < size.x; ++l)
      if (CheckoutBeltGrid* cell = Cell(base.x + l, base.y + k)) {
        cell->Occupied = true;
        product->AddOccupiedGrid(cell);
      }
}

void CheckoutBelt::Free(Product* product) {
  for (CheckoutBeltGrid* cell : product->OccupiedGrids()) cell->Occupied = false;
  product->ResetProduct();
}

// The unit is not returned to the pool here. It stays out until Arrived or ClearBelt releases it,
// and both find it only if it was passed to AddFlying.
void CheckoutBelt::ProductScanned(Product* product) {
  auto it = std::find(m_Products.begin(), m_Products.end(), product);
  if (it == m_Products.end()) return;
  int baseLine = product->BaseGrid().y;
  Free(product);
  m_Products.erase(it);
  m_Landing.erase(product);
  if (m_Products.empty() && m_Checkout) m_Checkout->FinishedScanning();
  if (baseLine == 0) CheckSliding();
}

void CheckoutBelt::CheckSliding() {
  int n = 0;
  for (int y = 0; y < m_LineSize.y; ++y) {
    bool empty = true;
    for (int x = 0; x < m_LineSize.x && empty; ++x) empty = !Cell(x, y)->Occupied;
    if (!empty) break;
    ++n;
  }
  if (n == 0) return;
  std::vector<Product*> products = m_Products;
  for (Product* p : products) {
    tw::Transform& t = p->GetTransform();
    // A unit still in its hop lands first, so it gets its collider and stays scannable.
    tw::Tweens::Kill(&t, true);
    // Units of one layout are listed by rising base line, so those nearer the head have left their
    // old cells before the ones behind move in. In another order, a later Free could clear cells
    // that a moved unit had just taken.
    Free(p);
    tw::Vec2i base = p->BaseGrid();
    bool show = !p->Visible() && base.y + p->Size().y - n <= m_VisibleLineLength;
    base.y -= n;
    p->SetBaseGrid(base);
    Occupy(p);
    if (show) {
      p->SetVisible(true);
      if (Landed(p)) SetOnBelt(p, true);
    }
    tw::Tweens::LocalMove(t, GetLocalProductPosition(base, p->Size()), m_SlidingTime);
  }
}

void CheckoutBelt::Release(Product* product) {
  tw::Tweens::Kill(&product->GetTransform());
  // The growing tween may have been stopped halfway, and the unit must not go back to the pool
  // shrunken.
  product->GetTransform().SetLocalScale({1, 1, 1});
  SetOnBelt(product, false);
  product->SetCheckout(nullptr);
  product->ResetProduct();
  ProductPool::Return(product);
}

void CheckoutBelt::Arrived(Product* product) {
  auto it = std::find(m_Flying.begin(), m_Flying.end(), product);
  // A unit that ClearBelt has already returned is no longer listed, so a late arrival does not
  // return it twice.
  if (it == m_Flying.end()) return;
  m_Flying.erase(it);
  // Only its own record: the belt freed its cells at the scan, and they may be another's now.
  Release(product);
}

void CheckoutBelt::ClearBelt() {
  std::vector<Product*> all = m_Products;
  all.insert(all.end(), m_Flying.begin(), m_Flying.end());
  // The lists are emptied before any unit is released, so a Land or Arrived call that still comes
  // in finds nothing to act on.
  m_Products.clear();
  m_Flying.clear();
  m_Landing.clear();
  for (Product* p : all) Release(p);
  // Release touches only the units' own records, so the cells are freed here.
  for (auto& column : m_Grid)
    for (CheckoutBeltGrid* cell : column) cell->Occupied = false;
}

}  // namespace tillwick
