#include "game/core/SaveJson.h"

#include <charconv>
#include <cmath>
#include <limits>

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
Json V(const DailyFinanceData& r);
void R(const Json& j, DailyFinanceData& r, const std::string& path);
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
template <class V>
void R(const Json& j, tw::OrderedMap<int, V>& map, const std::string& path);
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
Json V(const DailyFinanceData& d) {
  return Json{{"Day", d.Day},
              {"CheckoutIncome", V(d.CheckoutIncome)},
              {"SupplyCosts", V(d.SupplyCosts)},
              {"UpgradeCosts", V(d.UpgradeCosts)},
              {"RentCosts", V(d.RentCosts)},
              {"BillCosts", V(d.BillCosts)},
              {"Balance", V(d.Balance)}};
}

// ---- Reading ---------------------------------------------------------------------------------

[[noreturn]] void Fail(const std::string& path, const char* expected) {
  throw SaveFormatError(path + ": expected " + expected);
}

void R(const Json& j, int& out, const std::string& path) {
  if (j.is_number_integer()) {
    auto v = j.get<long long>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      out = int(v);
      return;
    }
  } else if (j.is_number_float()) {
    double d = j.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= 2147483647.0) {
      out = int(d);
      return;
    }
  }
  Fail(path, "a whole number");
}
void R(const Json& j, float& out, const std::string& path) {
  if (!j.is_number()) Fail(path, "a number");
  // A number no float can hold (an infinite balance, say) means the file is damaged.
  double d = j.get<double>();
  if (!(std::fabs(d) < std::ldexp(1.0, 128) - std::ldexp(1.0, 103))) Fail(path, "a number within float range");
  out = float(d);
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
void M(const Json& j, const char* name, T& out, const std::string& path) {
  auto it = j.find(name);
  if (it != j.end()) R(*it, out, path + "." + name);
}

void RequireObject(const Json& j, const std::string& path) {
  if (!j.is_object()) Fail(path, "an object");
}

void R(const Json& j, tw::Vec3& v, const std::string& path) {
  RequireObject(j, path);
  M(j, "x", v.x, path);
  M(j, "y", v.y, path);
  M(j, "z", v.z, path);
}
void R(const Json& j, tw::Quat& q, const std::string& path) {
  RequireObject(j, path);
  M(j, "x", q.x, path);
  M(j, "y", q.y, path);
  M(j, "z", q.z, path);
  M(j, "w", q.w, path);
}
void R(const Json& j, TransformData& t, const std::string& path) {
  RequireObject(j, path);
  M(j, "Position", t.Position, path);
  M(j, "Rotation", t.Rotation, path);
}

template <class V>
void R(const Json& j, tw::OrderedMap<int, V>& map, const std::string& path) {
  RequireObject(j, path);
  map.Clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    int id = 0;
    auto r = std::from_chars(key.data(), key.data() + key.size(), id);
    if (r.ec != std::errc() || r.ptr != key.data() + key.size()) Fail(path + "." + key, "a product identifier key");
    V value{};
    R(it.value(), value, path + "." + key);
    map[id] = value;
  }
}
void R(const Json& j, ItemQuantity& q, const std::string& path) {
  RequireObject(j, path);
  M(j, "Products", q.Products, path);
  M(j, "ProductPrice", q.ProductPrice, path);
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
  M(j, "ProductCount", b.ProductCount, path);
}

// Lists are rebuilt in place: the vector keeps its identity, its elements are new records.
template <class T>
void R(const Json& j, std::vector<std::shared_ptr<T>>& list, const std::string& path) {
  if (!j.is_array()) Fail(path, "a list");
  std::vector<std::shared_ptr<T>> items;
  for (size_t i = 0; i < j.size(); ++i) {
    auto record = std::make_shared<T>();
    R(j[i], *record, path + "[" + std::to_string(i) + "]");
    items.push_back(std::move(record));
  }
  list.clear();
  for (auto& r : items) list.push_back(std::move(r));
}
void R(const Json& j, std::vector<int>& list, const std::string& path) {
  if (!j.is_array()) Fail(path, "a list");
  std::vector<int> items(j.size());
  for (size_t i = 0; i < j.size(); ++i) R(j[i], items[i], path + "[" + std::to_string(i) + "]");
  list.clear();
  list.insert(list.end(), items.begin(), items.end());
}

void R(const Json& j, DisplayData& d, const std::string& path) {
  RequireObject(j, path);
  M(j, "Transform", d.Transform, path);
  M(j, "DisplaySlots", d.DisplaySlots, path);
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
  M(j, "RackSlots", r.RackSlots, path);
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
  M(j, "TermLength", l.TermLength, path);
  M(j, "RemainingPayments", l.RemainingPayments, path);
  M(j, "Taken", l.Taken, path);
}
void R(const Json& j, PlayerPaymentData& p, const std::string& path) {
  RequireObject(j, path);
  M(j, "Date", p.Date, path);
  M(j, "Amount", p.Amount, path);
  M(j, "PaymentType", p.PaymentType, path);
  M(j, "LatePaymentFee", p.LatePaymentFee, path);
}
void R(const Json& j, DailyStatisticsData& d, const std::string& path) {
  RequireObject(j, path);
  M(j, "SatisfiedCustomerCount", d.SatisfiedCustomerCount, path);
  M(j, "CouldntFindProduct", d.CouldntFindProduct, path);
  M(j, "ExpensiveProducts", d.ExpensiveProducts, path);
  M(j, "ShortChangeAmount", d.ShortChangeAmount, path);
  M(j, "TotalCustomerCount", d.TotalCustomerCount, path);
  M(j, "StorePoint", d.StorePoint, path);
  M(j, "CheckoutIncome", d.CheckoutIncome, path);
  M(j, "SupplyCosts", d.SupplyCosts, path);
  M(j, "UpgradeCosts", d.UpgradeCosts, path);
  M(j, "BillCosts", d.BillCosts, path);
  M(j, "RentCosts", d.RentCosts, path);
}
void R(const Json& j, DailyFinanceData& d, const std::string& path) {
  RequireObject(j, path);
  M(j, "Day", d.Day, path);
  M(j, "CheckoutIncome", d.CheckoutIncome, path);
  M(j, "SupplyCosts", d.SupplyCosts, path);
  M(j, "UpgradeCosts", d.UpgradeCosts, path);
  M(j, "RentCosts", d.RentCosts, path);
  M(j, "BillCosts", d.BillCosts, path);
  M(j, "Balance", d.Balance, path);
}

// The history is a convenience kept beside the game, not the game itself: a damaged one is read
// as empty (and the reason kept for the log) rather than costing the player the whole save.
void ReadFinanceHistory(const Json& j, ProgressionContainer& c, const std::string& path) {
  c.FinanceHistoryProblem.clear();
  try {
    M(j, "FinanceHistory", c.FinanceHistory, path);
  } catch (const SaveFormatError& e) {
    c.FinanceHistory.clear();
    c.FinanceHistoryProblem = e.what();
  }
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
              {"IsStoreOpen", c.IsStoreOpen},
              {"FinanceHistory", V(c.FinanceHistory)}};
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
  M(j, "CurrentTime", c.CurrentTime, p);
  M(j, "CurrentDay", c.CurrentDay, p);
  M(j, "LastDayPricesChanged", c.LastDayPricesChanged, p);
  M(j, "MysteryBox", c.MysteryBox, p);
  M(j, "CompletedCheckoutCount", c.CompletedCheckoutCount, p);
  M(j, "CurrentStorePoint", c.CurrentStorePoint, p);
  M(j, "CurrentStoreLevel", c.CurrentStoreLevel, p);
  M(j, "StoreUpgradeLevel", c.StoreUpgradeLevel, p);
  M(j, "IsStoreOpen", c.IsStoreOpen, p);
  ReadFinanceHistory(j, c, p);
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
  M(j, "Step", c.Step, p);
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
  M(j, "StorageLevel", c.StorageLevel, p);
}

}  // namespace tillwick
