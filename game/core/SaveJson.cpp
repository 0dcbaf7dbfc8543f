#include "game/core/SaveJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Log.h"
#include "game/core/SaveLimits.h"

namespace tillwick {

// ---- Writing ---------------------------------------------------------------------------------

Json FloatToJson(float value) {
  if (!std::isfinite(value)) return 0.0;  // JSON has no infinities; money and times are finite
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  double shortest = 0;
  std::from_chars(buf, r.ptr, shortest);
  // The shortest text of the float, read as a double, almost always narrows back to the float;
  // when double rounding would break that, keep the float's exact value instead.
  return float(shortest) == value ? shortest : double(value);
}

namespace {

// Every record's reader and writer, declared first so that the list templates find them all.
Json V(const ItemQuantity& r);
void R(const Json& j, ItemQuantity& r, const std::string& path);
Json V(const Pricing& r);
void R(const Json& j, Pricing& r, const std::string& path);
Json V(const BoxData& r);
void R(const Json& j, BoxData& r, const std::string& path);
Json V(const DisplayData& r);
void R(const Json& j, DisplayData& r, const std::string& path);
Json V(const RackSlotData& r);
void R(const Json& j, RackSlotData& r, const std::string& path);
Json V(const RackData& r);
void R(const Json& j, RackData& r, const std::string& path);
Json V(const FurnitureData& r);
void R(const Json& j, FurnitureData& r, const std::string& path);
Json V(const FurnitureBoxData& r);
void R(const Json& j, FurnitureBoxData& r, const std::string& path);
Json V(const CheckoutData& r);
void R(const Json& j, CheckoutData& r, const std::string& path);
Json V(const CartData& r);
void R(const Json& j, CartData& r, const std::string& path);
Json V(const LoanData& r);
void R(const Json& j, LoanData& r, const std::string& path);
Json V(const PlayerPaymentData& r);
void R(const Json& j, PlayerPaymentData& r, const std::string& path);
Json V(const DailyStatisticsData& r);
void R(const Json& j, DailyStatisticsData& r, const std::string& path);
Json V(const TransformData& r);
void R(const Json& j, TransformData& r, const std::string& path);
void R(const Json& j, int& out, const std::string& path);
void R(const Json& j, float& out, const std::string& path);
void R(const Json& j, bool& out, const std::string& path);
void R(const Json& j, std::string& out, const std::string& path);
void R(const Json& j, BoxSize& out, const std::string& path);
void R(const Json& j, PlayerPaymentType& out, const std::string& path);
void R(const Json& j, tw::Vec3& v, const std::string& path);
void R(const Json& j, tw::Quat& q, const std::string& path);
void R(const Json& j, std::vector<int>& list, const std::string& path);
template <class T>
void R(const Json& j, std::vector<std::shared_ptr<T>>& list, const std::string& path);

Json V(float f) { return FloatToJson(f); }
Json V(tw::Vec3 v) { return Json{{"x", V(v.x)}, {"y", V(v.y)}, {"z", V(v.z)}}; }
Json V(tw::Quat q) { return Json{{"x", V(q.x)}, {"y", V(q.y)}, {"z", V(q.z)}, {"w", V(q.w)}}; }
Json V(BoxSize s) { return int(s); }
Json V(PlayerPaymentType t) { return int(t); }

Json V(const TransformData& t) { return Json{{"Position", V(t.Position)}, {"Rotation", V(t.Rotation)}}; }

Json V(const ItemQuantity& q) {
  Json products = Json::object(), prices = Json::object();
  for (auto& [id, count] : q.Products) products[std::to_string(id)] = count;
  for (auto& [id, price] : q.ProductPrice) prices[std::to_string(id)] = V(price);
  return Json{{"Products", products}, {"ProductPrice", prices}};
}
Json V(const Pricing& p) { return Json{{"ProductID", p.ProductID}, {"Price", V(p.Price)}}; }

Json V(const BoxData& b) {
  return Json{{"Size", V(b.Size)},
              {"Transform", V(b.Transform)},
              {"IsOpen", b.IsOpen},
              {"ProductID", b.ProductID},
              {"ProductCount", b.ProductCount}};
}

template <class T>
Json V(const std::vector<std::shared_ptr<T>>& list) {
  Json a = Json::array();
  for (auto& r : list) a.push_back(r ? V(*r) : Json(nullptr));
  return a;
}
Json V(const std::vector<int>& list) {
  Json a = Json::array();
  for (int i : list) a.push_back(i);
  return a;
}

Json V(const DisplayData& d) {
  return Json{{"Transform", V(d.Transform)}, {"DisplaySlots", V(d.DisplaySlots)}, {"FurnitureID", d.FurnitureID}};
}
Json V(const RackSlotData& s) {
  return Json{{"RackedBoxDatas", V(s.RackedBoxDatas)}, {"ProductID", s.ProductID}, {"BoxID", s.BoxID}};
}
Json V(const RackData& r) {
  return Json{{"Transform", V(r.Transform)}, {"RackSlots", V(r.RackSlots)}, {"FurnitureID", r.FurnitureID}};
}
Json V(const FurnitureData& f) { return Json{{"FurnitureID", f.FurnitureID}, {"Transform", V(f.Transform)}}; }
Json V(const FurnitureBoxData& f) {
  return Json{{"Size", V(f.Size)}, {"Transform", V(f.Transform)}, {"FurnitureID", f.FurnitureID}};
}
Json V(const CheckoutData& c) {
  return Json{{"Transform", V(c.Transform)}, {"FurnitureID", c.FurnitureID}, {"IsOpen", c.IsOpen}};
}
Json V(const CartData& c) {
  return Json{{"ProductInCarts", V(c.ProductInCarts)}, {"FurnituresInCarts", V(c.FurnituresInCarts)}};
}
Json V(const LoanData& l) {
  return Json{{"LoanID", l.LoanID}, {"TermLength", l.TermLength}, {"RemainingPayments", l.RemainingPayments},
              {"Taken", l.Taken}};
}
Json V(const PlayerPaymentData& p) {
  return Json{{"Date", p.Date}, {"Amount", V(p.Amount)}, {"PaymentType", V(p.PaymentType)},
              {"LatePaymentFee", V(p.LatePaymentFee)}};
}
Json V(const DailyStatisticsData& d) {
  return Json{{"SatisfiedCustomerCount", d.SatisfiedCustomerCount},
              {"CouldntFindProduct", d.CouldntFindProduct},
              {"ExpensiveProducts", d.ExpensiveProducts},
              {"ShortChangeAmount", d.ShortChangeAmount},
              {"TotalCustomerCount", d.TotalCustomerCount},
              {"StorePoint", d.StorePoint},
              {"CheckoutIncome", V(d.CheckoutIncome)},
              {"SupplyCosts", V(d.SupplyCosts)},
              {"UpgradeCosts", V(d.UpgradeCosts)},
              {"BillCosts", V(d.BillCosts)},
              {"RentCosts", V(d.RentCosts)}};
}

// ---- Reading ---------------------------------------------------------------------------------

[[noreturn]] void Fail(const std::string& path, const char* expected) {
  throw SaveFormatError(path + ": expected " + expected);
}

// Fields whose values the game does arithmetic on, bounded so that it cannot overflow.
struct DayField {
  int& Value;
};
struct CountField {
  int& Value;
};
struct TimeField {
  float& Value;
};
struct CoordinateField {
  float& Value;
};

void R(const Json& j, int& out, const std::string& path) {
  if (j.is_number_unsigned()) {  // before the signed test, which unsigned numbers pass too
    auto v = j.get<std::uint64_t>();
    if (v <= std::uint64_t(std::numeric_limits<int>::max())) {
      out = int(v);
      return;
    }
  } else if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      out = int(v);
      return;
    }
  } else if (j.is_number_float()) {
    double d = j.get<double>();
    if (d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0) {
      out = int(d);
      return;
    }
  }
  Fail(path, "a whole number");
}
void ReadBounded(const Json& j, int& out, int limit, const std::string& path, const char* expected) {
  int v = 0;
  R(j, v, path);
  if (v < -limit || v > limit) Fail(path, expected);
  out = v;
}
void R(const Json& j, DayField f, const std::string& path) {
  ReadBounded(j, f.Value, SaveLimits::kMaxDay, path, "a day number within 1000000 of day 0");
}
void R(const Json& j, CountField f, const std::string& path) {
  ReadBounded(j, f.Value, SaveLimits::kMaxCount, path, "a count within 100000000 of 0");
}
void R(const Json& j, float& out, const std::string& path) {
  if (!j.is_number()) Fail(path, "a number");
  // A number no float can hold (an infinite balance, say) means the file is damaged.
  double d = j.get<double>();
  if (!(std::fabs(d) < std::ldexp(1.0, 128) - std::ldexp(1.0, 103))) Fail(path, "a number within float range");
  out = float(d);
}
void ReadBounded(const Json& j, float& out, double limit, const std::string& path, const char* expected) {
  float v = 0;
  R(j, v, path);
  if (!(std::fabs(double(v)) <= limit)) Fail(path, expected);
  out = v;
}
void R(const Json& j, TimeField f, const std::string& path) {
  ReadBounded(j, f.Value, SaveLimits::kMaxTimeOfDay, path, "a time of day within 10000000 seconds");
}
void R(const Json& j, CoordinateField f, const std::string& path) {
  ReadBounded(j, f.Value, SaveLimits::kMaxCoordinate, path, "a coordinate within 1000000");
}
void R(const Json& j, bool& out, const std::string& path) {
  if (!j.is_boolean()) Fail(path, "true or false");
  out = j.get<bool>();
}
void R(const Json& j, std::string& out, const std::string& path) {
  if (!j.is_string()) Fail(path, "a text");
  out = j.get<std::string>();
}
void R(const Json& j, BoxSize& out, const std::string& path) {
  int v = 0;
  R(j, v, path);
  if (v < 0 || v >= kBoxSizeCount) Fail(path, "a box size 0..6");
  out = BoxSize(v);
}
void R(const Json& j, PlayerPaymentType& out, const std::string& path) {
  int v = 0;
  R(j, v, path);
  if (v < 0 || v > 3) Fail(path, "a payment type 0..3");
  out = PlayerPaymentType(v);
}

// Reads the member if present; absent keeps the value.
template <class T>
void M(const Json& j, const char* name, T&& out, const std::string& path) {
  auto it = j.find(name);
  if (it != j.end()) R(*it, out, path + "." + name);
}

void RequireObject(const Json& j, const std::string& path) {
  if (!j.is_object()) Fail(path, "an object");
}

void R(const Json& j, tw::Vec3& v, const std::string& path) {
  RequireObject(j, path);
  M(j, "x", CoordinateField{v.x}, path);
  M(j, "y", CoordinateField{v.y}, path);
  M(j, "z", CoordinateField{v.z}, path);
}
void R(const Json& j, tw::Quat& q, const std::string& path) {
  RequireObject(j, path);
  M(j, "x", CoordinateField{q.x}, path);
  M(j, "y", CoordinateField{q.y}, path);
  M(j, "z", CoordinateField{q.z}, path);
  M(j, "w", CoordinateField{q.w}, path);
}
void R(const Json& j, TransformData& t, const std::string& path) {
  RequireObject(j, path);
  M(j, "Position", t.Position, path);
  M(j, "Rotation", t.Rotation, path);
}

// A map keyed by product identifier. Built by appending, with an index for repeated keys ("5"
// and "05" name the same product: the last value wins, in the first one's place), so that a
// map of any size reads in linear time.
template <class V, class ReadValue>
void ReadIdMap(const Json& j, tw::OrderedMap<int, V>& map, const std::string& path, ReadValue&& readValue) {
  RequireObject(j, path);
  std::vector<std::pair<int, V>> entries;
  entries.reserve(j.size());
  std::unordered_map<int, size_t> index;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    int id = 0;
    auto r = std::from_chars(key.data(), key.data() + key.size(), id);
    if (r.ec != std::errc() || r.ptr != key.data() + key.size() || key.empty())
      Fail(path + "." + key, "a product identifier key");
    V value{};
    readValue(it.value(), value, path + "." + key);
    auto [at, added] = index.emplace(id, entries.size());
    if (added)
      entries.emplace_back(id, value);
    else
      entries[at->second].second = value;
  }
  map.Clear();
  for (auto& [id, value] : entries) map.AppendAbsent(id, value);
}
void R(const Json& j, ItemQuantity& q, const std::string& path) {
  RequireObject(j, path);
  if (auto it = j.find("Products"); it != j.end())
    ReadIdMap(*it, q.Products, path + ".Products",
              [](const Json& v, int& out, const std::string& p) { R(v, CountField{out}, p); });
  if (auto it = j.find("ProductPrice"); it != j.end())
    ReadIdMap(*it, q.ProductPrice, path + ".ProductPrice",
              [](const Json& v, float& out, const std::string& p) { R(v, out, p); });
}
void R(const Json& j, Pricing& p, const std::string& path) {
  RequireObject(j, path);
  M(j, "ProductID", p.ProductID, path);
  M(j, "Price", p.Price, path);
}
void R(const Json& j, BoxData& b, const std::string& path) {
  RequireObject(j, path);
  M(j, "Size", b.Size, path);
  M(j, "Transform", b.Transform, path);
  M(j, "IsOpen", b.IsOpen, path);
  M(j, "ProductID", b.ProductID, path);
  M(j, "ProductCount", CountField{b.ProductCount}, path);
}

// What a null entry of a saved list becomes. Where an entry's place means something (a display's
// or a rack's slots, by slot number) it is an empty record, so that the entries after it keep
// their places; elsewhere it is left out.
enum class NullEntry { SKIP, EMPTY_RECORD };

// Lists are rebuilt in place: the vector keeps its identity, its elements are new records.
template <class T>
void ReadList(const Json& j, std::vector<std::shared_ptr<T>>& list, const std::string& path, NullEntry nulls) {
  if (!j.is_array()) Fail(path, "a list");
  std::vector<std::shared_ptr<T>> items;
  items.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    std::string at = path + "[" + std::to_string(i) + "]";
    if (j[i].is_null()) {
      if (nulls == NullEntry::SKIP) {
        tw::Log::Warning("Skipped a null entry of a saved list: " + at);
        continue;
      }
      tw::Log::Warning("Read a null entry of a saved list as an empty one: " + at);
      items.push_back(std::make_shared<T>());
      continue;
    }
    auto record = std::make_shared<T>();
    R(j[i], *record, at);
    items.push_back(std::move(record));
  }
  list.clear();
  for (auto& r : items) list.push_back(std::move(r));
}
template <class T>
void R(const Json& j, std::vector<std::shared_ptr<T>>& list, const std::string& path) {
  ReadList(j, list, path, NullEntry::SKIP);
}
void R(const Json& j, std::vector<int>& list, const std::string& path) {
  if (!j.is_array()) Fail(path, "a list");
  std::vector<int> items;
  items.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    std::string at = path + "[" + std::to_string(i) + "]";
    if (j[i].is_null()) {
      tw::Log::Warning("Skipped a null entry of a saved list: " + at);
      continue;
    }
    int v = 0;
    R(j[i], v, at);
    items.push_back(v);
  }
  list.clear();
  list.insert(list.end(), items.begin(), items.end());
}

void R(const Json& j, DisplayData& d, const std::string& path) {
  RequireObject(j, path);
  M(j, "Transform", d.Transform, path);
  if (auto it = j.find("DisplaySlots"); it != j.end())
    ReadList(*it, d.DisplaySlots, path + ".DisplaySlots", NullEntry::EMPTY_RECORD);
  M(j, "FurnitureID", d.FurnitureID, path);
}
void R(const Json& j, RackSlotData& s, const std::string& path) {
  RequireObject(j, path);
  M(j, "RackedBoxDatas", s.RackedBoxDatas, path);
  M(j, "ProductID", s.ProductID, path);
  M(j, "BoxID", s.BoxID, path);
}
void R(const Json& j, RackData& r, const std::string& path) {
  RequireObject(j, path);
  M(j, "Transform", r.Transform, path);
  if (auto it = j.find("RackSlots"); it != j.end())
    ReadList(*it, r.RackSlots, path + ".RackSlots", NullEntry::EMPTY_RECORD);
  M(j, "FurnitureID", r.FurnitureID, path);
}
void R(const Json& j, FurnitureData& f, const std::string& path) {
  RequireObject(j, path);
  M(j, "FurnitureID", f.FurnitureID, path);
  M(j, "Transform", f.Transform, path);
}
void R(const Json& j, FurnitureBoxData& f, const std::string& path) {
  RequireObject(j, path);
  M(j, "Size", f.Size, path);
  M(j, "Transform", f.Transform, path);
  M(j, "FurnitureID", f.FurnitureID, path);
}
void R(const Json& j, CheckoutData& c, const std::string& path) {
  RequireObject(j, path);
  M(j, "Transform", c.Transform, path);
  M(j, "FurnitureID", c.FurnitureID, path);
  M(j, "IsOpen", c.IsOpen, path);
}
void R(const Json& j, CartData& c, const std::string& path) {
  RequireObject(j, path);
  M(j, "ProductInCarts", c.ProductInCarts, path);
  M(j, "FurnituresInCarts", c.FurnituresInCarts, path);
}
void R(const Json& j, LoanData& l, const std::string& path) {
  RequireObject(j, path);
  M(j, "LoanID", l.LoanID, path);
  M(j, "TermLength", CountField{l.TermLength}, path);
  M(j, "RemainingPayments", CountField{l.RemainingPayments}, path);
  M(j, "Taken", l.Taken, path);
}
void R(const Json& j, PlayerPaymentData& p, const std::string& path) {
  RequireObject(j, path);
  M(j, "Date", DayField{p.Date}, path);
  M(j, "Amount", p.Amount, path);
  M(j, "PaymentType", p.PaymentType, path);
  M(j, "LatePaymentFee", p.LatePaymentFee, path);
}
void R(const Json& j, DailyStatisticsData& d, const std::string& path) {
  RequireObject(j, path);
  M(j, "SatisfiedCustomerCount", CountField{d.SatisfiedCustomerCount}, path);
  M(j, "CouldntFindProduct", CountField{d.CouldntFindProduct}, path);
  M(j, "ExpensiveProducts", CountField{d.ExpensiveProducts}, path);
  M(j, "ShortChangeAmount", CountField{d.ShortChangeAmount}, path);
  M(j, "TotalCustomerCount", CountField{d.TotalCustomerCount}, path);
  M(j, "StorePoint", CountField{d.StorePoint}, path);
  M(j, "CheckoutIncome", d.CheckoutIncome, path);
  M(j, "SupplyCosts", d.SupplyCosts, path);
  M(j, "UpgradeCosts", d.UpgradeCosts, path);
  M(j, "BillCosts", d.BillCosts, path);
  M(j, "RentCosts", d.RentCosts, path);
}

}  // namespace

// ---- Containers ------------------------------------------------------------------------------

Json ToJson(const ProgressionContainer& c) {
  return Json{{"UnlockedLicenses", V(c.UnlockedLicenses)},
              {"LoanDatas", V(c.LoanDatas)},
              {"Money", V(c.Money)},
              {"CartData", V(c.CartData)},
              {"BoxDatas", V(c.BoxDatas)},
              {"FurnitureBoxDatas", V(c.FurnitureBoxDatas)},
              {"DisplayDatas", V(c.DisplayDatas)},
              {"RackDatas", V(c.RackDatas)},
              {"CheckoutDatas", V(c.CheckoutDatas)},
              {"DailyStatisticsData", V(c.DailyStatisticsData)},
              {"FurnitureDatas", V(c.FurnitureDatas)},
              {"ComputerTransform", V(c.ComputerTransform)},
              {"CurrentTime", V(c.CurrentTime)},
              {"CurrentDay", c.CurrentDay},
              {"LastDayPricesChanged", c.LastDayPricesChanged},
              {"MysteryBox", c.MysteryBox},
              {"CompletedCheckoutCount", c.CompletedCheckoutCount},
              {"CurrentStorePoint", c.CurrentStorePoint},
              {"CurrentStoreLevel", c.CurrentStoreLevel},
              {"StoreUpgradeLevel", c.StoreUpgradeLevel},
              {"IsStoreOpen", c.IsStoreOpen}};
}

Json ToJson(const SettingsContainer& c) {
  return Json{{"QualitySetting", c.QualitySetting}, {"ResolutionSetting", c.ResolutionSetting},
              {"LanguageSetting", c.LanguageSetting}, {"FullScreen", c.FullScreen},
              {"MouseSensitivity", V(c.MouseSensitivity)}, {"InvertYAxis", c.InvertYAxis},
              {"InvertXAxis", c.InvertXAxis}, {"FOV", c.FOV}};
}

Json ToJson(const OnboardingContaioner& c) {
  return Json{{"Step", c.Step}, {"LightsTutorial", c.LightsTutorial}, {"OverChange", c.OverChange},
              {"CompletedShelfObjective", c.CompletedShelfObjective}, {"Version", c.Version}};
}

Json ToJson(const PriceContainer& c) {
  return Json{{"Prices", V(c.Prices)}, {"PricesSetByPlayer", V(c.PricesSetByPlayer)},
              {"AverageCosts", V(c.AverageCosts)}, {"DailyPriceChanges", V(c.DailyPriceChanges)},
              {"PreviousPrices", V(c.PreviousPrices)}};
}

Json ToJson(const ExpensesData& c) {
  return Json{{"CurrentDayBillAmount", V(c.CurrentDayBillAmount)}, {"Bills", V(c.Bills)}, {"Rents", V(c.Rents)},
              {"LoanRepayments", V(c.LoanRepayments)}};
}

Json ToJson(const EmployeesData& c) {
  return Json{{"CashiersData", V(c.CashiersData)}, {"RestockersData", V(c.RestockersData)}};
}

Json ToJson(const StorageData& c) { return Json{{"Purchased", c.Purchased}, {"StorageLevel", c.StorageLevel}}; }

void FromJson(const Json& j, ProgressionContainer& c, const std::string& p) {
  RequireObject(j, p);
  M(j, "UnlockedLicenses", c.UnlockedLicenses, p);
  M(j, "LoanDatas", c.LoanDatas, p);
  M(j, "Money", c.Money, p);
  M(j, "CartData", c.CartData, p);
  M(j, "BoxDatas", c.BoxDatas, p);
  M(j, "FurnitureBoxDatas", c.FurnitureBoxDatas, p);
  M(j, "DisplayDatas", c.DisplayDatas, p);
  M(j, "RackDatas", c.RackDatas, p);
  M(j, "CheckoutDatas", c.CheckoutDatas, p);
  M(j, "DailyStatisticsData", c.DailyStatisticsData, p);
  M(j, "FurnitureDatas", c.FurnitureDatas, p);
  M(j, "ComputerTransform", c.ComputerTransform, p);
  M(j, "CurrentTime", TimeField{c.CurrentTime}, p);
  M(j, "CurrentDay", DayField{c.CurrentDay}, p);
  M(j, "LastDayPricesChanged", DayField{c.LastDayPricesChanged}, p);
  M(j, "MysteryBox", c.MysteryBox, p);
  M(j, "CompletedCheckoutCount", CountField{c.CompletedCheckoutCount}, p);
  M(j, "CurrentStorePoint", CountField{c.CurrentStorePoint}, p);
  M(j, "CurrentStoreLevel", CountField{c.CurrentStoreLevel}, p);
  M(j, "StoreUpgradeLevel", CountField{c.StoreUpgradeLevel}, p);
  M(j, "IsStoreOpen", c.IsStoreOpen, p);
}

void FromJson(const Json& j, SettingsContainer& c, const std::string& p) {
  RequireObject(j, p);
  M(j, "QualitySetting", c.QualitySetting, p);
  M(j, "ResolutionSetting", c.ResolutionSetting, p);
  M(j, "LanguageSetting", c.LanguageSetting, p);
  M(j, "FullScreen", c.FullScreen, p);
  M(j, "MouseSensitivity", c.MouseSensitivity, p);
  M(j, "InvertYAxis", c.InvertYAxis, p);
  M(j, "InvertXAxis", c.InvertXAxis, p);
  M(j, "FOV", c.FOV, p);
}

void FromJson(const Json& j, OnboardingContaioner& c, const std::string& p) {
  RequireObject(j, p);
  M(j, "Step", CountField{c.Step}, p);
  M(j, "LightsTutorial", c.LightsTutorial, p);
  M(j, "OverChange", c.OverChange, p);
  M(j, "CompletedShelfObjective", c.CompletedShelfObjective, p);
  M(j, "Version", c.Version, p);
}

void FromJson(const Json& j, PriceContainer& c, const std::string& p) {
  RequireObject(j, p);
  M(j, "Prices", c.Prices, p);
  M(j, "PricesSetByPlayer", c.PricesSetByPlayer, p);
  M(j, "AverageCosts", c.AverageCosts, p);
  M(j, "DailyPriceChanges", c.DailyPriceChanges, p);
  M(j, "PreviousPrices", c.PreviousPrices, p);
}

void FromJson(const Json& j, ExpensesData& c, const std::string& p) {
  RequireObject(j, p);
  M(j, "CurrentDayBillAmount", c.CurrentDayBillAmount, p);
  M(j, "Bills", c.Bills, p);
  M(j, "Rents", c.Rents, p);
  M(j, "LoanRepayments", c.LoanRepayments, p);
}

void FromJson(const Json& j, EmployeesData& c, const std::string& p) {
  RequireObject(j, p);
  M(j, "CashiersData", c.CashiersData, p);
  M(j, "RestockersData", c.RestockersData, p);
}

void FromJson(const Json& j, StorageData& c, const std::string& p) {
  RequireObject(j, p);
  M(j, "Purchased", c.Purchased, p);
  M(j, "StorageLevel", CountField{c.StorageLevel}, p);
}

}  // namespace tillwick
