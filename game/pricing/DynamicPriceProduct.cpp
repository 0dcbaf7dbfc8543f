/*
 * Fills one row of a price list with a product's name, an indicator and its current cost. The
 * constructor looks up the row's three elements once, and Setup can then be called again to show
 * another product; an element that was not found is skipped.
 */
#include "game/pricing/DynamicPriceProduct.h"

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/core/ProductSO.h"
#include "game/pricing/PriceManager.h"

namespace tillwick {

DynamicPriceProduct::DynamicPriceProduct(tw::UIElement* row) : Row(row) {
  if (!row) return;
  m_ProductName = row->Find<tw::UIText>("Name");
  m_IndicatorIcon = row->Find<tw::UIImage>("Indicator");
  m_CostText = row->Find<tw::UIText>("Cost");
}

bool DynamicPriceProduct::Setup(int productID) {
  PriceManager* prices = PriceManager::Instance();
  const ProductSO* product = PriceManager::FindProduct(productID);
  // Checked before anything is written, so a failed Setup leaves the row and its product ID as
  // they were.
  if (!prices || !product) return false;
  m_ProductID = productID;
  m_Increased = prices->DidPriceIncreased(productID);
  if (m_ProductName) m_ProductName->SetText(product->ComplexName(m_ProductName->FontSize));
  // There are just two looks: whatever does not count as increased gets the decreased icon and
  // colour.
  const PriceIcon& icon = m_Increased ? m_IncreasedPriceIcon : m_DecreasedPriceIcon;
  const tw::Color& colour = m_Increased ? m_IncreasedPriceColor : m_DecreasedPriceColor;
  if (m_IndicatorIcon) {
    m_IndicatorIcon->Sprite = icon.Sprite;
    m_IndicatorIcon->Rotation = icon.Rotation;
    m_IndicatorIcon->Tint = colour;
  }
  if (m_CostText) {
    m_CostText->SetText(Extensions::ToMoneyText(prices->CurrentCost(productID), m_CostText->FontSize));
    m_CostText->TextColor = colour;
  }
  return true;
}

}  // namespace tillwick
