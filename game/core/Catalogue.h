#pragma once
// Every definition of the game, loaded from the JSON files of content/catalogue/ and checked as
// it loads. Records are read-only once loaded and shared by reference; the catalogue is built
// without a scene so that tests and tools can load and check it on their own. IDManager serves
// its lists in the game.
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonFields.h"
#include "game/core/BankCreditSO.h"
#include "game/core/BoxSO.h"
#include "game/core/FurnitureSO.h"
#include "game/core/ProductLicenseSO.h"
#include "game/core/ProductSO.h"
#include "game/core/SectionSO.h"
#include "game/core/SettingsSO.h"
#include "game/core/StaffSO.h"

namespace tillwick {

// One thing wrong with the content: the file ("products.json"), the record ("product 12", or
// empty for the file as a whole), the field ("GridLayoutInBox.productCount", or empty) and what
// is wrong. ToString() gives the one-line form every content message has.
using CatalogueProblem = tw::FieldProblem;

class Catalogue {
 public:
  std::vector<std::shared_ptr<const ProductSO>> Products;
  std::vector<std::shared_ptr<const BoxSO>> Boxes;
  std::vector<std::shared_ptr<const FurnitureSO>> Furnitures;  // displays, racks and checkouts too
  std::vector<std::shared_ptr<const DisplaySO>> Displays;
  std::vector<std::shared_ptr<const ProductLicenseSO>> ProductLicenses;  // entry 0 is the starting licence
  std::vector<int> DefaultUnlockedLicenses;  // licence identifiers owned by a new game
  std::vector<std::shared_ptr<const SectionSO>> Sections;
  std::vector<std::shared_ptr<const StorageSO>> StorageSections;
  std::vector<std::shared_ptr<const CashierSO>> Cashiers;
  std::vector<std::shared_ptr<const RestockerSO>> Restockers;
  std::vector<std::shared_ptr<const BankCreditSO>> BankCredits;
  std::shared_ptr<const ExpensesSO> Expenses = std::make_shared<ExpensesSO>();
  std::vector<std::shared_ptr<const CustomerSpawnSettingSO>> SpawnSettings;
  std::vector<std::shared_ptr<const CustomerStrategySO>> Strategies;
  std::shared_ptr<const LightingPresetsSO> Lighting = std::make_shared<LightingPresetsSO>();
  // Points needed to leave each store level (entry L for level L; entry 0 is never a target).
  // The levels run from 1 to the number of entries.
  std::vector<int> LevelRequirements;

  int MaxStoreLevel() const { return int(LevelRequirements.size()); }

  // Reads every catalogue file of the folder. Problems of reading and of the content check are
  // both reported; a catalogue with problems is still returned as far as it could be read.
  struct LoadResult {
    std::shared_ptr<Catalogue> Value;
    std::vector<CatalogueProblem> Problems;
    bool Ok() const { return Problems.empty(); }
  };
  static LoadResult LoadFromDirectory(const std::string& directory);

  // The content rules the game relies on (identifiers, boxes, displays, sections, level bands,
  // box contents). Empty when the content is sound.
  std::vector<CatalogueProblem> Check() const;
};

// The folder of the shipped catalogue: <content>/catalogue.
std::string CatalogueDirectory(const std::string& contentDirectory);

}  // namespace tillwick
