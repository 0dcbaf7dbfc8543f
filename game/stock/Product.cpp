/*
 * Switches a unit's renderers on or off together and passes a scan to the checkout the unit lies
 * on, taking the outline off only after the checkout is told.
 */
#include "game/stock/Product.h"

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Log.h"
#include "game/player/Highlightable.h"

namespace tillwick {

void Product::SetVisible(bool visible) {
  for (tw::ShapeRenderer* r : m_Renderers) r->Visible = visible;
  m_Visible = visible;
}

void Product::Scan() {
  IProductCheckout* checkout = m_Checkout.Get();
  if (!checkout) {
    tw::Log::Warning("Product on belt has no CheckoutBelt assigned");
    return;
  }
  checkout->ProductScanned(this, false);
  if (m_Highlightable) m_Highlightable->RemoveHighlight();
}

}  // namespace tillwick
