#pragma once
// The registry of definitions: saved state names definitions by identifier only and finds them
// here. Its lists come from a loaded Catalogue and do not change while the game runs.
#include <memory>
#include <vector>

#include "engine/runtime/Singleton.h"
#include "game/core/Catalogue.h"

namespace tillwick {

class IDManager : public tw::Singleton<IDManager> {
 public:
  template <class T>
  using List = std::vector<std::shared_ptr<const T>>;

  // Fills the lists from the catalogue (which stays alive as long as the registry holds it).
  void SetCatalogue(std::shared_ptr<const Catalogue> catalogue);

  // The catalogue every registry takes when it wakes without one (the app loads and checks it
  // at start-up). When none was set, the first registry to wake loads <content>/catalogue and
  // logs any problem it finds.
  static void SetDefaultCatalogue(std::shared_ptr<const Catalogue> catalogue);
  static std::shared_ptr<const Catalogue> DefaultCatalogue();
  const std::shared_ptr<const Catalogue>& GetCatalogue() const { return m_Catalogue; }

  const List<tillwick::ProductSO>& Products() const { return m_Products; }
  const List<tillwick::FurnitureSO>& Furnitures() const { return m_Furnitures; }
  const List<tillwick::SectionSO>& Sections() const { return m_Sections; }
  const List<tillwick::BankCreditSO>& Loans() const { return m_BankCredits; }
  const List<tillwick::StorageSO>& StorageSections() const { return m_StorageSections; }
  const List<tillwick::BoxSO>& Boxes() const { return m_Boxes; }

  // Each returns the first record with the identifier, or none; a missing identifier other than
  // -1 is logged.
  const tillwick::ProductSO* ProductSO(int id) const;
  const tillwick::ProductLicenseSO* ProductLicenseSO(int id) const;
  const tillwick::FurnitureSO* FurnitureSO(int id) const;
  const tillwick::SectionSO* SectionSO(int id) const;
  const tillwick::StorageSO* StorageSO(int id) const;
  const tillwick::BankCreditSO* BankCreditSO(int id) const;
  const tillwick::CashierSO* CashierSO(int id) const;
  const tillwick::RestockerSO* RestockerSO(int id) const;
  const tillwick::BoxSO* BoxSO(int id) const;

  // The first box model of that size in Boxes, or none.
  const tillwick::BoxSO* BoxSOBySize(tillwick::BoxSize size) const;

  // Identifier of the first display definition of that kind, or -1 (logged).
  int DisplayIDByType(DisplayType displayType) const;

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  static inline std::shared_ptr<const Catalogue> s_DefaultCatalogue;
  std::shared_ptr<const Catalogue> m_Catalogue;
  List<tillwick::ProductSO> m_Products;
  List<tillwick::BankCreditSO> m_BankCredits;
  // Null until a catalogue is set; the licence lookup reports that case.
  const List<tillwick::ProductLicenseSO>* m_ProductLicenses = nullptr;
  List<tillwick::FurnitureSO> m_Furnitures;
  List<tillwick::DisplaySO> m_Displays;
  List<tillwick::SectionSO> m_Sections;
  List<tillwick::StorageSO> m_StorageSections;
  List<tillwick::CashierSO> m_Cashiers;
  List<tillwick::RestockerSO> m_Restockers;
  List<tillwick::BoxSO> m_Boxes;
};

}  // namespace tillwick
