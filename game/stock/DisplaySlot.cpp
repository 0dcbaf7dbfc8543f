/*
 * Keeps a slot's count data, the unit objects on it, its tag and label and its registry entry in
 * agreement. SetData swaps in a whole record and has Initialize build the units from it, while
 * AddProduct and TakeProductFromDisplay move one unit at a time. The order of m_Products follows
 * the grid places, so units are added and taken at the end. Taking the last unit keeps the label
 * and the registration; Clear and ClearProductData end both in the data.
 */
#include "game/stock/DisplaySlot.h"

#include "engine/content/FieldReader.h"
#include "engine/graphics/Renderables.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Tween.h"
#include "game/core/GridLayout.h"
#include "game/core/IDManager.h"
#include "game/core/ProductSO.h"
#include "game/player/Highlightable.h"
#include "game/pricing/PriceManager.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/Label.h"
#include "game/stock/PriceTag.h"
#include "game/stock/Product.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/ProductPool.h"

namespace tillwick {

namespace {

// Hop, turn and grow times of a unit put on the slot.
constexpr float kJumpHeight = 0.3f;
constexpr float kJumpDuration = 0.3f;
constexpr float kRotateDuration = 0.3f;
constexpr float kScaleDuration = 0.2f;

const ProductSO* FindProduct(int productID) {
  // An unlabelled slot reports product 0, which therefore finds nothing.
  if (productID <= 0) return nullptr;
  return PriceManager::FindProduct(productID);
}

void SwitchColliders(tw::Component* owner, bool enable) {
  if (!owner) return;
  for (tw::Collider* c : owner->GetGameObject()->GetComponentsInChildren<tw::Collider>(true)) c->SetEnabled(enable);
}

}  // namespace

void DisplaySlot::Configure(tw::FieldReader& f) {
  f.ReadComponent("m_PriceTag", m_PriceTag);
  f.ReadComponent("m_Label", m_Label);
  f.ReadComponent("m_Highlightable", m_Highlightable);
  f.Read("m_InteractionPosition", m_InteractionPosition);
  f.Read("m_InteractionPositionMargin", m_InteractionPositionMargin);
}

void DisplaySlot::Awake() {
  m_Display = GetGameObject()->GetComponentInParent<tillwick::Display>(true);
  // Hidden until there is something to show.
  if (m_PriceTag && !m_ProductCountData->HasProduct()) m_PriceTag->DisableTag();
  if (m_Label && !m_ProductCountData->HasLabel()) m_Label->DisableTag();
}

void DisplaySlot::Start() {
  if (!m_Display) tw::Log::Error(GetGameObject()->Name + " doesn't have a display parent");
  if (PriceManager* prices = PriceManager::Instance()) prices->onPriceSet.Add(this, &DisplaySlot::PricingChanged);
}

bool DisplaySlot::Full() const {
  int id = ProductID();
  if (id == 0) return false;
  const ProductSO* product = FindProduct(id);
  // A product missing from the catalogue counts as full, so no room is reported for it. With a
  // capacity of 12, 11 units give false and 12 give true.
  return !product || ProductCount() >= product->GridLayoutInStorage.productCount;
}

void DisplaySlot::SetData(std::shared_ptr<ItemQuantity> data) {
  // Whatever the slot showed before goes first.
  ReturnUnits();
  // Needs the old product number, so it runs before the data is swapped. Null data becomes an
  // empty record because the other methods dereference the pointer without a test.
  Unregister(ProductID());
  m_ProductCountData = data ? std::move(data) : std::make_shared<ItemQuantity>();
  Initialize();
}

tw::Transform* DisplaySlot::PriceTagTransform() const { return m_PriceTag ? &m_PriceTag->GetTransform() : nullptr; }

tw::Vec3 DisplaySlot::InteractionPosition() const {
  const tw::Transform& point = m_InteractionPosition ? *m_InteractionPosition : GetTransform();
  // With the default margin the point lies up to 0.3 to either side and 0.1 ahead or behind, so
  // people sent to the same slot don't all stand on one spot.
  float across = tw::Random::Range(-m_InteractionPositionMargin.x, m_InteractionPositionMargin.x);
  float along = tw::Random::Range(-m_InteractionPositionMargin.y, m_InteractionPositionMargin.y);
  return point.Position() + point.Right() * across + point.Forward() * along;
}

tw::Quat DisplaySlot::InteractionRotation() const {
  return (m_InteractionPosition ? *m_InteractionPosition : GetTransform()).Rotation();
}

tw::Vec3 DisplaySlot::InteractionPositionForward() const {
  return (m_InteractionPosition ? *m_InteractionPosition : GetTransform()).Forward();
}

void DisplaySlot::EnablePriceTagCollider(bool enable) { SwitchColliders(m_PriceTag, enable); }
void DisplaySlot::EnableLabelCollider(bool enable) { SwitchColliders(m_Label, enable); }

// Expects no units on the slot, since SpawnProduct appends to m_Products; SetData returns the old
// ones first.
void DisplaySlot::Initialize() {
  ItemQuantity& data = *m_ProductCountData;
  // A saved slot of a product the catalogue no longer has is emptied; a negative count is none.
  if (data.HasLabel() && !FindProduct(data.FirstItemID())) {
    tw::Log::Warning(GetGameObject()->Name + ": the saved product " + std::to_string(data.FirstItemID()) +
                     " is not in the catalogue; the slot is cleared");
    data.Products.Clear();
  }
  if (data.HasLabel() && data.FirstItemCount() < 0) data.SetFirstItemCount(0);
  if (data.HasProduct()) {
    if (const ProductSO* product = FindProduct(data.FirstItemID())) {
      int capacity = product->GridLayoutInStorage.productCount;
      // The cut is written to the data itself: 30 saved units on a capacity of 24 become 24, so
      // count and grid agree from here on.
      if (data.FirstItemCount() > capacity) data.SetFirstItemCount(capacity);
    }
    SpawnProduct(data.FirstItemID(), data.FirstItemCount());
    SetPriceTag();
  } else if (data.HasLabel()) {
    // SpawnProduct registers a stocked slot, so only the labelled empty one has to be registered
    // here.
    Register(data.FirstItemID());
  } else {
    return;
  }
  SetLabel();
}

void DisplaySlot::SpawnProduct(int productID, int count) {
  if (count <= 0) return;
  const ProductSO* product = FindProduct(productID);
  if (!product) {
    tw::Log::Error("Couldn't find any ProductSO with id: " + std::to_string(productID));
    return;
  }
  const GridLayout& layout = product->GridLayoutInStorage;
  tw::Quat angles = tw::Quat::Euler(layout.productAngles);
  tw::Vec3 scale = tw::Vec3{1, 1, 1} * layout.scaleMultiplier;
  for (int i = 0; i < count; ++i) {
    Product* unit = ProductPool::Get(*product, &GetTransform());
    // When no unit comes, the loop ends with fewer objects than the data counts. The count is left
    // alone, and TakeProductFromDisplay allows for the difference.
    if (!unit) break;
    tw::Transform& t = unit->GetTransform();
    t.SetLocalPosition(ItemPosition::GetPosition(layout, i));
    t.SetLocalRotation(angles);
    t.SetLocalScale(scale);
    m_Products.push_back(unit);
    AddToHighlight(unit, true);
  }
  Register(productID);
}

void DisplaySlot::AddProduct(int productID, Product* product) {
  if (!product) return;
  ItemQuantity& data = *m_ProductCountData;
  if (!data.HasProduct()) {
    // A slot still labelled 4 but empty that receives product 7 leaves the list of 4 and loses
    // that entry, then gets an entry for 7 and joins its list. An empty slot already labelled 7
    // skips this and only has its tag shown again.
    if (data.FirstItemID() > 0 && data.FirstItemID() != productID) {
      Unregister(data.FirstItemID());
      data.Products.Clear();
    }
    // The entry must exist before the next calls, because tag and label read the product from it.
    // It starts at 0; the arriving unit is counted at the end.
    data.Products[productID] = 0;
    SetPriceTag();
    SetLabel();
    Register(productID);
  }
  const ProductSO* so = FindProduct(productID);
  GridLayout layout = so ? so->GridLayoutInStorage : GridLayout{};
  tw::Transform& t = product->GetTransform();
  t.SetParent(&GetTransform(), true);
  // The count before this unit is the index of the next free place: with three units on places 0
  // to 2 the new one goes to 3. Hence the count is raised only afterwards.
  tw::Tweens::LocalJump(t, ItemPosition::GetPosition(layout, data.FirstItemCount()), kJumpHeight, 1, kJumpDuration);
  tw::Tweens::LocalRotate(t, layout.productAngles, kRotateDuration);
  tw::Tweens::ScaleUniform(t, layout.scaleMultiplier, kScaleDuration);
  m_Products.push_back(product);
  AddToHighlight(product, true);
  data.SetFirstItemCount(data.FirstItemCount() + 1);
  if (m_Label) m_Label->SetProductCount(data.FirstItemCount());
}

Product* DisplaySlot::TakeProductFromDisplay() {
  ItemQuantity& data = *m_ProductCountData;
  if (!data.HasProduct() || m_Products.empty()) return nullptr;
  // Both tests above guarantee at least 1, so the subtraction cannot wrap. Five counted and five
  // present give index 4; five counted but three present give index 2, the last real unit.
  size_t index = std::min(size_t(data.FirstItemCount()), m_Products.size()) - 1;
  Product* unit = m_Products[index];
  m_Products.erase(m_Products.begin() + std::ptrdiff_t(index));
  data.SetFirstItemCount(data.FirstItemCount() - 1);
  if (data.FirstItemCount() < 1 && m_Products.empty() && m_PriceTag) m_PriceTag->DisableTag();
  AddToHighlight(unit, false);
  if (m_Label) m_Label->SetProductCount(data.FirstItemCount());
  return unit;
}

void DisplaySlot::Clear() {
  // Out of the registry too: a fresh slot is listed under nothing.
  Unregister(ProductID());
  ReturnUnits();
  // ReturnUnits leaves the counts alone, so the inventory still gets the full quantities here; the
  // data may be replaced only after this call.
  if (m_ProductCountData->Products.Size() > 0)
    if (InventoryManager* inventory = InventoryManager::Instance()) inventory->RemoveProductFromDisplay(*m_ProductCountData);
  // A new object instead of an emptied one: whoever still shares the old data keeps its contents.
  m_ProductCountData = std::make_shared<ItemQuantity>();
  if (m_PriceTag) m_PriceTag->DisableTag();
  if (m_Label) m_Label->DisableTag();
}

void DisplaySlot::ReturnUnits() {
  for (Product* unit : m_Products) {
    // Out of the slot's outline too, or it would outline the unit wherever it goes next.
    AddToHighlight(unit, false);
    ProductPool::Return(unit);
  }
  m_Products.clear();
}

void DisplaySlot::ClearProductData() {
  // The product number comes from the entry, so this precedes clearing it. Units, tag and label
  // objects are not touched.
  Unregister(ProductID());
  m_ProductCountData->Products.Clear();
}

void DisplaySlot::SetPriceTag() {
  PriceManager* prices = PriceManager::Instance();
  m_CurrentPrice = prices ? prices->SellingPrice(ProductID()) : 0;
  // A tag already on show is not set up again; later price changes reach it through
  // PricingChanged.
  if (m_PriceTag && !m_PriceTag->IsShown()) m_PriceTag->EnableTag(this);
}

void DisplaySlot::SetLabel() {
  if (!m_Label) return;
  if (!m_Label->IsShown()) m_Label->DisplaySetup(this);
  m_Label->SetProductIcon(ProductID());
  m_Label->SetProductCount(ProductCount());
}

void DisplaySlot::PricingChanged(int productID) {
  // The event is raised for whichever product was priced, so each slot filters out the others.
  if (productID != ProductID() || !m_PriceTag) return;
  if (PriceManager* prices = PriceManager::Instance()) m_PriceTag->SetPrice(prices->SellingPrice(productID));
}

void DisplaySlot::RemoveFromDisplayManagerWhileCarrying() { Unregister(ProductID()); }

// The count data stays as it was during the move, so it still names the product to list the slot
// under; an unlabelled slot passes 0, which registers nothing.
void DisplaySlot::AddBackToDisplayManagerAfterPlaced() { Register(ProductID()); }

void DisplaySlot::Register(int productID) {
  if (DisplayManager* manager = DisplayManager::Instance()) manager->AddDisplaySlot(productID, this);
}

void DisplaySlot::Unregister(int productID) {
  if (DisplayManager* manager = DisplayManager::Instance()) manager->RemoveDisplaySlot(productID, this);
}

void DisplaySlot::AddToHighlight(Product* unit, bool add) {
  if (m_Highlightable && unit) m_Highlightable->AddOrRemoveRenderer(unit->Renderers(), add);
}

}  // namespace tillwick
