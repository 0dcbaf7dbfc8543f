/*
 * Fills the computer's two ordering lists, one with the unlocked products and one with the
 * furniture, and narrows the product list by search text, storage type and product type. Awake
 * finds the screen elements and installs the row factory; Start then makes the rows and listens
 * for new licences, changed costs and the filter controls. The three filters act independently on
 * one shared list of hidden rows, and a row returns once none of them holds it. The furniture list
 * is built once in Start and has no filters.
 */
#include "game/computer/ProductViewer.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/setup/UILayout.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIScrollList.h"
#include "game/computer/DesktopUI.h"
#include "game/computer/MarketShoppingCart.h"
#include "game/computer/SalesItem.h"
#include "game/core/IDManager.h"
#include "game/core/ProductLicenseSO.h"
#include "game/core/ProductSO.h"
#include "game/growth/ProductLicenseManager.h"
#include "game/pricing/PriceManager.h"

namespace tillwick {

namespace {
// Ordinal, ignoring the case of plain ASCII letters.
std::string Fold(std::string s) {
  // Bytes outside A to Z pass through unchanged, so accented letters in UTF-8 text stay intact but
  // still differ by case.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The factory holds the document by reference and the path by value, so the document has to
// outlive the list's use of the factory. Both callers pass a member of the viewer.
tw::UIScrollList::RowFactory RowsFrom(const nlohmann::json& document, const std::string& path) {
  return [&document, path]() -> std::unique_ptr<tw::UIElement> {
    tw::UILayoutResult row = tw::UILayoutLoader::FromJson(document, path);
    if (!row.Ok()) {
      tw::Log::Error(row.Error);
      return nullptr;
    }
    return std::move(row.Root);
  };
}

// The row object bound to a pooled row element, made and bound the first time.
template <class Row>
Row* RowObjectFor(tw::UIScrollList* list, std::vector<std::unique_ptr<Row>>& objects) {
  // A pooled element may come back with a row object already bound to it. Matching by pointer
  // reuses that object instead of binding a second one to the same element.
  tw::UIElement* element = list ? list->TakeRow() : nullptr;
  if (element)
    for (auto& r : objects)
      if (r->Row() == element) return r.get();
  // Without an element the caller still gets a row object, just an unbound one, which is why Row()
  // is tested for null elsewhere. Each object sits in its own unique_ptr, so pointers handed out
  // earlier stay valid as the vector grows.
  objects.push_back(std::make_unique<Row>());
  if (element) objects.back()->Bind(*element);
  return objects.back().get();
}
}  // namespace

ProductViewer::ProductViewer() = default;
ProductViewer::~ProductViewer() = default;

void ProductViewer::Configure(tw::FieldReader& f) {
  f.Read("m_ProductsContent", m_ProductsContentPath);
  // The path and the parsed layout are kept side by side; Awake needs both for the row factory.
  m_SalesItemDocument = tw::ReadLayoutField(f, "m_SalesItemPrefab", m_SalesItemPrefab, true);
  f.Read("m_SearchBar", m_SearchBarPath);
  f.Read("m_StorageTypeDropdown", m_StorageTypeDropdownPath);
  f.Read("m_ProductTypeDropdown", m_ProductTypeDropdownPath);
  f.Read("m_NoProductIndicator", m_NoProductIndicatorPath);
}

MarketShoppingCart* ProductViewer::ShoppingCart() const { return MarketShoppingCart::Instance(); }

// An element that is missing or of another type leaves its pointer null through dynamic_cast, and
// later code tests each pointer before use. The factory must be set here, ahead of the rows Start
// asks for.
void ProductViewer::Awake() {
  const std::string who = "ProductViewer";
  m_ProductsContent = dynamic_cast<tw::UIScrollList*>(FindDesktopElement(nullptr, m_ProductsContentPath, who));
  m_SearchBar = dynamic_cast<tw::UIInputField*>(FindDesktopElement(nullptr, m_SearchBarPath, who));
  m_StorageTypeDropdown = dynamic_cast<tw::UIDropdown*>(FindDesktopElement(nullptr, m_StorageTypeDropdownPath, who));
  m_ProductTypeDropdown = dynamic_cast<tw::UIDropdown*>(FindDesktopElement(nullptr, m_ProductTypeDropdownPath, who));
  m_NoProductIndicator = FindDesktopElement(nullptr, m_NoProductIndicatorPath, who);
  if (m_NoProductIndicator) m_NoProductIndicator->SetActive(false);
  if (m_ProductsContent && !m_SalesItemDocument.is_null())
    m_ProductsContent->SetRowFactory(RowsFrom(m_SalesItemDocument, m_SalesItemPrefab));
}

void ProductViewer::Start() {
  if (ProductLicenseManager* licences = ProductLicenseManager::Instance()) {
    licences->onLicensePurchased.Add(this, &ProductViewer::UpdateUnlockedProducts);
    // When the manager is disabled, this viewer is taken off its purchase event. The instance is
    // looked up again inside the callback rather than captured, so no old pointer is kept.
    licences->onDisabled.Add(this, [this] {
      if (ProductLicenseManager* l = ProductLicenseManager::Instance()) l->onLicensePurchased.RemoveAll(this);
    });
  }
  // Rows are made before the filter controls are hooked up, so a first change of text or option
  // already has rows to work on.
  SpawnUnlockedProducts();
  if (m_SearchBar) m_SearchBar->onValueChanged.Add(this, [this](const std::string& text) { Search(text); });
  if (m_StorageTypeDropdown) m_StorageTypeDropdown->onValueChanged.Add(this, &ProductViewer::FilterByStorageType);
  if (m_ProductTypeDropdown) m_ProductTypeDropdown->onValueChanged.Add(this, &ProductViewer::FilterByProductType);
  if (PriceManager* prices = PriceManager::Instance()) {
    prices->onCostsChanged.Add(this, &ProductViewer::OnCostsChanged);
    prices->onDisabled.Add(this, [this] {
      if (PriceManager* p = PriceManager::Instance()) p->onCostsChanged.RemoveAll(this);
    });
  }
}

// Undoes the manager subscriptions made in Start. Either manager may already be gone by then,
// hence the null tests.
void ProductViewer::Unsubscribe() {
  if (ProductLicenseManager* licences = ProductLicenseManager::Instance()) {
    licences->onLicensePurchased.RemoveAll(this);
    licences->onDisabled.RemoveAll(this);
  }
  if (PriceManager* prices = PriceManager::Instance()) {
    prices->onCostsChanged.RemoveAll(this);
    prices->onDisabled.RemoveAll(this);
  }
}

void ProductViewer::OnDestroy() { Unsubscribe(); }

void ProductViewer::OnCostsChanged(const std::vector<int>& products) {
  // Hidden rows are told as well, so a row coming back from a filter has not missed a cost change.
  for (SalesItem* row : m_SalesItems) row->CostChanged(products);
}

// ---- Rows -----------------------------------------------------------------------------------

void ProductViewer::AddRow(int productID) {
  SalesItem* row = RowObjectFor(m_ProductsContent, m_RowObjects);
  row->Setup(productID, this);
  // m_RowObjects owns the row; this second list holds plain pointers in listing order, and the
  // lookups and filters walk it.
  m_SalesItems.push_back(row);
}

void ProductViewer::SpawnUnlockedProducts() {
  ProductLicenseManager* licences = ProductLicenseManager::Instance();
  if (!licences) return;
  // Only unlocked products can be ordered.
  for (int id : licences->UnlockedProducts()) AddRow(id);
}

void ProductViewer::UpdateUnlockedProducts(int licenseID) {
  IDManager* ids = IDManager::Instance();
  const ProductLicenseSO* licence = ids ? ids->ProductLicenseSO(licenseID) : nullptr;
  if (!licence) return;
  for (const auto& product : licence->Products) {
    // Keeps one row per product: a product that is already listed, for example through another
    // licence, is not added again.
    if (!product || RowFor(product->ID)) continue;
    AddRow(product->ID);
  }
  // New rows start unfiltered: the notice must not stay beside them.
  RefreshNoProductIndicator();
}

SalesItem* ProductViewer::RowFor(int productID) const {
  for (SalesItem* row : m_SalesItems)
    if (row->ProductID() == productID) return row;
  return nullptr;
}

std::vector<SalesItem*> ProductViewer::ShownItems() const {
  std::vector<SalesItem*> shown;
  // A row without an element counts as shown, as there is nothing on screen to hide.
  for (SalesItem* row : m_SalesItems)
    if (!row->Row() || row->Row()->ActiveSelf()) shown.push_back(row);
  return shown;
}

bool ProductViewer::NoProductIndicatorShown() const { return m_NoProductIndicator && m_NoProductIndicator->ActiveSelf(); }

// ---- Filters --------------------------------------------------------------------------------

ProductViewer::FilteredItem* ProductViewer::IsFiltered(const SalesItem* row) {
  // The result points into the vector, so it holds only until the next push_back or erase on
  // m_FilteredProducts.
  for (FilteredItem& f : m_FilteredProducts)
    if (f.Product == row) return &f;
  return nullptr;
}

// Records one more reason to hide the row. The element is switched off only on the first reason;
// later ones just set their flag on the same entry.
void ProductViewer::AddFilter(SalesItem* row, FilterType type) {
  FilteredItem* item = IsFiltered(row);
  if (!item) {
    m_FilteredProducts.push_back(FilteredItem{row});
    // Taken after push_back, which may have moved the whole vector.
    item = &m_FilteredProducts.back();
    if (row->Row()) row->Row()->SetActive(false);
  }
  switch (type) {
    case FilterType::NAME: item->FilteredByName = true; break;
    case FilterType::STORAGE_TYPE: item->FilteredByStorageType = true; break;
    case FilterType::PRODUCT_TYPE: item->FilteredByProductType = true; break;
  }
  RefreshNoProductIndicator();
}

void ProductViewer::RemoveFilter(SalesItem* row, FilterType type) {
  FilteredItem* item = IsFiltered(row);
  if (item) {
    switch (type) {
      case FilterType::NAME: item->FilteredByName = false; break;
      case FilterType::STORAGE_TYPE: item->FilteredByStorageType = false; break;
      case FilterType::PRODUCT_TYPE: item->FilteredByProductType = false; break;
    }
    // The row reappears only when its last reason is gone. One hidden by both name and storage
    // type stays hidden when the search is cleared, until the storage filter lets go too.
    if (!item->Filtered()) {
      if (row->Row()) row->Row()->SetActive(true);
      // The entry's index is its distance from the start of the vector: with the entry at data() +
      // 3, the fourth element is erased. The pointer must not be used after this.
      m_FilteredProducts.erase(m_FilteredProducts.begin() + (item - m_FilteredProducts.data()));
    }
  }
  RefreshNoProductIndicator();
}

void ProductViewer::RefreshNoProductIndicator() {
  ProductLicenseManager* licences = ProductLicenseManager::Instance();
  size_t unlocked = licences ? licences->UnlockedProducts().size() : m_SalesItems.size();
  // The notice shows once the hidden rows are as many as the unlocked products: with 12 unlocked,
  // 12 hidden rows show it and 11 do not. Filter passes call this for each row, and the last call
  // leaves the final state.
  if (m_NoProductIndicator) m_NoProductIndicator->SetActive(m_FilteredProducts.size() >= unlocked);
}

void ProductViewer::Search(const std::string& text) {
  // Text and names are folded alike, so "MILK" finds "Whole Milk". A match anywhere in the name or
  // the brand is enough, and clearing the box matches every row, as an empty needle is found in
  // any string.
  std::string needle = Fold(text);
  for (SalesItem* row : m_SalesItems) {
    bool match = Fold(row->ProductName()).find(needle) != std::string::npos ||
                 Fold(row->ProductBrand()).find(needle) != std::string::npos;
    if (match)
      RemoveFilter(row, FilterType::NAME);
    else
      AddFilter(row, FilterType::NAME);
  }
}

void ProductViewer::FilterByStorageType(int index) {
  // Picking the current option again would change nothing, so the pass over the rows is skipped.
  if (index == m_CurrentStorageTypeFilter) return;
  std::string option;
  if (m_StorageTypeDropdown && index >= 0 && index < int(m_StorageTypeDropdown->Options().size()))
    option = m_StorageTypeDropdown->Options()[size_t(index)];
  for (SalesItem* row : m_SalesItems) {
    // Index 0 is the option that lets every row through; any other index compares its option text
    // with the row's type, so the two must be spelled the same.
    if (index == 0 || row->StorageType() == option)
      RemoveFilter(row, FilterType::STORAGE_TYPE);
    else
      AddFilter(row, FilterType::STORAGE_TYPE);
  }
  m_CurrentStorageTypeFilter = index;
}

void ProductViewer::FilterByProductType(int index) {
  if (index == m_CurrentProductTypeFilter) return;
  std::string option;
  if (m_ProductTypeDropdown && index >= 0 && index < int(m_ProductTypeDropdown->Options().size()))
    option = m_ProductTypeDropdown->Options()[size_t(index)];
  // Same pass as for the storage type, but it touches only the product type flag, so the search
  // and storage filters keep their hold on a row.
  for (SalesItem* row : m_SalesItems) {
    if (index == 0 || row->ProductType() == option)
      RemoveFilter(row, FilterType::PRODUCT_TYPE);
    else
      AddFilter(row, FilterType::PRODUCT_TYPE);
  }
  m_CurrentProductTypeFilter = index;
}

// ---- Furniture ------------------------------------------------------------------------------

FurnituresViewer::FurnituresViewer() = default;
FurnituresViewer::~FurnituresViewer() = default;

void FurnituresViewer::Configure(tw::FieldReader& f) {
  f.Read("m_ProductsContent", m_ProductsContentPath);
  m_FurnitureSalesItemDocument = tw::ReadLayoutField(f, "m_FurnitureSalesItemPrefab", m_FurnitureSalesItemPrefab, true);
}

MarketShoppingCart* FurnituresViewer::ShoppingCart() const { return MarketShoppingCart::Instance(); }

void FurnituresViewer::Start() {
  m_ProductsContent = dynamic_cast<tw::UIScrollList*>(FindDesktopElement(nullptr, m_ProductsContentPath, "FurnituresViewer"));
  // The factory has to be in place before SpawnFurnitures takes its first row from the list.
  if (m_ProductsContent && !m_FurnitureSalesItemDocument.is_null())
    m_ProductsContent->SetRowFactory(RowsFrom(m_FurnitureSalesItemDocument, m_FurnitureSalesItemPrefab));
  SpawnFurnitures();
}

void FurnituresViewer::SpawnFurnitures() {
  IDManager* ids = IDManager::Instance();
  if (!ids) return;
  // Every piece in the id table gets a row, with no licence check as there is for products.
  for (const auto& so : ids->Furnitures()) {
    if (!so) continue;
    FurnitureSalesItem* row = RowObjectFor(m_ProductsContent, m_RowObjects);
    row->Setup(so->ID, this);
    m_ShelvesSalesItems.push_back(row);
  }
}

// Null when the piece has no row, so callers have to test the result.
FurnitureSalesItem* FurnituresViewer::RowFor(int furnitureID) const {
  for (FurnitureSalesItem* row : m_ShelvesSalesItems)
    if (row->ProductID() == furnitureID) return row;
  return nullptr;
}

}  // namespace tillwick
