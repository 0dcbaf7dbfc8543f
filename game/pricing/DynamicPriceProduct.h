#pragma once
// One row of the market-price notice: a product's name with an arrow up or down (and the new
// cost) in the colour of the move. Wraps a row built from the row layout.
#include <string>

#include "engine/runtime/Math.h"

namespace tw {
class UIElement;
class UIImage;
class UIText;
}  // namespace tw

namespace tillwick {

// An indicator icon: a sprite and how far it is turned (one arrow serves up and down).
struct PriceIcon {
  std::string Sprite;
  float Rotation = 0;  // degrees
};

class DynamicPriceProduct {
 public:
  // Finds the row's "Name", "Indicator" and (optional) "Cost" elements.
  explicit DynamicPriceProduct(tw::UIElement* row);

  tw::UIElement* Row = nullptr;
  tw::UIText* m_ProductName = nullptr;
  tw::UIImage* m_IndicatorIcon = nullptr;
  tw::UIText* m_CostText = nullptr;
  PriceIcon m_IncreasedPriceIcon;
  PriceIcon m_DecreasedPriceIcon;
  tw::Color m_IncreasedPriceColor{0.37f, 0.75f, 0.48f, 1};
  tw::Color m_DecreasedPriceColor{0.85f, 0.38f, 0.36f, 1};

  // Fills the row for the product; false when the catalogue lacks it (the row is left as it was).
  bool Setup(int productID);
  int ProductID() const { return m_ProductID; }
  bool Increased() const { return m_Increased; }

 private:
  int m_ProductID = -1;
  bool m_Increased = false;
};

}  // namespace tillwick
