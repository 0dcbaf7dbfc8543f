/*
 * Holds which licences the store owns and derives three product lists from them and the catalogue:
 * unlocked, all, and expected at the current level. Awake loads the licences, picks the owned list
 * and builds the product lists; afterwards a purchase rebuilds the unlocked list and a level
 * gained extends the expected one. m_UnlockedLicenses points into the save's progression when
 * there is a save manager, so a purchase changes that list directly.
 */
#include "game/growth/ProductLicenseManager.h"

#include <algorithm>
#include <string>

#include "engine/runtime/Log.h"
#include "game/core/IDManager.h"
#include "game/core/SaveManager.h"
#include "game/growth/StoreLevelManager.h"

namespace tillwick {

namespace {

void AppendProducts(const ProductLicenseSO& licence, std::vector<int>& out) {
  for (const auto& p : licence.Products)
    if (p) out.push_back(p->ID);
}

}  // namespace

ProductLicenseManager::ProductLicenseManager() = default;
ProductLicenseManager::~ProductLicenseManager() = default;

const ProductLicenseSO* ProductLicenseManager::FindLicense(int id) const {
  for (const auto& l : m_Licenses)
    if (l->ID == id) return l.get();
  return nullptr;
}

// Asks the level manager first, then the saved progression, and falls back to level 1 when neither
// exists.
int ProductLicenseManager::StoreLevel() const {
  if (StoreLevelManager* level = StoreLevelManager::Instance()) return level->CurrentLevel();
  if (SaveManager* save = SaveManager::Instance()) return save->Progression.CurrentStoreLevel;
  return 1;
}

void ProductLicenseManager::Awake() {
  // The lists are built while the manager wakes, before anyone (customers, prices, the ordering
  // screen) reads them at their own start.
  std::shared_ptr<const Catalogue> catalogue;
  if (IDManager* ids = IDManager::Instance()) catalogue = ids->GetCatalogue();
  if (!catalogue) catalogue = IDManager::DefaultCatalogue();
  m_Licenses.clear();
  m_DefaultUnlockedLicenses.clear();
  if (catalogue) {
    m_Licenses = catalogue->ProductLicenses;
    // Default identifiers the catalogue does not know are skipped. The inner loop finds the shared
    // pointer behind the match, so this list shares ownership of the licence.
    for (int id : catalogue->DefaultUnlockedLicenses)
      if (const ProductLicenseSO* l = FindLicense(id))
        for (const auto& shared : m_Licenses)
          if (shared.get() == l) m_DefaultUnlockedLicenses.push_back(shared);
  } else {
    tw::Log::Error("ProductLicenseManager: no catalogue; the store owns no licences");
  }

  if (SaveManager* save = SaveManager::Instance()) m_UnlockedLicenses = &save->Progression.UnlockedLicenses;
  // An empty owned list counts as a new game and receives the default licences; a list with
  // entries is left as it is.
  if (m_UnlockedLicenses->empty())
    for (const auto& l : m_DefaultUnlockedLicenses) m_UnlockedLicenses->push_back(l->ID);

  m_AllProducts.clear();
  m_ProductsExpectedByLevel.clear();
  int level = StoreLevel();
  for (const auto& l : m_Licenses) {
    AppendProducts(*l, m_AllProducts);
    if (l->RequiredPlayerLevel <= level) AppendProducts(*l, m_ProductsExpectedByLevel);
  }
  RebuildUnlockedProducts();
}

void ProductLicenseManager::Start() {
  // The store level's listeners go when it raises its disabled event, and this one with it.
  if (StoreLevelManager* level = StoreLevelManager::Instance()) level->onLevelChanged.Add(this, &ProductLicenseManager::OnLevelChanged);
}

// The event must be raised before the listeners are cleared, or nobody would hear it.
void ProductLicenseManager::OnDisable() {
  onDisabled.Invoke();
  onLicensePurchased.Clear();
  onDisabled.Clear();
}

// Starts over from the owned list each time, so the products follow the order in which the
// licences were acquired.
void ProductLicenseManager::RebuildUnlockedProducts() {
  m_UnlockedProducts.clear();
  for (int id : *m_UnlockedLicenses) {
    const ProductLicenseSO* licence = FindLicense(id);
    if (!licence) {
      // Kept in the saved list: a later catalogue may know it again.
      tw::Log::Warning("ProductLicenseManager: the saved licence " + std::to_string(id) +
                       " is not in the catalogue; its products are left out");
      continue;
    }
    AppendProducts(*licence, m_UnlockedProducts);
  }
}

bool ProductLicenseManager::IsLicenseUnlocked(int id) const {
  return std::find(m_UnlockedLicenses->begin(), m_UnlockedLicenses->end(), id) != m_UnlockedLicenses->end();
}

// One entry is taken off for the starting licence: three owned give 2, and an empty list gives 0
// rather than -1.
int ProductLicenseManager::UnlockedLicenseCount() const { return std::max(0, int(m_UnlockedLicenses->size()) - 1); }

bool ProductLicenseManager::PurchaseLicense(int licenseID) {
  if (!FindLicense(licenseID)) {
    tw::Log::Warning("ProductLicenseManager: there is no licence " + std::to_string(licenseID) + " to purchase");
    return false;
  }
  if (IsLicenseUnlocked(licenseID)) {
    // A second press (or a second caller) must not own it twice.
    tw::Log::Warning("ProductLicenseManager: the licence " + std::to_string(licenseID) + " is already owned");
    return false;
  }
  m_UnlockedLicenses->push_back(licenseID);
  // The products are rebuilt before the event, so listeners that read UnlockedProducts already
  // find the new ones.
  RebuildUnlockedProducts();
  onLicensePurchased.Invoke(licenseID);
  return true;
}

void ProductLicenseManager::OnLevelChanged(bool levelUp) {
  // Customers keep expecting what they once expected: a level lost removes nothing.
  if (!levelUp) return;
  int level = StoreLevel();
  // Awake already took the licences up to the level it found, so this adds those that require
  // exactly the new one: on reaching level 4, the licences that ask for 4.
  for (const auto& l : m_Licenses)
    if (l->RequiredPlayerLevel == level) AppendProducts(*l, m_ProductsExpectedByLevel);
}

}  // namespace tillwick
