/*
 * Builds sample records through small helpers and assembles them into a SaveState owned by the
 * caller. Placed supplies positions, Bundle product counts, Box stock boxes and Payment bills,
 * rents and repayments; FillEveryRecord puts them in place along with plain values. The helpers
 * derive their contents from their arguments, so two records made with different arguments can be
 * told apart after a round trip. Nothing is saved or compared here: that is left to the caller.
 */
#pragma once
// A save state with every container, list and record filled with values that differ from a new
// game's, for round trips that would notice a field the writer or the reader leaves out.
#include <memory>

#include "game/core/SaveContainers.h"

namespace tillwick::testing {

// Placed(3) gives position (3, 0.25, -3), so swapped axes or a lost sign show up. The rotation has
// unit length (0.36 + 0.64 = 1), so normalising it would not change it.
inline TransformData Placed(float x) { return TransformData({x, 0.25f, -x}, tw::Quat(0, 0.6f, 0, 0.8f)); }

// Bundle(7, 2, 3.5f) holds 2 of product 7 and 3 of product 107, but a price for 7 alone, so the
// two maps differ in size as well as in content.
inline std::shared_ptr<ItemQuantity> Bundle(int id, int count, float price) {
  auto q = std::make_shared<ItemQuantity>();
  q->Products[id] = count;
  q->Products[id + 100] = count + 1;  // a second entry, after the first: order matters
  q->ProductPrice[id] = price;
  return q;
}

// The ID also sets the position, so two boxes of one product differ in their count alone.
inline std::shared_ptr<BoxData> Box(int id, int count) {
  auto b = std::make_shared<BoxData>();
  b->Size = BoxSize::_40x26x26;
  b->Transform = Placed(float(id));
  b->IsOpen = true;
  b->ProductID = id;
  b->ProductCount = count;
  return b;
}

// The day shifts the amount: day 8 gives 20.34 and day 9 gives 21.34. Payments of the same day
// differ just in their type.
inline std::shared_ptr<PlayerPaymentData> Payment(int day, PlayerPaymentType type) {
  auto p = std::make_shared<PlayerPaymentData>();
  p->Date = day;
  p->Amount = 12.34f + float(day);
  p->PaymentType = type;
  p->LatePaymentFee = 0.5f;
  return p;
}

// Lists are assigned whole, not appended to, so a second call leaves the same contents. A field
// added to the save has to be given a value here by hand, one unlike its default, or a round trip
// cannot notice its loss.
inline void FillEveryRecord(SaveState& s) {
  auto& p = s.Progression;
  p.UnlockedLicenses = {2, 5};
  auto loan = std::make_shared<LoanData>();
  loan->LoanID = 3;
  loan->TermLength = 14;
  loan->RemainingPayments = 9;
  loan->Taken = true;
  p.LoanDatas = {loan};
  p.Money = 4321.09f;
  p.CartData.ProductInCarts = {Bundle(7, 2, 3.5f)};
  p.CartData.FurnituresInCarts = {Bundle(40, 1, 250)};
  // The second box keeps its product ID with a count of 0, the case of an emptied box.
  p.BoxDatas = {Box(7, 12), Box(8, 0)};
  auto furnitureBox = std::make_shared<FurnitureBoxData>();
  furnitureBox->Size = BoxSize::_30x20x20;
  furnitureBox->Transform = Placed(3);
  furnitureBox->FurnitureID = 41;
  p.FurnitureBoxDatas = {furnitureBox};
  auto display = std::make_shared<DisplayData>();
  display->Transform = Placed(4);
  // The empty second slot must survive as an entry: dropping it would change the number of slots.
  display->DisplaySlots = {Bundle(7, 5, 3.99f), std::make_shared<ItemQuantity>()};
  display->FurnitureID = 42;
  p.DisplayDatas = {display};
  auto rack = std::make_shared<RackData>();
  rack->Transform = Placed(5);
  auto slot = std::make_shared<RackSlotData>();
  // Setup comes before the box list is assigned, so the slot ends up with exactly the two boxes
  // below.
  slot->Setup(7, 2);
  slot->RackedBoxDatas = {Box(7, 6), Box(7, 8)};
  rack->RackSlots = {slot};
  rack->FurnitureID = 43;
  p.RackDatas = {rack};
  auto checkout = std::make_shared<CheckoutData>();
  checkout->Transform = Placed(6);
  checkout->FurnitureID = 44;
  checkout->IsOpen = false;
  p.CheckoutDatas = {checkout};
  auto& d = p.DailyStatisticsData;
  // The statistics all have different values, so two fields swapped between writer and reader are
  // noticed.
  d.SatisfiedCustomerCount = 11;
  d.CouldntFindProduct = 2;
  d.ExpensiveProducts = 3;
  d.ShortChangeAmount = 1;
  d.TotalCustomerCount = 17;
  d.StorePoint = 25;
  d.CheckoutIncome = 345.67f;
  d.SupplyCosts = 120.5f;
  d.UpgradeCosts = 800;
  d.BillCosts = 33.3f;
  d.RentCosts = 150;
  auto furniture = std::make_shared<FurnitureData>();
  furniture->FurnitureID = 45;
  furniture->Transform = Placed(7);
  p.FurnitureDatas = {furniture};
  p.ComputerTransform = Placed(8);
  p.CurrentTime = 20345.5f;
  p.CurrentDay = 9;
  p.LastDayPricesChanged = 6;
  p.MysteryBox = true;
  p.CompletedCheckoutCount = 123;
  p.CurrentStorePoint = 47;
  p.CurrentStoreLevel = 4;
  p.StoreUpgradeLevel = 2;
  p.IsStoreOpen = true;
  auto finance = std::make_shared<DailyFinanceData>();
  finance->Day = 8;
  finance->CheckoutIncome = 310.25f;
  // Costs are negative in the finance history but positive in the daily statistics above: 120.5
  // there, -120.5 here.
  finance->SupplyCosts = -120.5f;
  finance->UpgradeCosts = -800;
  finance->RentCosts = -150;
  finance->BillCosts = -33.3f;
  finance->Balance = 4321.09f;
  p.FinanceHistory = {finance};

  s.Settings.QualitySetting = 2;
  s.Settings.ResolutionSetting = 1;
  s.Settings.LanguageSetting = 3;
  s.Settings.FullScreen = false;
  s.Settings.MouseSensitivity = 0.75f;
  s.Settings.InvertYAxis = true;
  s.Settings.InvertXAxis = true;
  s.Settings.FOV = 72;
  s.Settings.MusicOn = false;
  s.Settings.SoundOn = false;
  s.Settings.MusicVolume = 0.25f;
  s.Settings.EffectsVolume = 0.75f;
  s.Settings.TouchControls = 2;
  s.Settings.ScreenModeChosen = true;
  s.Settings.KeyBindings = {{"Use", "F"}};
  s.Settings.PadBindings = {{"Use", "PadY"}};

  s.Onboarding.Step = 18;
  s.Onboarding.LightsTutorial = true;
  s.Onboarding.OverChange = true;
  s.Onboarding.CompletedShelfObjective = true;
  s.Onboarding.Version = "1.4";

  // Product 7 has a different value in each of the first three lists, which tells a mixed-up list
  // from a correct one.
  s.Price.Prices = {std::make_shared<Pricing>(7, 3.99f)};
  s.Price.PricesSetByPlayer = {std::make_shared<Pricing>(7, 4.25f)};
  s.Price.AverageCosts = {std::make_shared<Pricing>(7, 2.1f)};
  s.Price.DailyPriceChanges = {std::make_shared<Pricing>(8, -0.15f)};
  s.Price.PreviousPrices = {std::make_shared<Pricing>(8, 1.9f)};

  s.Expenses.CurrentDayBillAmount = 18.75f;
  s.Expenses.Bills = {Payment(8, PlayerPaymentType::BILL)};
  s.Expenses.Rents = {Payment(8, PlayerPaymentType::RENT)};
  s.Expenses.LoanRepayments = {Payment(9, PlayerPaymentType::LOAN)};

  s.Employees.CashiersData = {1};
  // The repeated 2 must come back twice; a reader that treated the list as a set would lose one.
  s.Employees.RestockersData = {2, 2};

  s.Storage.Purchased = true;
  s.Storage.StorageLevel = 2;
}

}  // namespace tillwick::testing
