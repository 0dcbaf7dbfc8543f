#include "game/stock/PriceTag.h"

#include "engine/content/FieldReader.h"
#include "engine/graphics/Renderables.h"
#include "game/core/Extensions.h"
#include "game/pricing/PriceManager.h"
#include "game/stock/DisplaySlot.h"

namespace tillwick {

void PriceTag::Configure(tw::FieldReader& f) { f.ReadComponent("m_PriceText", m_PriceText); }

void PriceTag::EnableTag(DisplaySlot* slot) {
  m_DisplaySlot = slot;
  PriceManager* prices = PriceManager::Instance();
  if (slot && prices && prices->GetPriceSetByPlayer(slot->ProductID()))
    SetPrice(slot->Price());
  else if (m_PriceText)
    m_PriceText->Text = std::string(kNoPrice);
  GetGameObject()->SetActive(true);
}

void PriceTag::SetPrice(float price) {
  if (!m_PriceText) return;
  float fontSize = m_PriceText->FontSize;
  m_PriceText->Text = Extensions::ToMoneyText(price, fontSize);
}

void PriceTag::DisableTag() { GetGameObject()->SetActive(false); }

bool PriceTag::IsShown() const { return GetGameObject()->ActiveSelf(); }

const std::string& PriceTag::Text() const {
  static const std::string none;
  if (!m_PriceText) return none;
  const std::string& text = m_PriceText->Text;
  return text;
}

}  // namespace tillwick
