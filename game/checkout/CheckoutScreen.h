#pragma once
// A checkout's screen: one line per scanned product (pooled lines under the content parent,
// the newest at the bottom; the oldest scroll off when the screen is full) and the bill's total,
// which counts up from 0 after every scan.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
class WorldText;
}  // namespace tw

namespace tillwick {

class Checkout;
class CheckoutItem;
class Product;

class CheckoutScreen : public tw::Component {
 public:
  static constexpr float kTotalDelay = 0.15f;
  static constexpr float kTotalTime = 0.5f;

  tw::Transform* m_ContentParent = nullptr;  // this object when not set
  tw::WorldText* m_TotalPriceText = nullptr;
  Checkout* m_Checkout = nullptr;  // the one above the screen when not set
  // The line template: its texts' sizes, colour and columns (x from the content parent).
  float m_LineHeight = 0.032f;
  float m_FontSize = 0.022f;
  int m_VisibleLines = 6;
  tw::Color m_TextColor{0.1f, 0.95f, 0.75f, 1};
  float m_NameColumn = -0.16f, m_CountColumn = 0.04f, m_PriceColumn = 0.1f, m_TotalColumn = 0.17f;

  void Configure(tw::FieldReader& f);

  void AddProduct(const Product* product);
  void Clear();
  const std::vector<CheckoutItem*>& Items() const { return m_CheckoutItems; }
  // The total as the screen shows it at the end of its count: "$" and the default number format.
  static std::string TotalText(float total);
  std::string ShownTotal() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void RefreshTotal();
  void Layout();
  CheckoutItem* TakeLine();

  std::vector<CheckoutItem*> m_CheckoutItems;
};

}  // namespace tillwick
