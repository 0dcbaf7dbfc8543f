#include "game/days/ExpensesManager.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Time.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreStatus.h"

namespace tillwick {

namespace {
// From 9 PM on the meter stops (the hour test's hour and half of the day).
constexpr int kMeterStopHour = 9;
constexpr bool kMeterStopAM = false;
}  // namespace

ExpensesManager::ExpensesManager() : m_LocalData(std::make_unique<ExpensesData>()) {
  m_Data = m_LocalData.get();
  m_BillDatas = &m_Data->Bills;
  m_RentDatas = &m_Data->Rents;
}
ExpensesManager::~ExpensesManager() = default;

const ExpensesSO& ExpensesManager::Settings() const {
  static const ExpensesSO none;
  return m_ExpensesSettings ? *m_ExpensesSettings : none;
}

void ExpensesManager::SetExpensesSettings(std::shared_ptr<const ExpensesSO> settings) {
  m_ExpensesSettings = std::move(settings);
  int sections = 0;
  if (SaveManager* save = SaveManager::Instance()) sections = save->Progression.StoreUpgradeLevel;
  ComputeRent(sections);
}

// ---- Life ----

void ExpensesManager::Awake() {
  if (SaveManager* save = SaveManager::Instance()) m_Data = &save->Expenses;
  m_BillDatas = &m_Data->Bills;
  m_RentDatas = &m_Data->Rents;
  m_Meter = m_MeterWritten = m_Data->CurrentDayBillAmount;
  if (!m_ExpensesSettings) {
    if (IDManager* ids = IDManager::Instance(); ids && ids->GetCatalogue())
      m_ExpensesSettings = ids->GetCatalogue()->Expenses;
    else if (auto catalogue = IDManager::DefaultCatalogue())
      m_ExpensesSettings = catalogue->Expenses;
  }
  // A game is loaded with the meter off, whatever the store's status: it starts when the store
  // is next opened.
  m_IncreaseBills = false;
}

// The day clock and the store status may wake after this, so subscribing is tried again at
// start.
void ExpensesManager::OnEnable() {
  if (HasStarted()) Subscribe();
}

void ExpensesManager::Start() {
  int sections = 0;
  if (SaveManager* save = SaveManager::Instance()) sections = save->Progression.StoreUpgradeLevel;
  ComputeRent(sections);
  // The section manager's onSectionPurchased is subscribed to here once the store sections are in
  // the game; until then the rent follows the saved number of sections bought.
  Subscribe();
}

void ExpensesManager::OnDisable() {
  UnsubscribeFromDay();
  if (m_Status) m_Status->onStoreStatusChaned.RemoveAll(this);
  m_Status = nullptr;
  OnDisabled.Invoke();
  OnBillDataChanged.Clear();
  OnDisabled.Clear();
}

void ExpensesManager::Subscribe() {
  if (!m_Day && (m_Day = DayCycleManager::Instance())) {
    m_Day->OnDayFinished.Add(this, &ExpensesManager::AddBill, DayFinishedOrder::BILLS);
    m_Day->OnFullHour.Add(this, &ExpensesManager::OnFullHour);
    m_Day->OnDisabled.Add(this, &ExpensesManager::UnsubscribeFromDay);
  }
  if (!m_Status && (m_Status = StoreStatus::Instance()))
    m_Status->onStoreStatusChaned.Add(this, &ExpensesManager::OnStoreStatusChanged);
}

void ExpensesManager::UnsubscribeFromDay() {
  if (!m_Day) return;
  m_Day->OnDayFinished.RemoveAll(this);
  m_Day->OnFullHour.RemoveAll(this);
  m_Day->OnDisabled.RemoveAll(this);
  m_Day = nullptr;
}

int ExpensesManager::CurrentDay() const {
  if (DayCycleManager* day = DayCycleManager::Instance()) return day->CurrentDay();
  if (SaveManager* save = SaveManager::Instance()) return save->Progression.CurrentDay;
  return 1;
}

// ---- Rent ----

void ExpensesManager::ComputeRent(int sectionCount) {
  float rent = Settings().DefaultDailyRent;
  if (sectionCount > 0) {
    IDManager* ids = IDManager::Instance();
    for (int id = 1; ids && id <= sectionCount; ++id)
      if (const SectionSO* section = ids->SectionSO(id)) rent += section->DailyRentAddition;
  }
  m_DailyRentAmount = rent;
}

void ExpensesManager::OnSectionPurchased(int sectionCount) { ComputeRent(sectionCount); }

// ---- The meter ----

float ExpensesManager::BillAmount() const { return Data().CurrentDayBillAmount; }

void ExpensesManager::SetBillAmount(float amount) {
  Data().CurrentDayBillAmount = amount;
  m_Meter = m_MeterWritten = amount;
}

bool ExpensesManager::TooLateToIncreaseBills() const {
  DayCycleManager* day = DayCycleManager::Instance();
  return day && day->IsAtOrAfter(kMeterStopHour, kMeterStopAM);
}

void ExpensesManager::OnFullHour() {
  if (TooLateToIncreaseBills()) m_IncreaseBills = false;
}

// Only opening starts the meter; closing the store leaves it running.
void ExpensesManager::OnStoreStatusChanged(bool open) {
  if (open && !TooLateToIncreaseBills() && !m_IncreaseBills) m_IncreaseBills = true;
}

float ExpensesManager::RateOf(ExpenseType type, bool& known) const {
  const ExpensesSO& s = Settings();
  known = true;
  switch (type) {
    case ExpenseType::INDOOR_LIGHT: return s.IndoorLightExpensePerSecond;
    case ExpenseType::SMALL_FRIDGE: return s.SmallFridgeExpensePerSecond;
    case ExpenseType::LARGE_FRIDGE: return s.LargeFridgeExpensePerSecond;
    case ExpenseType::FREEZER: return s.FreezerExpensePerSecond;
  }
  known = false;
  return 0;
}

void ExpensesManager::IncreaseDailyBill(ExpenseType type) {
  bool known = false;
  float rate = RateOf(type, known);
  if (!known) {
    // A value outside the four has no name of its own; its number stands in.
    tw::Log::Warning("Expense of " + std::to_string(int(type)) + " is not set in Expenses Manager");
    return;
  }
  if (!m_IncreaseBills) return;
  ExpensesData& data = Data();
  if (data.CurrentDayBillAmount != m_MeterWritten) m_Meter = data.CurrentDayBillAmount;
  // Scaled frame time: real seconds while the game runs, nothing while it is paused.
  m_Meter += double(tw::Time::DeltaTime()) * double(rate);
  data.CurrentDayBillAmount = m_MeterWritten = float(m_Meter);
}

// ---- Records ----

const std::vector<PaymentRecord>& ExpensesManager::Bills() const { return *m_BillDatas; }
const std::vector<PaymentRecord>& ExpensesManager::Rents() const { return *m_RentDatas; }

std::vector<PaymentRecord>& ExpensesManager::ListOf(PlayerPaymentType type) const {
  return type == PlayerPaymentType::RENT ? *m_RentDatas : *m_BillDatas;
}

int ExpensesManager::BillPaymentDueDate() const { return Settings().BillPaymentDueDate; }

bool ExpensesManager::IsOverdue(const PlayerPaymentData& data) const {
  return data.Date + BillPaymentDueDate() < CurrentDay();
}

void ExpensesManager::AddBill() {
  // The day closes before 9 PM, so the meter would otherwise run on through the night into the
  // next morning; opening the store starts it again.
  m_IncreaseBills = false;
  const int day = CurrentDay();
  // Day 1 costs no rent, and its reading carries into day 2's bill.
  if (day < 2) return;
  float meter = tw::RoundMoney(BillAmount());
  if (meter > 0) {
    auto bill = std::make_shared<PlayerPaymentData>();
    bill->PaymentType = PlayerPaymentType::BILL;
    bill->Amount = meter;
    bill->Date = day;
    m_BillDatas->push_back(bill);
    OnBillDataChanged.Invoke(bill, true);
    SetBillAmount(0);
  }
  // Rent is rounded when it is paid, not here.
  auto rent = std::make_shared<PlayerPaymentData>();
  rent->PaymentType = PlayerPaymentType::RENT;
  rent->Amount = m_DailyRentAmount;
  rent->Date = day;
  m_RentDatas->push_back(rent);
  OnBillDataChanged.Invoke(rent, true);
}

bool ExpensesManager::PayBill(const PaymentRecord& data, bool byForce) {
  if (!data) return false;
  const auto& list = ListOf(data->PaymentType);
  // A record already paid (a second tap, a stale row) is not charged again.
  if (std::find(list.begin(), list.end(), data) == list.end()) {
    tw::Log::Warning("ExpensesManager: a " + std::string(data->PaymentType == PlayerPaymentType::RENT ? "rent" : "bill") +
                     " record of day " + std::to_string(data->Date) + " is not listed; it is not paid again");
    return false;
  }
  MoneyManager* money = MoneyManager::Instance();
  if (!money) {
    tw::Log::Warning("ExpensesManager: there is no money ledger to pay with");
    return false;
  }
  data->Amount = tw::RoundMoney(data->Amount);
  auto type = data->PaymentType == PlayerPaymentType::RENT ? MoneyManager::TransitionType::RENT
                                                           : MoneyManager::TransitionType::BILLS;
  if (byForce)
    money->MoneyTransitionByForce(-data->Amount, type);
  else if (!money->MoneyTransition(-data->Amount, type))
    return false;
  RemoveBill(data);
  return true;
}

void ExpensesManager::RemoveBill(const PaymentRecord& data) {
  if (!data) return;
  auto& list = ListOf(data->PaymentType);
  auto it = std::find(list.begin(), list.end(), data);
  if (it == list.end()) return;
  list.erase(it);
  OnBillDataChanged.Invoke(data, false);
}

std::vector<PaymentRecord> ExpensesManager::GetBills(PlayerPaymentType type) const {
  std::vector<PaymentRecord> found;
  for (const auto* list : {m_BillDatas, m_RentDatas})
    for (const PaymentRecord& r : *list)
      if (r && r->PaymentType == type) found.push_back(r);
  return found;
}

std::vector<PaymentRecord> ExpensesManager::OverdueBills() {
  // Paying removes from the lists, so the walk is over copies taken first.
  std::vector<PaymentRecord> paid;
  for (const auto* list : {m_BillDatas, m_RentDatas}) {
    const std::vector<PaymentRecord> snapshot = *list;
    for (const PaymentRecord& r : snapshot)
      if (r && IsOverdue(*r) && PayBill(r, true)) paid.push_back(r);
  }
  return paid;
}

}  // namespace tillwick
