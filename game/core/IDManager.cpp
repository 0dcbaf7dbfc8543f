/*
 * Serves definition records by identifier from lists copied out of one shared catalogue. A
 * registry that wakes without a catalogue takes the static default, which is loaded from disk on
 * first demand; SetCatalogue then refills the lists, and the lookups scan them in order. Returned
 * pointers are borrowed: the lists and the catalogue hold the records, so a later SetCatalogue can
 * end their life.
 */
#include "game/core/IDManager.h"

#include "game/core/ProductLooks.h"

#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Log.h"

namespace tillwick {

namespace {
template <class T>
const T* Find(const std::vector<std::shared_ptr<const T>>& list, int id, const char* prefix) {
  for (auto& r : list)
    if (r->ID == id) return r.get();
  // -1 stands for "no record", so it gives null without a log entry.
  if (id != -1) tw::Log::Error(prefix + std::to_string(id));
  return nullptr;
}
}  // namespace

void IDManager::SetDefaultCatalogue(std::shared_ptr<const Catalogue> catalogue) {
  s_DefaultCatalogue = std::move(catalogue);
  // Setting null skips the labels and makes the next DefaultCatalogue call load from disk.
  if (s_DefaultCatalogue) RegisterProductLabels(*s_DefaultCatalogue);
}

std::shared_ptr<const Catalogue> IDManager::DefaultCatalogue() {
  if (!s_DefaultCatalogue) {
    auto result = Catalogue::LoadFromDirectory(CatalogueDirectory(tw::ContentLibrary::Get().Root()));
    // Problems are only logged; whatever catalogue the load produced is still used. If it is null,
    // the next call tries the load again.
    for (auto& problem : result.Problems) tw::Log::Error("Catalogue: " + problem.ToString());
    s_DefaultCatalogue = result.Value;
    if (s_DefaultCatalogue) RegisterProductLabels(*s_DefaultCatalogue);
  }
  return s_DefaultCatalogue;
}

void IDManager::Awake() {
  // A catalogue set before waking is kept.
  if (!m_Catalogue) SetCatalogue(DefaultCatalogue());
}

void IDManager::SetCatalogue(std::shared_ptr<const Catalogue> catalogue) {
  static const Catalogue kEmpty;
  m_Catalogue = std::move(catalogue);
  const Catalogue& c = m_Catalogue ? *m_Catalogue : kEmpty;
  m_Products = c.Products;
  m_BankCredits = c.BankCredits;
  // Points into the catalogue instead of copying, so it must be reassigned with m_Catalogue, which
  // keeps the list alive.
  m_ProductLicenses = m_Catalogue ? &c.ProductLicenses : nullptr;
  m_Furnitures = c.Furnitures;
  m_Displays = c.Displays;
  m_Sections = c.Sections;
  m_StorageSections = c.StorageSections;
  m_Cashiers = c.Cashiers;
  m_Restockers = c.Restockers;
  m_Boxes = c.Boxes;
}

const ProductSO* IDManager::ProductSO(int id) const { return Find(m_Products, id, "Couldn't find any ProductSO with id: "); }

const ProductLicenseSO* IDManager::ProductLicenseSO(int id) const {
  static const List<tillwick::ProductLicenseSO> kEmpty;
  const List<tillwick::ProductLicenseSO>* list = m_ProductLicenses;
  if (!list) {
    tw::Log::Info("m_ProductLicenses in IDManager is null");
    // The empty list lets the lookup go on, so identifier 5 logs both the missing list and the
    // missing record.
    list = &kEmpty;
  }
  return Find(*list, id, "Couldn't find any ProductLicenseSO with id: ");
}

const FurnitureSO* IDManager::FurnitureSO(int id) const {
  return Find(m_Furnitures, id, "Couldn't find any FurnitureSO with id: ");
}
const SectionSO* IDManager::SectionSO(int id) const { return Find(m_Sections, id, "Couldn't find any SectionSO with id: "); }
const StorageSO* IDManager::StorageSO(int id) const {
  return Find(m_StorageSections, id, "Couldn't find any StorageSO with id: ");
}
const BankCreditSO* IDManager::BankCreditSO(int id) const {
  return Find(m_BankCredits, id, "Couldn't find any Bank Credit with id: ");
}
const CashierSO* IDManager::CashierSO(int id) const { return Find(m_Cashiers, id, "Couldn't find any CashierSO with id: "); }
const RestockerSO* IDManager::RestockerSO(int id) const {
  return Find(m_Restockers, id, "Couldn't find any RestockerSO with id: ");
}
const BoxSO* IDManager::BoxSO(int id) const { return Find(m_Boxes, id, "Couldn't find any BoxSO with id: "); }

const BoxSO* IDManager::BoxSOBySize(BoxSize size) const {
  for (auto& b : m_Boxes)
    if (b->BoxSize == size) return b.get();
  // Unlike the identifier lookups, a missing size is not logged.
  return nullptr;
}

int IDManager::DisplayIDByType(DisplayType displayType) const {
  for (auto& d : m_Displays)
    if (d->DisplayType == displayType) return d->ID;
  tw::Log::Error(std::string("A display reference with type of ") + DisplayTypeName(displayType) +
                 " is missing from IDManager");
  return -1;
}

}  // namespace tillwick
