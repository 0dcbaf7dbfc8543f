/*
 * Hands out and takes back units of stock through the current object pool, under one key per
 * product. The first request for a product registers a builder with the pool, and that builder
 * makes a unit from the prefab and the product's look. A unit's leftover state is cleared when it
 * is next taken, not when it is returned.
 */
#include "game/stock/ProductPool.h"

#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "game/core/IDManager.h"
#include "game/core/ProductLooks.h"
#include "game/player/Highlightable.h"
#include "game/stock/Product.h"

namespace tillwick {

namespace {

// Looked up when a unit is made rather than captured: the template outlives scenes, and with
// them the registry the product came from.
const ProductSO* FindProduct(int id) {
  IDManager* ids = IDManager::Instance();
  // Without an IDManager in the scene the default catalogue is searched, so units can still be
  // built.
  std::shared_ptr<const Catalogue> catalogue = ids ? ids->GetCatalogue() : IDManager::DefaultCatalogue();
  if (!catalogue) return nullptr;
  for (const auto& p : catalogue->Products)
    if (p && p->ID == id) return p.get();
  return nullptr;
}

tw::GameObject* BuildUnit(int id, tw::Scene& scene, tw::Transform* parent) {
  const ProductSO* product = FindProduct(id);
  if (!product) {
    tw::Log::Error("No product " + std::to_string(id) + " to build a unit of");
    return nullptr;
  }
  tw::GameObject* o = tw::ContentLibrary::Get().Instantiate(product->ProductPrefab, scene, parent);
  if (!o) return nullptr;
  Product* unit = o->GetComponent<Product>();
  // The prefab may already carry these components; a second one is never added.
  if (!unit) unit = o->AddComponent<Product>();
  Highlightable* highlight = o->GetComponent<Highlightable>();
  if (!highlight) highlight = o->AddComponent<Highlightable>();
  std::vector<tw::ShapeRenderer*> parts = BuildProductLook(*o, *product);
  o->Name = product->ProductName;
  unit->SetProductSO(product);
  unit->SetRenderers(parts);
  unit->SetHighlightable(highlight);
  // The outline uses the same parts as SetVisible, so both cover the whole look.
  highlight->RenderersToHighlight = parts;
  return o;
}

}  // namespace

std::string ProductPool::KeyOf(int productID) { return "Product_" + std::to_string(productID); }

Product* ProductPool::Get(const ProductSO& product, tw::Transform* parent) {
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  if (!pool) {
    tw::Log::Error("There is no object pool to take a unit of " + product.ProductName + " from");
    return nullptr;
  }
  std::string key = KeyOf(product.ID);
  // The builder is registered once per product: product 7 is looked up as "Product_7", and later
  // calls go straight to the pool.
  if (!pool->HasTemplate(key)) {
    int id = product.ID;
    pool->AddTemplate(key, [id](tw::Scene& scene, tw::Transform* under) { return BuildUnit(id, scene, under); });
  }
  tw::GameObject* o = pool->Get(key, parent);
  Product* unit = o ? o->GetComponent<Product>() : nullptr;
  if (!unit) return nullptr;
  // A unit back from a belt or a cart comes fresh: shown, unpriced, on no checkout, not outlined.
  unit->SetVisible(true);
  unit->ResetProduct();
  unit->SetPrice(0);
  unit->SetCheckout(nullptr);
  if (Highlightable* h = unit->GetHighlightable()) h->RemoveHighlight();
  return unit;
}

void ProductPool::Return(Product* unit) {
  if (!unit) return;
  // Without a pool the unit is left as it is.
  if (tw::ObjectPool* pool = tw::ObjectPool::Current()) pool->Return(unit->GetGameObject());
}

}  // namespace tillwick
