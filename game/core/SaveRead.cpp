// Reading the containers out of a save document, through the JSON field layer under its tolerant
// rules: members missing from the file keep the values already there, unknown members are
// ignored, and a member of the wrong shape stops the read with its path ("Progression.BoxDatas[2]
// .ProductCount"). On top of the field layer's typed reads come the save's own rules: values the
// game does arithmetic on are bounded (SaveLimits), null entries of saved lists are skipped with a
// log line, and maps keyed by product identifier read in linear time.
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/json/JsonFields.h"
#include "engine/runtime/Log.h"
#include "game/core/SaveJson.h"
#include "game/core/SaveLimits.h"

namespace tillwick {

namespace {

using Fields = tw::OrderedJsonFields;

// The reader of one record or container at `path` ("Progression", "Progression.BoxDatas[3]").
Fields At(const Json& j, const std::string& path) { return Fields(j, {}, tw::FieldRules::Tolerant(), path + "."); }

void Bounded(Fields& f, const char* key, int& out, int limit, const char* what) {
  int v = out;
  if (!f.Opt(key, v)) return;
  if (v < -limit || v > limit) f.Fail(key, std::string("must be ") + what);
  out = v;
}
void Day(Fields& f, const char* key, int& out) { Bounded(f, key, out, SaveLimits::kMaxDay, "a day number within 1000000 of day 0"); }
void Count(Fields& f, const char* key, int& out) { Bounded(f, key, out, SaveLimits::kMaxCount, "a count within 100000000 of 0"); }
void TimeOfDay(Fields& f, const char* key, float& out) {
  float v = out;
  if (!f.Opt(key, v)) return;
  if (!(std::fabs(double(v)) <= SaveLimits::kMaxTimeOfDay)) f.Fail(key, "must be a time of day within 10000000 seconds");
  out = v;
}

const tw::EnumNames<BoxSize>& BoxSizes() {
  static const tw::EnumNames<BoxSize> names = [] {
    tw::EnumNames<BoxSize> n;
    for (int i = 0; i < kBoxSizeCount; ++i) n.emplace_back(BoxSizeName(BoxSize(i)), BoxSize(i));
    return n;
  }();
  return names;
}
const tw::EnumNames<PlayerPaymentType> kPaymentTypes = {{"RENT", PlayerPaymentType::RENT},
                                                        {"BILL", PlayerPaymentType::BILL},
                                                        {"LOAN", PlayerPaymentType::LOAN},
                                                        {"STAFF", PlayerPaymentType::STAFF}};

// A position and a rotation, each component within reach of the store.
void Transform(Fields& f, const char* key, TransformData& t) {
  Fields inner = f.Nested(key);
  tw::Vec3 position = t.Position;
  tw::Quat rotation = t.Rotation;
  inner.Opt("Position", position);
  inner.Opt("Rotation", rotation);
  for (float c : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w})
    if (!(std::fabs(double(c)) <= SaveLimits::kMaxCoordinate)) inner.Fail("", "must hold coordinates within 1000000");
  t.Position = position;
  t.Rotation = rotation;
}

// A map keyed by product identifier, built by appending with an index for repeated keys ("5" and
// "05" name the same product: the last value wins, in the first one's place), so that a map of
// any size reads in linear time.
template <class V, class Check>
void IdMap(Fields& f, const char* key, tw::OrderedMap<int, V>& map, Check&& check) {
  const Json* j = f.Take(key);
  if (!j) return;
  const std::string path = f.PathOf(key);
  if (!j->is_object()) f.Fail(key, "must be an object of product identifiers");
  std::vector<std::pair<int, V>> entries;
  entries.reserve(j->size());
  std::unordered_map<int, size_t> index;
  for (auto it = j->begin(); it != j->end(); ++it) {
    const std::string& name = it.key();
    const std::string at = path + "." + name;
    int id = 0;
    auto r = std::from_chars(name.data(), name.data() + name.size(), id);
    if (name.empty() || r.ec != std::errc() || r.ptr != name.data() + name.size())
      f.Report(at, "must be named by a product identifier");
    V value{};
    tw::ReadValue(it.value(), value, f, at);
    check(value, at);
    auto [found, added] = index.emplace(id, entries.size());
    if (added)
      entries.emplace_back(id, value);
    else
      entries[found->second].second = value;
  }
  map.Clear();
  for (auto& [id, value] : entries) map.AppendAbsent(id, value);
}

// What a null entry of a saved list becomes. Where an entry's place means something (a display's
// or a rack's slots, by slot number) it is an empty record, so that the entries after it keep
// their places; elsewhere it is left out.
enum class NullEntry { SKIP, EMPTY_RECORD };

// Lists are rebuilt in place: the vector keeps its identity, its elements are new records.
template <class T>
void List(Fields& f, const char* key, std::vector<std::shared_ptr<T>>& list, NullEntry nulls = NullEntry::SKIP);
void Ints(Fields& f, const char* key, std::vector<int>& list);

void Read(Fields& f, ItemQuantity& q) {
  IdMap(f, "Products", q.Products, [&](int count, const std::string& at) {
    if (count < -SaveLimits::kMaxCount || count > SaveLimits::kMaxCount) f.Report(at, "must be a count within 100000000 of 0");
  });
  IdMap(f, "ProductPrice", q.ProductPrice, [](float, const std::string&) {});
}
void Read(Fields& f, Pricing& p) {
  f.Opt("ProductID", p.ProductID);
  f.Opt("Price", p.Price);
}
void Read(Fields& f, BoxData& b) {
  f.OptEnum("Size", b.Size, BoxSizes());
  Transform(f, "Transform", b.Transform);
  f.Opt("IsOpen", b.IsOpen);
  f.Opt("ProductID", b.ProductID);
  Count(f, "ProductCount", b.ProductCount);
}
void Read(Fields& f, DisplayData& d) {
  Transform(f, "Transform", d.Transform);
  List(f, "DisplaySlots", d.DisplaySlots, NullEntry::EMPTY_RECORD);
  f.Opt("FurnitureID", d.FurnitureID);
}
void Read(Fields& f, RackSlotData& s) {
  List(f, "RackedBoxDatas", s.RackedBoxDatas);
  f.Opt("ProductID", s.ProductID);
  f.Opt("BoxID", s.BoxID);
}
void Read(Fields& f, RackData& r) {
  Transform(f, "Transform", r.Transform);
  List(f, "RackSlots", r.RackSlots, NullEntry::EMPTY_RECORD);
  f.Opt("FurnitureID", r.FurnitureID);
}
void Read(Fields& f, FurnitureData& d) {
  f.Opt("FurnitureID", d.FurnitureID);
  Transform(f, "Transform", d.Transform);
}
void Read(Fields& f, FurnitureBoxData& b) {
  f.OptEnum("Size", b.Size, BoxSizes());
  Transform(f, "Transform", b.Transform);
  f.Opt("FurnitureID", b.FurnitureID);
}
void Read(Fields& f, CheckoutData& c) {
  Transform(f, "Transform", c.Transform);
  f.Opt("FurnitureID", c.FurnitureID);
  f.Opt("IsOpen", c.IsOpen);
}
void Read(Fields& f, CartData& c) {
  List(f, "ProductInCarts", c.ProductInCarts);
  List(f, "FurnituresInCarts", c.FurnituresInCarts);
}
void Read(Fields& f, LoanData& l) {
  f.Opt("LoanID", l.LoanID);
  Count(f, "TermLength", l.TermLength);
  Count(f, "RemainingPayments", l.RemainingPayments);
  f.Opt("Taken", l.Taken);
}
void Read(Fields& f, PlayerPaymentData& p) {
  Day(f, "Date", p.Date);
  f.Opt("Amount", p.Amount);
  f.OptEnum("PaymentType", p.PaymentType, kPaymentTypes);
  f.Opt("LatePaymentFee", p.LatePaymentFee);
}
void Read(Fields& f, DailyStatisticsData& d) {
  Count(f, "SatisfiedCustomerCount", d.SatisfiedCustomerCount);
  Count(f, "CouldntFindProduct", d.CouldntFindProduct);
  Count(f, "ExpensiveProducts", d.ExpensiveProducts);
  Count(f, "ShortChangeAmount", d.ShortChangeAmount);
  Count(f, "TotalCustomerCount", d.TotalCustomerCount);
  Count(f, "StorePoint", d.StorePoint);
  f.Opt("CheckoutIncome", d.CheckoutIncome);
  f.Opt("SupplyCosts", d.SupplyCosts);
  f.Opt("UpgradeCosts", d.UpgradeCosts);
  f.Opt("BillCosts", d.BillCosts);
  f.Opt("RentCosts", d.RentCosts);
}

void Read(Fields& f, DailyFinanceData& d) {
  Day(f, "Day", d.Day);
  f.Opt("CheckoutIncome", d.CheckoutIncome);
  f.Opt("SupplyCosts", d.SupplyCosts);
  f.Opt("UpgradeCosts", d.UpgradeCosts);
  f.Opt("RentCosts", d.RentCosts);
  f.Opt("BillCosts", d.BillCosts);
  f.Opt("Balance", d.Balance);
}

template <class T>
void Record(Fields& f, const char* key, T& record) {
  Fields inner = f.Nested(key);
  Read(inner, record);
}

template <class T>
void List(Fields& f, const char* key, std::vector<std::shared_ptr<T>>& list, NullEntry nulls) {
  const Json* j = f.Take(key);
  if (!j) return;
  if (!j->is_array()) f.Fail(key, "must be a list");
  const std::string path = f.PathOf(key);
  std::vector<std::shared_ptr<T>> items;
  items.reserve(j->size());
  for (size_t i = 0; i < j->size(); ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    const Json& element = (*j)[i];
    if (element.is_null()) {
      if (nulls == NullEntry::SKIP) {
        tw::Log::Warning("Skipped a null entry of a saved list: " + at);
        continue;
      }
      tw::Log::Warning("Read a null entry of a saved list as an empty one: " + at);
      items.push_back(std::make_shared<T>());
      continue;
    }
    auto record = std::make_shared<T>();
    Fields inner = At(element, at);
    Read(inner, *record);
    items.push_back(std::move(record));
  }
  list.clear();
  for (auto& r : items) list.push_back(std::move(r));
}

void Ints(Fields& f, const char* key, std::vector<int>& list) {
  const Json* j = f.Take(key);
  if (!j) return;
  if (!j->is_array()) f.Fail(key, "must be a list");
  const std::string path = f.PathOf(key);
  std::vector<int> items;
  items.reserve(j->size());
  for (size_t i = 0; i < j->size(); ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    if ((*j)[i].is_null()) {
      tw::Log::Warning("Skipped a null entry of a saved list: " + at);
      continue;
    }
    int v = 0;
    tw::ReadValue((*j)[i], v, f, at);
    items.push_back(v);
  }
  list.clear();
  list.insert(list.end(), items.begin(), items.end());
}

// The history is a convenience kept beside the game, not the game itself: a damaged one is read
// as empty (and the reason kept for the log) rather than costing the player the whole save.
void FinanceHistory(Fields& f, ProgressionContainer& c) {
  c.FinanceHistoryProblem.clear();
  try {
    List(f, "FinanceHistory", c.FinanceHistory);
  } catch (const tw::FieldError& e) {
    c.FinanceHistory.clear();
    c.FinanceHistoryProblem = e.what();
  }
}

// The field layer's errors become the save's own, with the failing field's path.
template <class Body>
void Reading(Body&& body) {
  try {
    body();
  } catch (const tw::FieldError& e) {
    throw SaveFormatError(e.what());
  }
}

}  // namespace

void FromJson(const Json& j, ProgressionContainer& c, const std::string& path) {
  Reading([&] {
    Fields f = At(j, path);
    Ints(f, "UnlockedLicenses", c.UnlockedLicenses);
    List(f, "LoanDatas", c.LoanDatas);
    f.Opt("Money", c.Money);
    Record(f, "CartData", c.CartData);
    List(f, "BoxDatas", c.BoxDatas);
    List(f, "FurnitureBoxDatas", c.FurnitureBoxDatas);
    List(f, "DisplayDatas", c.DisplayDatas);
    List(f, "RackDatas", c.RackDatas);
    List(f, "CheckoutDatas", c.CheckoutDatas);
    Record(f, "DailyStatisticsData", c.DailyStatisticsData);
    List(f, "FurnitureDatas", c.FurnitureDatas);
    Transform(f, "ComputerTransform", c.ComputerTransform);
    TimeOfDay(f, "CurrentTime", c.CurrentTime);
    Day(f, "CurrentDay", c.CurrentDay);
    Day(f, "LastDayPricesChanged", c.LastDayPricesChanged);
    f.Opt("MysteryBox", c.MysteryBox);
    Count(f, "CompletedCheckoutCount", c.CompletedCheckoutCount);
    Count(f, "CurrentStorePoint", c.CurrentStorePoint);
    Count(f, "CurrentStoreLevel", c.CurrentStoreLevel);
    Count(f, "StoreUpgradeLevel", c.StoreUpgradeLevel);
    f.Opt("IsStoreOpen", c.IsStoreOpen);
    FinanceHistory(f, c);
  });
}

void FromJson(const Json& j, SettingsContainer& c, const std::string& path) {
  Reading([&] {
    Fields f = At(j, path);
    f.Opt("QualitySetting", c.QualitySetting);
    f.Opt("ResolutionSetting", c.ResolutionSetting);
    f.Opt("LanguageSetting", c.LanguageSetting);
    f.Opt("FullScreen", c.FullScreen);
    f.Opt("MouseSensitivity", c.MouseSensitivity);
    f.Opt("InvertYAxis", c.InvertYAxis);
    f.Opt("InvertXAxis", c.InvertXAxis);
    f.Opt("FOV", c.FOV);
    f.Opt("MusicOn", c.MusicOn);
    f.Opt("SoundOn", c.SoundOn);
    f.Opt("MusicVolume", c.MusicVolume);
    f.Opt("EffectsVolume", c.EffectsVolume);
    f.Opt("TouchControls", c.TouchControls);
    f.Opt("ScreenModeChosen", c.ScreenModeChosen);
    // Bindings by name; the key table skips what it does not know, so anything that is not a
    // name is left out here.
    auto names = [&f](const char* key, std::map<std::string, std::string>& out) {
      const Json* v = f.Take(key);
      if (!v || !v->is_object()) return;
      out.clear();
      for (const auto& [name, value] : v->items())
        if (value.is_string()) out[name] = value.get<std::string>();
    };
    names("KeyBindings", c.KeyBindings);
    names("PadBindings", c.PadBindings);
  });
}

void FromJson(const Json& j, OnboardingContaioner& c, const std::string& path) {
  Reading([&] {
    Fields f = At(j, path);
    Count(f, "Step", c.Step);
    f.Opt("LightsTutorial", c.LightsTutorial);
    f.Opt("OverChange", c.OverChange);
    f.Opt("CompletedShelfObjective", c.CompletedShelfObjective);
    f.Opt("Version", c.Version);
  });
}

void FromJson(const Json& j, PriceContainer& c, const std::string& path) {
  Reading([&] {
    Fields f = At(j, path);
    List(f, "Prices", c.Prices);
    List(f, "PricesSetByPlayer", c.PricesSetByPlayer);
    List(f, "AverageCosts", c.AverageCosts);
    List(f, "DailyPriceChanges", c.DailyPriceChanges);
    List(f, "PreviousPrices", c.PreviousPrices);
  });
}

void FromJson(const Json& j, ExpensesData& c, const std::string& path) {
  Reading([&] {
    Fields f = At(j, path);
    f.Opt("CurrentDayBillAmount", c.CurrentDayBillAmount);
    List(f, "Bills", c.Bills);
    List(f, "Rents", c.Rents);
    List(f, "LoanRepayments", c.LoanRepayments);
  });
}

void FromJson(const Json& j, EmployeesData& c, const std::string& path) {
  Reading([&] {
    Fields f = At(j, path);
    Ints(f, "CashiersData", c.CashiersData);
    Ints(f, "RestockersData", c.RestockersData);
  });
}

void FromJson(const Json& j, StorageData& c, const std::string& path) {
  Reading([&] {
    Fields f = At(j, path);
    f.Opt("Purchased", c.Purchased);
    Count(f, "StorageLevel", c.StorageLevel);
  });
}

}  // namespace tillwick
