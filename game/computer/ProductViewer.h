#pragma once
// The Market's product list and its furniture list. ProductViewer lists every unlocked product
// (licences bought later add theirs at once) and narrows the list by a search text (name or
// brand), a storage type and a category; a row is hidden exactly while some filter hides it, and
// a notice shows when every row is hidden. FurnituresViewer lists every furniture model in
// catalogue order.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
class UIDropdown;
class UIElement;
class UIInputField;
class UIScrollList;
}  // namespace tw

namespace tillwick {

class MarketShoppingCart;
class SalesItem;
class FurnitureSalesItem;

class ProductViewer : public tw::Component {
 public:
  enum class FilterType { NAME = 0, STORAGE_TYPE = 1, PRODUCT_TYPE = 2 };
  struct FilteredItem {
    SalesItem* Product = nullptr;
    bool FilteredByName = false, FilteredByStorageType = false, FilteredByProductType = false;
    bool Filtered() const { return FilteredByName || FilteredByStorageType || FilteredByProductType; }
  };

  ProductViewer();
  ~ProductViewer() override;

  std::string m_ProductsContentPath, m_SearchBarPath, m_StorageTypeDropdownPath, m_ProductTypeDropdownPath,
      m_NoProductIndicatorPath;
  std::string m_SalesItemPrefab;
  nlohmann::json m_SalesItemDocument;
  void Configure(tw::FieldReader& f);

  MarketShoppingCart* ShoppingCart() const;
  void Search(const std::string& text);
  void FilterByStorageType(int index);
  void FilterByProductType(int index);
  FilteredItem* IsFiltered(const SalesItem* row);
  void AddFilter(SalesItem* row, FilterType type);
  void RemoveFilter(SalesItem* row, FilterType type);
  void SpawnUnlockedProducts();
  void UpdateUnlockedProducts(int licenseID);

  const std::vector<SalesItem*>& SalesItems() const { return m_SalesItems; }
  SalesItem* RowFor(int productID) const;
  // Rows a player sees, in list order.
  std::vector<SalesItem*> ShownItems() const;
  bool NoProductIndicatorShown() const;
  tw::UIInputField* SearchBar() const { return m_SearchBar; }
  tw::UIDropdown* StorageTypeDropdown() const { return m_StorageTypeDropdown; }
  tw::UIDropdown* ProductTypeDropdown() const { return m_ProductTypeDropdown; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  void AddRow(int productID);
  void RefreshNoProductIndicator();
  void OnCostsChanged(const std::vector<int>& products);
  void Unsubscribe();

  tw::UIScrollList* m_ProductsContent = nullptr;
  tw::UIInputField* m_SearchBar = nullptr;
  tw::UIDropdown* m_StorageTypeDropdown = nullptr;
  tw::UIDropdown* m_ProductTypeDropdown = nullptr;
  tw::UIElement* m_NoProductIndicator = nullptr;
  std::vector<std::unique_ptr<SalesItem>> m_RowObjects;
  std::vector<SalesItem*> m_SalesItems;
  int m_CurrentStorageTypeFilter = 0;
  int m_CurrentProductTypeFilter = 0;
  std::vector<FilteredItem> m_FilteredProducts;
};

class FurnituresViewer : public tw::Component {
 public:
  FurnituresViewer();
  ~FurnituresViewer() override;

  std::string m_ProductsContentPath;
  std::string m_FurnitureSalesItemPrefab;
  nlohmann::json m_FurnitureSalesItemDocument;
  void Configure(tw::FieldReader& f);

  MarketShoppingCart* ShoppingCart() const;
  void SpawnFurnitures();
  const std::vector<FurnitureSalesItem*>& ShelvesSalesItems() const { return m_ShelvesSalesItems; }
  FurnitureSalesItem* RowFor(int furnitureID) const;

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  tw::UIScrollList* m_ProductsContent = nullptr;
  std::vector<std::unique_ptr<FurnitureSalesItem>> m_RowObjects;
  std::vector<FurnitureSalesItem*> m_ShelvesSalesItems;
};

}  // namespace tillwick
