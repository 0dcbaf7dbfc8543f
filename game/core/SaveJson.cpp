/*
 * Turns the save containers and the records nested in them into ordered JSON. Each ToJson names
 * its container's members and hands nested parts to the V overloads, which call one another down
 * to single numbers. Floats given to V end in FloatToJson, while ints and bools go to the JSON
 * library directly. Nothing here changes a record or keeps state between calls. The member names
 * and enum numbers are the file format, so the reading side has to use the same ones.
 */
#include "game/core/SaveJson.h"

#include <charconv>
#include <cmath>
#include <limits>


namespace tillwick {

// ---- Writing ---------------------------------------------------------------------------------

Json FloatToJson(float value) {
  if (!std::isfinite(value)) return 0.0;  // JSON has no infinities; money and times are finite
  char buf[32];
  // For 0.1f the text is "0.1", so the double 0.1 is stored and the file shows 0.1. Plain widening
  // would show 0.10000000149011612.
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  double shortest = 0;
  std::from_chars(buf, r.ptr, shortest);
  // The shortest text of the float, read as a double, almost always narrows back to the float;
  // when double rounding would break that, keep the float's exact value instead.
  return float(shortest) == value ? shortest : double(value);
}

namespace {

// Every record's writer, declared first so that the list templates find them all.
Json V(const ItemQuantity& r);
Json V(const Pricing& r);
Json V(const BoxData& r);
Json V(const DisplayData& r);
Json V(const RackSlotData& r);
Json V(const RackData& r);
Json V(const FurnitureData& r);
Json V(const FurnitureBoxData& r);
Json V(const CheckoutData& r);
Json V(const CartData& r);
Json V(const LoanData& r);
Json V(const PlayerPaymentData& r);
Json V(const DailyStatisticsData& r);
Json V(const DailyFinanceData& r);
Json V(const TransformData& r);

// Ints must not be sent through V: they would convert to float, which cannot hold every whole
// number above 16,777,216.
Json V(float f) { return FloatToJson(f); }
Json V(tw::Vec3 v) { return Json{{"x", V(v.x)}, {"y", V(v.y)}, {"z", V(v.z)}}; }
Json V(tw::Quat q) { return Json{{"x", V(q.x)}, {"y", V(q.y)}, {"z", V(q.z)}, {"w", V(q.w)}}; }
// Enums are stored by number, for example LOAN as 2, so renumbering an enum changes the meaning of
// existing saves.
Json V(BoxSize s) { return int(s); }
Json V(PlayerPaymentType t) { return int(t); }

Json V(const TransformData& t) { return Json{{"Position", V(t.Position)}, {"Rotation", V(t.Rotation)}}; }

Json V(const ItemQuantity& q) {
  // Starting from object() makes an empty map come out as {} and not as null. Product 12 with
  // count 3 at price 4.5 gives {"Products":{"12":3},"ProductPrice":{"12":4.5}}. Insertion order
  // has to survive, because FirstItemID takes the first key as the slot's product.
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

// V for the record type T must be declared above this template: the overloads sit in an unnamed
// namespace, where argument-dependent lookup at instantiation does not find them.
template <class T>
Json V(const std::vector<std::shared_ptr<T>>& list) {
  Json a = Json::array();
  // A null entry is written as null and not skipped, so the entries after it keep their index;
  // display slots are matched by position. Records are written by value, so one object held in two
  // lists is written twice.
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
// The array keeps the boxes bottom first. ProductID is written even when there are no boxes, since
// it is the label that Clear leaves on an empty slot.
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
// The fee stays apart from the amount, and their sum is not written because TotalAmount works it
// out: 100 with a fee of 5 gives 105.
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

}  // namespace

// ---- Containers ------------------------------------------------------------------------------

Json ToJson(const ProgressionContainer& c) {
  // Renaming a key here cuts off existing saves: the old member is then ignored on reading and the
  // field keeps the value it had before. A new field needs a line here and one on the reading
  // side.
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
  // The two binding members use the library's own conversion, so their types must be ones it can
  // turn into JSON without a V overload.
  return Json{{"QualitySetting", c.QualitySetting}, {"ResolutionSetting", c.ResolutionSetting},
              {"LanguageSetting", c.LanguageSetting}, {"FullScreen", c.FullScreen},
              {"MouseSensitivity", V(c.MouseSensitivity)}, {"InvertYAxis", c.InvertYAxis},
              {"InvertXAxis", c.InvertXAxis}, {"FOV", c.FOV},
              {"MusicOn", c.MusicOn}, {"SoundOn", c.SoundOn},
              {"MusicVolume", V(c.MusicVolume)}, {"EffectsVolume", V(c.EffectsVolume)},
              {"TouchControls", c.TouchControls}, {"ScreenModeChosen", c.ScreenModeChosen},
              {"KeyBindings", Json(c.KeyBindings)}, {"PadBindings", Json(c.PadBindings)}};
}

Json ToJson(const OnboardingContaioner& c) {
  return Json{{"Step", c.Step}, {"LightsTutorial", c.LightsTutorial}, {"OverChange", c.OverChange},
              {"CompletedShelfObjective", c.CompletedShelfObjective}, {"Version", c.Version}};
}

// Price lists are arrays of ProductID and Price records, unlike the keyed objects of ItemQuantity,
// so the order of a list is kept and a repeated product would not be merged.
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

// Both members bypass V; a float added here should go through it to be written in its shortest
// form.
Json ToJson(const StorageData& c) { return Json{{"Purchased", c.Purchased}, {"StorageLevel", c.StorageLevel}}; }

}  // namespace tillwick
