// Reading the catalogue files of content/catalogue/.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/core/Catalogue.h"
#include "game/core/CatalogueReader.h"

namespace tillwick {

namespace fs = std::filesystem;

std::string CatalogueDirectory(const std::string& contentDirectory) {
  return (fs::path(contentDirectory) / "catalogue").string();
}

namespace {

// One catalogue file as parsed, with its name for the problem messages. Ok turns true only once
// the file has been opened, parsed and found to hold an object. Everything below tests it before
// touching Root, so a file that failed yields the one problem ReadFile wrote and not a trail of
// missing members.
struct FileContext {
  std::string Name;
  Json Root;
  bool Ok = false;
};

// Failures go into problems and come back as a context with Ok false instead of an exception, so
// the caller can carry on with the next file and one run shows the faults of all of them.
FileContext ReadFile(const fs::path& directory, const std::string& name, std::vector<CatalogueProblem>& problems) {
  FileContext f;
  f.Name = name;
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream in(directory / name, std::ios::binary);
  if (!in) {
    problems.push_back({name, "", "", "cannot be read"});
    return f;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    f.Root = Json::parse(buffer.str());
  } catch (const std::exception& e) {
    problems.push_back({name, "", "", std::string("is not valid JSON: ") + e.what()});
    return f;
  }
  // A bare list or number is valid JSON too, but the later steps look members up by name, which
  // needs an object.
  if (!f.Root.is_object()) {
    problems.push_back({name, "", "", "must hold one JSON object"});
    return f;
  }
  f.Ok = true;
  return f;
}

// Calls read(element, recordName) for each element of the named list member.
template <class F>
void ForEachRecord(FileContext& f, const char* list, const char* kind, std::vector<CatalogueProblem>& problems,
                   F&& read) {
  if (!f.Ok) return;
  // A missing list and a member of the wrong type get different messages under the list's name. An
  // empty list is accepted and simply never calls read.
  if (!f.Root.contains(list) || !f.Root.at(list).is_array()) {
    problems.push_back({f.Name, "", list, f.Root.contains(list) ? "must be a list" : "is missing"});
    return;
  }
  const Json& items = f.Root.at(list);
  for (size_t i = 0; i < items.size(); ++i) {
    const Json& item = items[i];
    // The label starts as the zero-based position, so the third product is "product #2". If the
    // element has an integer ID, say 17, it becomes "product 17" instead. An element with a
    // missing or mistyped ID can therefore still be found in the file, and is still passed to
    // read, which reports the ID itself.
    std::string record = std::string(kind) + " #" + std::to_string(i);
    if (item.is_object() && item.contains("ID") && item.at("ID").is_number_integer())
      record = std::string(kind) + " " + std::to_string(item.at("ID").get<long long>());
    read(item, record);
  }
}

// Members of a file's top level that no reader asked for.
void CheckTopLevel(const FileContext& f, std::initializer_list<const char*> known, std::vector<CatalogueProblem>& problems) {
  // This covers only the outermost members; those inside a record are checked by its reader's
  // Finish. Files that are a single record, such as expenses.json, need no call here because their
  // reader works on the root itself.
  if (!f.Ok) return;
  for (auto it = f.Root.begin(); it != f.Root.end(); ++it) {
    const std::string& key = it.key();
    // Keys starting with an underscore are comments in the content, as they are for
    // CatalogueReader::Finish.
    if (!key.empty() && key[0] == '_') continue;
    bool found = false;
    for (const char* k : known) found = found || key == k;
    if (!found) problems.push_back({f.Name, "", key, "is not a field of this file"});
  }
}

// Reads what the furniture kinds have in common, through a reference to the base type. It must get
// the same reader that took "Kind" and the subtype's own field: Finish counts what that one reader
// has taken, so a second reader would report the others as unknown.
void ReadFurnitureFields(CatalogueReader& r, FurnitureSO& f) {
  r.Req("ID", f.ID);
  r.Req("FurnitureName", f.FurnitureName);
  r.Req("BoxSize", f.BoxSize);
  r.Opt("FurnitureIcon", f.FurnitureIcon);
  r.Req("FurniturePrefab", f.FurniturePrefab);
  r.Req("Look", f.Look);
  r.Req("Cost", f.Cost);
}

template <class S>
void ReadSectionFields(CatalogueReader& r, S& s) {
  // One template serves SectionSO and StorageSO, which carry the same member names. A field added
  // here has to exist in both types. The two optional fields keep the defaults of the type when
  // absent.
  r.Req("ID", s.ID);
  r.Req("SectionName", s.SectionName);
  r.Req("Cost", s.Cost);
  r.Req("RequiredStoreLevel", s.RequiredStoreLevel);
  r.Opt("RequiredSectionID", s.RequiredSectionID);
  r.Opt("DailyRentAddition", s.DailyRentAddition);
}

}  // namespace

// Fills one catalogue from the files in a fixed order and gathers problems along the way. Value is
// set before the first file is read, so the caller gets a catalogue even if nothing could be
// loaded, and has to look at Problems to learn whether it is complete.
Catalogue::LoadResult Catalogue::LoadFromDirectory(const std::string& directoryText) {
  LoadResult result;
  result.Value = std::make_shared<Catalogue>();
  Catalogue& c = *result.Value;
  auto& problems = result.Problems;
  fs::path dir(directoryText);

  // Products.
  FileContext products = ReadFile(dir, "products.json", problems);
  // The same pattern serves each list below: make a record, read its fields, call Finish, append
  // it. The record is appended even when fields were faulty, and those keep their defaults. A
  // product with a mistyped price but a good ID is thus still found by the licences, which then
  // add no second problem about it.
  ForEachRecord(products, "Products", "product", problems, [&](const Json& j, const std::string& name) {
    auto p = std::make_shared<ProductSO>();
    CatalogueReader r(j, products.Name, name, problems);
    r.Req("ID", p->ID);
    r.Req("ProductName", p->ProductName);
    r.Req("ProductBrand", p->ProductBrand);
    r.Opt("ProductIcon", p->ProductIcon);
    r.Req("ProductDisplayType", p->ProductDisplayType);
    r.Req("Category", p->Category);
    r.Opt("ProductPrefab", p->ProductPrefab);
    r.Req("Look", p->Look);
    r.Req("ProductAmountOnPurchase", p->ProductAmountOnPurchase);
    r.Req("BasePrice", p->BasePrice);
    r.Req("MinDynamicPrice", p->MinDynamicPrice);
    r.Req("MaxDynamicPrice", p->MaxDynamicPrice);
    r.Req("OptimumProfitRate", p->OptimumProfitRate);
    r.Req("MaxProfitRate", p->MaxProfitRate);
    r.Req("GridLayoutInBox", p->GridLayoutInBox);
    r.Req("GridLayoutInStorage", p->GridLayoutInStorage);
    r.Req("ItemGridSize", p->ItemGridSize);
    r.Req("ProductNameColor", p->ProductNameColor);
    r.Opt("ProductNameSizeRatio", p->ProductNameSizeRatio);
    // Has to follow the last read of the record, because it reports every member not taken by
    // then.
    r.Finish();
    c.Products.push_back(p);
  });
  CheckTopLevel(products, {"Products"}, problems);

  // Boxes.
  FileContext boxes = ReadFile(dir, "boxes.json", problems);
  ForEachRecord(boxes, "Boxes", "box", problems, [&](const Json& j, const std::string& name) {
    auto b = std::make_shared<BoxSO>();
    CatalogueReader r(j, boxes.Name, name, problems);
    r.Req("ID", b->ID);
    r.Req("BoxPrefab", b->BoxPrefab);
    r.Req("BoxSize", b->BoxSize);
    r.Req("PositionOffset", b->PositionOffset);
    r.Req("GridLayout", b->GridLayout);
    r.Finish();
    c.Boxes.push_back(b);
  });
  CheckTopLevel(boxes, {"Boxes"}, problems);

  // Furniture: one list in shop order; "Kind" says which subtype a record is.
  FileContext furniture = ReadFile(dir, "furniture.json", problems);
  ForEachRecord(furniture, "Furniture", "furniture", problems, [&](const Json& j, const std::string& name) {
    CatalogueReader r(j, furniture.Name, name, problems);
    std::string kind;
    // Read first because it decides which type to create and which extra field belongs to the
    // record.
    r.Req("Kind", kind);
    std::shared_ptr<FurnitureSO> f;
    if (kind == "DISPLAY") {
      auto d = std::make_shared<DisplaySO>();
      r.Req("DisplayType", d->DisplayType);
      // The same object goes into Displays here and into Furnitures at the end, so a display is
      // shared by both lists and not copied. It is still half empty at this point; the common
      // fields filled in below show up through both pointers. Racks and checkouts are kept in
      // Furnitures alone.
      c.Displays.push_back(d);
      f = d;
    } else if (kind == "RACK") {
      f = std::make_shared<RackSO>();
    } else if (kind == "CHECKOUT") {
      auto k = std::make_shared<CheckoutSO>();
      r.Req("CheckoutType", k->CheckoutType);
      f = k;
    } else {
      // An unknown kind is reported but still read as plain furniture, so its common fields are
      // checked and it keeps its place in the shop order. A subtype field such as "DisplayType"
      // then also turns up as unknown in Finish.
      if (kind != "FURNITURE") r.Problem("Kind", "must be one of \"DISPLAY\", \"RACK\", \"CHECKOUT\", \"FURNITURE\"");
      f = std::make_shared<FurnitureSO>();
    }
    ReadFurnitureFields(r, *f);
    r.Finish();
    c.Furnitures.push_back(f);
  });
  CheckTopLevel(furniture, {"Furniture"}, problems);

  // Licences, whose products are named by identifier.
  FileContext licenses = ReadFile(dir, "licenses.json", problems);
  // The identifiers are resolved against c.Products while the licence is read, so products.json
  // has to be loaded before this file. If it could not be read, each identifier listed here
  // becomes a problem of its own.
  ForEachRecord(licenses, "Licenses", "licence", problems, [&](const Json& j, const std::string& name) {
    auto l = std::make_shared<ProductLicenseSO>();
    CatalogueReader r(j, licenses.Name, name, problems);
    r.Req("ID", l->ID);
    r.Req("LicenseName", l->LicenseName);
    r.Req("RequiredPlayerLevel", l->RequiredPlayerLevel);
    r.Req("PurchasingCost", l->PurchasingCost);
    // The file holds numbers while the licence holds pointers to products, hence the list in
    // between.
    std::vector<int> ids;
    r.Req("Products", ids);
    r.Finish();
    for (int id : ids) {
      std::shared_ptr<const ProductSO> found;
      // The search stops at the first match, so if two products share an identifier, the one
      // earlier in the file is taken.
      for (auto& p : c.Products)
        if (p->ID == id) { found = p; break; }
      // An identifier without a product is reported and left out, so the licence's list has no
      // null entries but may be shorter than the one in the file. With products 3 and 4 loaded,
      // the list 3, 99 gives one product and one problem.
      if (found) l->Products.push_back(found);
      else problems.push_back({licenses.Name, name, "Products", "no product with identifier " + std::to_string(id)});
    }
    c.ProductLicenses.push_back(l);
  });
  if (licenses.Ok) {
    // DefaultUnlockedLicenses stands beside the list at the top level, so it gets a reader on the
    // root. Finish is not called on it: this reader never takes "Licenses" and would report it as
    // unknown. CheckTopLevel does that job with both names.
    CatalogueReader top(licenses.Root, licenses.Name, "", problems);
    top.Req("DefaultUnlockedLicenses", c.DefaultUnlockedLicenses);
  }
  CheckTopLevel(licenses, {"Licenses", "DefaultUnlockedLicenses"}, problems);

  FileContext sections = ReadFile(dir, "sections.json", problems);
  ForEachRecord(sections, "Sections", "section", problems, [&](const Json& j, const std::string& name) {
    auto s = std::make_shared<SectionSO>();
    CatalogueReader r(j, sections.Name, name, problems);
    ReadSectionFields(r, *s);
    r.Finish();
    c.Sections.push_back(s);
  });
  CheckTopLevel(sections, {"Sections"}, problems);

  FileContext storage = ReadFile(dir, "storage.json", problems);
  ForEachRecord(storage, "StorageSections", "storage section", problems, [&](const Json& j, const std::string& name) {
    auto s = std::make_shared<StorageSO>();
    CatalogueReader r(j, storage.Name, name, problems);
    ReadSectionFields(r, *s);
    r.Finish();
    c.StorageSections.push_back(s);
  });
  CheckTopLevel(storage, {"StorageSections"}, problems);

  FileContext staff = ReadFile(dir, "staff.json", problems);
  // Two lists come from this one file. Each is checked separately, so a missing "Cashiers" does
  // not keep the restockers from being read. A further list would also have to be named in the
  // CheckTopLevel call below.
  ForEachRecord(staff, "Cashiers", "cashier", problems, [&](const Json& j, const std::string& name) {
    auto s = std::make_shared<CashierSO>();
    CatalogueReader r(j, staff.Name, name, problems);
    r.Req("ID", s->ID);
    r.Req("CashierName", s->CashierName);
    r.Req("DailyWage", s->DailyWage);
    r.Req("HiringCost", s->HiringCost);
    r.Req("CheckoutGoalToUnlock", s->CheckoutGoalToUnlock);
    r.Req("RequiredStoreLevel", s->RequiredStoreLevel);
    r.Opt("CashierPrefab", s->CashierPrefab);
    r.Finish();
    c.Cashiers.push_back(s);
  });
  ForEachRecord(staff, "Restockers", "restocker", problems, [&](const Json& j, const std::string& name) {
    auto s = std::make_shared<RestockerSO>();
    CatalogueReader r(j, staff.Name, name, problems);
    r.Req("ID", s->ID);
    r.Req("RestockerName", s->RestockerName);
    r.Req("DailyWage", s->DailyWage);
    r.Req("HiringCost", s->HiringCost);
    r.Req("RackGoalToUnlock", s->RackGoalToUnlock);
    r.Req("RequiredStoreLevel", s->RequiredStoreLevel);
    r.Opt("RestockerPrefab", s->RestockerPrefab);
    r.Finish();
    c.Restockers.push_back(s);
  });
  CheckTopLevel(staff, {"Cashiers", "Restockers"}, problems);

  FileContext loans = ReadFile(dir, "loans.json", problems);
  ForEachRecord(loans, "BankCredits", "bank credit", problems, [&](const Json& j, const std::string& name) {
    auto b = std::make_shared<BankCreditSO>();
    CatalogueReader r(j, loans.Name, name, problems);
    r.Req("ID", b->ID);
    r.Req("CreditName", b->CreditName);
    r.Req("Amount", b->Amount);
    r.Req("DailyInterestPercent", b->DailyInterestPercent);
    r.Req("RequiredPlayerLevel", b->RequiredPlayerLevel);
    r.Finish();
    c.BankCredits.push_back(b);
  });
  CheckTopLevel(loans, {"BankCredits"}, problems);

  FileContext expenses = ReadFile(dir, "expenses.json", problems);
  // The whole file is one record, read straight from the root with an empty record name. Expenses
  // is assigned only if the file was usable; otherwise it keeps the value it has in a new
  // Catalogue.
  if (expenses.Ok) {
    auto e = std::make_shared<ExpensesSO>();
    CatalogueReader r(expenses.Root, expenses.Name, "", problems);
    r.Req("IndoorLightExpensePerSecond", e->IndoorLightExpensePerSecond);
    r.Req("SmallFridgeExpensePerSecond", e->SmallFridgeExpensePerSecond);
    r.Req("LargeFridgeExpensePerSecond", e->LargeFridgeExpensePerSecond);
    r.Req("FreezerExpensePerSecond", e->FreezerExpensePerSecond);
    r.Req("DefaultDailyRent", e->DefaultDailyRent);
    r.Req("BillPaymentDueDate", e->BillPaymentDueDate);
    r.Finish();
    c.Expenses = e;
  }

  FileContext customers = ReadFile(dir, "customers.json", problems);
  // Spawn settings and strategies read no ID, so their problems are normally labelled by position,
  // as in "spawn setting #0". Moving an entry in the file changes its label.
  ForEachRecord(customers, "SpawnSettings", "spawn setting", problems, [&](const Json& j, const std::string& name) {
    auto s = std::make_shared<CustomerSpawnSettingSO>();
    CatalogueReader r(j, customers.Name, name, problems);
    r.Req("SpawnTimeRange", s->SpawnTimeRange);
    r.Req("PlayerLevelRange", s->PlayerLevelRange);
    r.Finish();
    c.SpawnSettings.push_back(s);
  });
  ForEachRecord(customers, "Strategies", "strategy", problems, [&](const Json& j, const std::string& name) {
    auto s = std::make_shared<CustomerStrategySO>();
    CatalogueReader r(j, customers.Name, name, problems);
    r.Req("DisplayedProductsRate", s->DisplayedProductsRate);
    r.Req("UnlockedProductsRate", s->UnlockedProductsRate);
    r.Req("ExpectedProductsRate", s->ExpectedProductsRate);
    r.Req("MaxProductVariantsCountToBuy", s->MaxProductVariantsCountToBuy);
    r.Req("MaxProductCountToBuy", s->MaxProductCountToBuy);
    r.Req("LevelRange", s->LevelRange);
    r.Finish();
    c.Strategies.push_back(s);
  });
  CheckTopLevel(customers, {"SpawnSettings", "Strategies"}, problems);

  FileContext lighting = ReadFile(dir, "lighting.json", problems);
  // Handled like the expenses: one record, and Lighting is assigned only when the file could be
  // used.
  if (lighting.Ok) {
    auto l = std::make_shared<LightingPresetsSO>();
    CatalogueReader r(lighting.Root, lighting.Name, "", problems);
    r.Req("AmbientColors", l->AmbientColors);
    r.Req("LightTemperatures", l->LightTemperatures);
    r.Req("LightIntensities", l->LightIntensities);
    r.Opt("SkyboxTransition", l->SkyboxTransition);
    r.Req("SunStartingAngles", l->SunStartingAngles);
    r.Req("SunSetAngles", l->SunSetAngles);
    r.Req("SkyboxRotationStartingValue", l->SkyboxRotationStartingValue);
    r.Finish();
    c.Lighting = l;
  }

  FileContext levels = ReadFile(dir, "levels.json", problems);
  if (levels.Ok) {
    CatalogueReader r(levels.Root, levels.Name, "", problems);
    // Read directly into the catalogue, so a missing or mistyped member leaves LevelRequirements
    // as it was.
    r.Req("LevelRequirements", c.LevelRequirements);
    r.Finish();
  }

  // The content rules run on whatever could be read.
  for (auto& p : c.Check()) problems.push_back(p);
  // Check has run after the last file because only then is the whole catalogue there to compare.
  // Its findings follow the reading problems in the same list, so an empty list means that the
  // files were read and the rules found nothing.
  return result;
}

}  // namespace tillwick
