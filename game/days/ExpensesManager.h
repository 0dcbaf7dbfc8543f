#pragma once
// Running costs: the day's electricity meter, which powered devices run up while the store is
// open, and the rent and electricity bill records each finished day issues from the second day
// on. The records live in the save game's own lists (Expenses.Bills and Expenses.Rents), so every
// save holds the current state; they are paid on the computer's bills tab or, once overdue, by
// force each morning.
#include <memory>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Singleton.h"
#include "game/core/SaveDataFinance.h"
#include "game/core/CatalogueEnums.h"

namespace tillwick {

class DayCycleManager;
class ExpensesSO;
class StoreStatus;
struct ExpensesData;

using PaymentRecord = std::shared_ptr<PlayerPaymentData>;

class ExpensesManager : public tw::Singleton<ExpensesManager> {
 public:
  ExpensesManager();
  ~ExpensesManager() override;

  // A record was added (true) or removed (false).
  tw::Event<PaymentRecord, bool> OnBillDataChanged;
  // Raised when the manager is disabled; its listeners are dropped right after.
  tw::Event<> OnDisabled;

  // Called every frame by each active powered device: adds the frame's scaled time times the
  // device's rate while the meter runs. A type without a rate is logged and adds nothing.
  void IncreaseDailyBill(ExpenseType type);
  // Pays a rent or bill record: rounds its amount to cents, books it (RENT or BILLS) and removes
  // it. By force the booking always applies, even below zero (automatic payments); otherwise a
  // refused booking keeps the record. False when nothing was paid.
  bool PayBill(const PaymentRecord& data, bool byForce);
  // The day's records, on the day's end: nothing on day 1; from day 2 a bill for the meter (when
  // it shows anything) and the day's rent.
  void AddBill();
  void RemoveBill(const PaymentRecord& data);
  // The records of that type from the bills list, then the rents list.
  std::vector<PaymentRecord> GetBills(PlayerPaymentType type) const;
  // Pays every overdue record by force, bills first, then rents, each in list order, and
  // returns them in that order.
  std::vector<PaymentRecord> OverdueBills();
  // Due on day Date + BillPaymentDueDate, and payable by hand until that day ends.
  bool IsOverdue(const PlayerPaymentData& data) const;

  // The meter (the saved CurrentDayBillAmount).
  float BillAmount() const;
  void SetBillAmount(float amount);
  bool IncreasingBills() const { return m_IncreaseBills; }
  float RentAmount() const { return m_DailyRentAmount; }
  int BillPaymentDueDate() const;
  // From 9 PM on the meter does not run.
  bool TooLateToIncreaseBills() const;
  const std::vector<PaymentRecord>& Bills() const;
  const std::vector<PaymentRecord>& Rents() const;

  // The handler of the section manager's onSectionPurchased(count): the rent of the sections
  // bought so far applies from the next record on.
  void OnSectionPurchased(int sectionCount);

  // The rates, the default rent and the due days (the catalogue's unless set).
  const ExpensesSO& Settings() const;
  void SetExpensesSettings(std::shared_ptr<const ExpensesSO> settings);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  ExpensesData& Data() const { return *m_Data; }
  std::vector<PaymentRecord>& ListOf(PlayerPaymentType type) const;
  int CurrentDay() const;
  void ComputeRent(int sectionCount);
  float RateOf(ExpenseType type, bool& known) const;
  void Subscribe();
  void UnsubscribeFromDay();
  void OnFullHour();
  void OnStoreStatusChanged(bool open);

  std::shared_ptr<const ExpensesSO> m_ExpensesSettings;
  float m_DailyRentAmount = 0;
  bool m_IncreaseBills = false;
  // The save game's own lists (its containers reset in place, so these stay the live ones).
  std::vector<PaymentRecord>* m_BillDatas = nullptr;
  std::vector<PaymentRecord>* m_RentDatas = nullptr;
  ExpensesData* m_Data = nullptr;
  // The meter is summed in double precision: in a float each device's small addition per frame
  // is rounded to the reading's precision, which over a day of lamps drifts by half a unit of
  // money. m_MeterWritten is what was last written to the save, so a reading set from elsewhere
  // (a load, the console) is taken up.
  double m_Meter = 0;
  float m_MeterWritten = 0;
  DayCycleManager* m_Day = nullptr;
  StoreStatus* m_Status = nullptr;
  std::unique_ptr<ExpensesData> m_LocalData;  // without a save game
};

}  // namespace tillwick
