/*
 * Shows a display slot's price and opens the price panel when used. EnableTag binds the slot,
 * fills in the text and shows the tag; InstantInteract hands the slot's product and this tag to
 * the panel. SetPrice changes the text alone, not the slot or the stored price.
 */
#include "game/stock/PriceTag.h"

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/graphics/Renderables.h"
#include "game/core/Extensions.h"
#include "game/pricing/PriceManager.h"
#include "game/pricing/SettingPriceCanvas.h"
#include "game/stock/DisplaySlot.h"

namespace tillwick {

void PriceTag::Configure(tw::FieldReader& f) { f.ReadComponent("m_PriceText", m_PriceText); }

void PriceTag::EnableTag(DisplaySlot* slot) {
  m_DisplaySlot = slot;
  PriceManager* prices = PriceManager::Instance();
  // Without a slot, a price manager or a price set by the player, the tag shows the no-price text
  // instead of an amount.
  if (slot && prices && prices->GetPriceSetByPlayer(slot->ProductID()))
    SetPrice(slot->Price());
  else if (m_PriceText)
    m_PriceText->Text = std::string(kNoPrice);
  GetGameObject()->SetActive(true);
}

bool PriceTag::InstantInteract() {
  // The product is read from the slot at each use, so a change since EnableTag is seen. No slot
  // counts as product 0 and ends in the same warning as a slot without a product.
  int productID = m_DisplaySlot ? m_DisplaySlot->ProductID() : 0;
  if (productID <= 0) {
    tw::Log::Warning("PriceTag: the tag's slot holds no product to price");
    return false;
  }
  SettingPriceCanvas* panel = SettingPriceCanvas::Instance();
  if (!panel) {
    tw::Log::Warning("PriceTag: there is no price panel to price product " + std::to_string(productID));
    return false;
  }
  return panel->OpenMenu(productID, this);
}

void PriceTag::SetPrice(float price) {
  if (!m_PriceText) return;
  float fontSize = m_PriceText->FontSize;
  m_PriceText->Text = Extensions::ToMoneyText(price, fontSize);
}

// The slot stays bound while the tag is hidden; the next EnableTag replaces it.
void PriceTag::DisableTag() { GetGameObject()->SetActive(false); }

bool PriceTag::IsShown() const { return GetGameObject()->ActiveSelf(); }

const std::string& PriceTag::Text() const {
  // Static, so the reference handed out for a tag without text outlives the call.
  static const std::string none;
  if (!m_PriceText) return none;
  const std::string& text = m_PriceText->Text;
  return text;
}

}  // namespace tillwick
