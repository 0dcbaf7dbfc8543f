#pragma once
// Product licences: which products the store may order (those of the licences it owns) and which
// it is expected to stock (those of every licence whose level the store has reached, owned or
// not). The owned licences are the progression container's UnlockedLicenses; the product lists
// are rebuilt from the catalogue at every start.
#include <memory>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Singleton.h"

namespace tillwick {

class ProductLicenseSO;

class ProductLicenseManager : public tw::Singleton<ProductLicenseManager> {
 public:
  using LicenseList = std::vector<std::shared_ptr<const ProductLicenseSO>>;

  ProductLicenseManager();
  ~ProductLicenseManager() override;

  tw::Event<int> onLicensePurchased;  // licence identifier
  // Raised when the manager is disabled (the scene goes); its listeners are dropped right after.
  tw::Event<> onDisabled;

  // The owned list holds the identifier.
  bool IsLicenseUnlocked(int id) const;
  // Product identifiers in licence order, then product order, duplicates kept.
  const std::vector<int>& UnlockedProducts() const { return m_UnlockedProducts; }
  const std::vector<int>& AllPoducts() const { return m_AllProducts; }
  const std::vector<int>& ProductsExpectedByLevel() const { return m_ProductsExpectedByLevel; }
  // Every licence in shop order; entry 0 is the starting licence and is never for sale.
  const LicenseList& Licenses() const { return m_Licenses; }
  const LicenseList& DefaultUnlockedLicenses() const { return m_DefaultUnlockedLicenses; }
  // Identifiers of owned licences in order of acquisition (the saved list).
  const std::vector<int>& UnlockedLicenses() const { return *m_UnlockedLicenses; }
  // Owned licences besides the starting one.
  int UnlockedLicenseCount() const;

  // Records the licence as owned (no money is involved here) and announces it. A licence already
  // owned, or one the catalogue lacks, is logged and changes nothing; false then.
  bool PurchaseLicense(int licenseID);

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void RebuildUnlockedProducts();
  void OnLevelChanged(bool levelUp);
  int StoreLevel() const;
  const ProductLicenseSO* FindLicense(int id) const;

  LicenseList m_Licenses;
  LicenseList m_DefaultUnlockedLicenses;
  std::vector<int> m_LocalUnlocked;  // without a save game (tools, some tests)
  std::vector<int>* m_UnlockedLicenses = &m_LocalUnlocked;
  std::vector<int> m_UnlockedProducts;
  std::vector<int> m_AllProducts;
  std::vector<int> m_ProductsExpectedByLevel;
};

}  // namespace tillwick
