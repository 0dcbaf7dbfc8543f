#pragma once
// The computer's Market -> "Furniture" list: every piece of furniture the store can set up, with
// its price, a count of 1 to 5 and a Buy button (off while the money does not cover the total).
// Buying pays for it as an upgrade, earns store points per piece and has the boxes delivered at
// once. The ordering cart takes this list's place later and keeps its booking and delivery.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
class UIButton;
class UIElement;
class UIScrollList;
class UIText;
}  // namespace tw

namespace tillwick {

class FurnitureMarket : public tw::Component {
 public:
  static constexpr int kMaxCount = 5;

  std::string m_ListPath;  // the scroll list on the desktop
  std::string m_ItemLayout;
  nlohmann::json m_ItemDocument;
  int m_StorePointPerEachItemPurchased = 2;

  void Configure(tw::FieldReader& f);

  struct Item {
    int FurnitureID = -1;
    int Count = 1;
    tw::UIElement* Row = nullptr;
    tw::UIText* CountText = nullptr;
    tw::UIText* TotalText = nullptr;
    tw::UIButton* Buy = nullptr;
  };
  const std::vector<Item>& Items() const { return m_Items; }
  void SetCount(int furnitureID, int count);
  // Buys Count pieces of it; false (nothing happens) when the money does not cover it.
  bool Buy(int furnitureID);

 protected:
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  Item* Find(int furnitureID);
  void Refresh();
  float Total(const Item& item) const;

  std::vector<Item> m_Items;
  tw::UIScrollList* m_List = nullptr;
};

}  // namespace tillwick
