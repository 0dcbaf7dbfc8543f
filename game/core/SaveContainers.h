#pragma once
// The seven containers that hold the whole game state. Managers keep the containers' own lists
// and records as their live state, so Reset() works in place: every list and record keeps its
// identity, and whoever holds one keeps holding the live one. SaveState bundles the seven: the
// save manager is one, and a load first reads a file into a scratch one.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/SaveDataCommon.h"
#include "game/core/SaveDataFinance.h"
#include "game/core/SaveDataStock.h"

namespace tillwick {

struct ProgressionContainer {
  std::vector<int> UnlockedLicenses;
  std::vector<std::shared_ptr<LoanData>> LoanDatas;
  float Money = 1000;
  tillwick::CartData CartData;
  std::vector<std::shared_ptr<BoxData>> BoxDatas;
  std::vector<std::shared_ptr<FurnitureBoxData>> FurnitureBoxDatas;
  std::vector<std::shared_ptr<DisplayData>> DisplayDatas;
  std::vector<std::shared_ptr<RackData>> RackDatas;
  std::vector<std::shared_ptr<CheckoutData>> CheckoutDatas;
  tillwick::DailyStatisticsData DailyStatisticsData;
  std::vector<std::shared_ptr<FurnitureData>> FurnitureDatas;
  TransformData ComputerTransform;
  float CurrentTime = 0;
  int CurrentDay = 1;
  int LastDayPricesChanged = 1;
  bool MysteryBox = false;
  int CompletedCheckoutCount = 0;
  int CurrentStorePoint = 0;
  int CurrentStoreLevel = 1;
  int StoreUpgradeLevel = 0;
  bool IsStoreOpen = false;
  // The last finished days' money, oldest first (the statement's history).
  std::vector<std::shared_ptr<DailyFinanceData>> FinanceHistory;
  // Not saved: why a damaged history in the loaded file was read as empty (the statistics log it
  // once at start-up); empty when it read well.
  std::string FinanceHistoryProblem;

  void Reset();
};

struct SettingsContainer {
  int QualitySetting = 1;
  int ResolutionSetting = -1;
  int LanguageSetting = -1;
  bool FullScreen = true;
  float MouseSensitivity = 0.5f;
  bool InvertYAxis = false;
  bool InvertXAxis = false;
  int FOV = 60;
  // Beyond the original settings: the sound toggles and volumes, the touch layout (0 Auto,
  // 1 On, 2 Off), and whether the player chose a screen mode (the window then opens with it).
  bool MusicOn = true;
  bool SoundOn = true;
  float MusicVolume = 1;
  float EffectsVolume = 1;
  int TouchControls = 0;
  bool ScreenModeChosen = false;
  // The player's own bindings (game/player/KeyBindings.h): action name to key or controller
  // button name, only those that differ from the defaults.
  std::map<std::string, std::string> KeyBindings;
  std::map<std::string, std::string> PadBindings;

  void Reset() { *this = SettingsContainer(); }
};

struct OnboardingContaioner {
  int Step = 0;
  bool LightsTutorial = false;
  bool OverChange = false;
  bool CompletedShelfObjective = false;
  std::string Version;

  void Reset() { *this = OnboardingContaioner(); }
};

struct PriceContainer {
  std::vector<std::shared_ptr<Pricing>> Prices;
  std::vector<std::shared_ptr<Pricing>> PricesSetByPlayer;
  std::vector<std::shared_ptr<Pricing>> AverageCosts;
  std::vector<std::shared_ptr<Pricing>> DailyPriceChanges;
  std::vector<std::shared_ptr<Pricing>> PreviousPrices;

  void Reset();
};

struct ExpensesData {
  float CurrentDayBillAmount = 0;
  std::vector<std::shared_ptr<PlayerPaymentData>> Bills;
  std::vector<std::shared_ptr<PlayerPaymentData>> Rents;
  std::vector<std::shared_ptr<PlayerPaymentData>> LoanRepayments;

  void Reset();
};

struct EmployeesData {
  std::vector<int> CashiersData;
  std::vector<int> RestockersData;

  void Reset() {
    CashiersData.clear();
    RestockersData.clear();
  }
};

struct StorageData {
  bool Purchased = false;
  int StorageLevel = 0;

  void Reset() { *this = StorageData(); }
};

// The money ledger's running tally since the balance was last set outright (a load, a new game,
// a direct set): what it started from and what was booked since, with a bound on the float
// rounding of those bookings. Not saved; the ledger's invariant check reads it.
struct LedgerTally {
  double StartBalance = 1000;
  double Booked = 0;
  double RoundingBound = 0;
  long Count = 0;

  void Restart(float balance) { *this = LedgerTally{double(balance), 0, 0, 0}; }
};

// The whole saved game: the seven containers under their save keys, and the ledger's tally.
struct SaveState {
  ProgressionContainer Progression;  // "Progression"
  SettingsContainer Settings;        // "Quality"
  OnboardingContaioner Onboarding;   // "Onboarding"
  PriceContainer Price;              // "Price"
  ExpensesData Expenses;             // "Expenses"
  EmployeesData Employees;           // "Employees"
  StorageData Storage;               // "Storage"
  LedgerTally Ledger;

  // Takes another state's contents into this one's own lists and records in place.
  void TakeContents(SaveState&& other);
};

}  // namespace tillwick
