#include "game/days/DailyStatisticsScreen.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pause.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/days/DailyStatisticsScreenAnimation.h"
#include "game/days/DayCycleManager.h"
#include "game/days/DaysUI.h"
#include "game/days/FinanceHistory.h"
#include "game/days/FinanceHistoryChart.h"

namespace tillwick {

namespace {

constexpr const char* kMainScene = "Main Scene";
constexpr const char* kStatementPause = "statement";
constexpr float kIndicatorFadeIn = 0.15f;
constexpr float kIndicatorFadeOut = 0.25f;

enum ElementIndex : size_t {
  NEXT_DAY_BUTTON,
  NEW_GAME_BUTTON,
  BANKRUPT_MESSAGE,
  SAVING_INDICATOR,
  TODAY_TAB,
  HISTORY_TAB,
  TODAY_PAGE,
  HISTORY_PAGE,
};

constexpr std::array<const char*, 8> kElementFields = {"m_StartNextDayButton", "m_StartNewGameButton",
                                                      "m_BankruptMessage",    "m_SavingIndicator",
                                                      "m_TodayTab",           "m_HistoryTab",
                                                      "m_TodayPage",          "m_HistoryPage"};

constexpr std::array<const char*, DailyStatisticsScreen::kLineCount> kLineFields = {
    "m_DayText",          "m_SatisfiedCustomersText", "m_ProductsNotFoundText", "m_ExpensiveProductsText",
    "m_ShortChangeText",  "m_TotalCustomersText",     "m_StorePointText",       "m_CheckoutIncomeText",
    "m_SupplyCostsText",  "m_UpgradeCostsText",       "m_RentText",             "m_BillsText",
    "m_TotalProfitText",  "m_BalanceText"};

// Button tags on the buttons' click events.
constexpr int kNextDayClick = 1, kNewGameClick = 2, kTodayClick = 3, kHistoryClick = 4;

}  // namespace

DailyStatisticsScreen::DailyStatisticsScreen() = default;
DailyStatisticsScreen::~DailyStatisticsScreen() = default;

void DailyStatisticsScreen::Configure(tw::FieldReader& f) {
  static_assert(kElementFields.size() == kElementCount);
  f.Read("m_PositiveTextColor", m_PositiveTextColor);
  f.Read("m_NeutralTextColor", m_NeutralTextColor);
  f.Read("m_NegativeTextColor", m_NegativeTextColor);
  f.Read("m_SavingIndicatorDuration", m_SavingIndicatorDuration);
  f.Read("m_TabColor", m_TabColor);
  f.Read("m_SelectedTabColor", m_SelectedTabColor);
  for (size_t i = 0; i < kLineCount; ++i) f.Read(kLineFields[i], m_LinePaths[i]);
  for (size_t i = 0; i < kElementCount; ++i) f.Read(kElementFields[i], m_ElementPaths[i]);
  f.ReadComponent("m_Animation", m_Animation);
  f.ReadComponent("m_HistoryChart", m_HistoryChart);
}

// ---- Colours and signs ----

std::string DailyStatisticsScreen::ColorCode(const tw::Color& color) { return "<color=#" + color.ToHexRGB() + ">"; }

std::string DailyStatisticsScreen::WholeNumberPrefix(int value) const {
  if (value > 0) return m_PositiveColorCode + "+";
  return value < 0 ? m_NegativeColorCode : m_NeutralColorCode;
}

std::string DailyStatisticsScreen::MoneyPrefix(float value) const {
  if (value > 0) return m_PositiveColorCode + "+";
  return value != 0 ? m_NegativeColorCode : m_NeutralColorCode;
}

std::string DailyStatisticsScreen::CountColor(int value) const {
  if (value >= 1) return m_PositiveColorCode;
  return value != 0 ? m_NegativeColorCode : m_NeutralColorCode;
}

void DailyStatisticsScreen::FillLines(int day, const DailyStatisticsData& d, float money) {
  auto set = [&](Line line, const std::string& text) {
    if (tw::UIText* t = m_Lines[size_t(line)]) t->SetText(text);
  };
  auto money_line = [&](Line line, float value) {
    tw::UIText* t = m_Lines[size_t(line)];
    if (t) t->SetText(MoneyPrefix(value) + Extensions::ToMoneyText(value, t->FontSize));
  };
  // A failure shows in the colour of loss: the counters go in as minus themselves.
  auto failures = [&](Line line, int count) { set(line, CountColor(-count) + std::to_string(count)); };

  set(Line::DAY, "Day " + std::to_string(day));
  set(Line::SATISFIED_CUSTOMERS, CountColor(d.SatisfiedCustomerCount) + std::to_string(d.SatisfiedCustomerCount));
  failures(Line::PRODUCTS_NOT_FOUND, d.CouldntFindProduct);
  failures(Line::EXPENSIVE_PRODUCTS, d.ExpensiveProducts);
  failures(Line::SHORT_CHANGE, d.ShortChangeAmount);
  set(Line::TOTAL_CUSTOMERS, std::to_string(d.TotalCustomerCount));
  set(Line::STORE_POINTS, WholeNumberPrefix(d.StorePoint) + std::to_string(d.StorePoint));
  money_line(Line::CHECKOUT_INCOME, d.CheckoutIncome);
  money_line(Line::SUPPLY_COSTS, d.SupplyCosts);
  money_line(Line::UPGRADE_COSTS, d.UpgradeCosts);
  money_line(Line::RENT, d.RentCosts);
  money_line(Line::BILLS, d.BillCosts);
  money_line(Line::TOTAL_PROFIT, d.CheckoutIncome + (d.SupplyCosts + d.UpgradeCosts));
  money_line(Line::BALANCE, money);
}

// ---- Life ----

void DailyStatisticsScreen::Awake() {
  m_PositiveColorCode = ColorCode(m_PositiveTextColor);
  m_NegativeColorCode = ColorCode(m_NegativeTextColor);
  m_NeutralColorCode = ColorCode(m_NeutralTextColor);
  if (!m_Animation) m_Animation = GetComponent<DailyStatisticsScreenAnimation>();
  if (!m_HistoryChart) m_HistoryChart = GetComponent<FinanceHistoryChart>();
  ResolveElements();
}

void DailyStatisticsScreen::ResolveElements() {
  for (size_t i = 0; i < kLineCount; ++i)
    if (!m_Lines[i]) m_Lines[i] = FindUIElement<tw::UIText>(m_LinePaths[i], "DailyStatisticsScreen");
  for (size_t i = 0; i < kElementCount; ++i)
    if (!m_Elements[i].Get() && !m_ElementPaths[i].empty())
      m_Elements[i] = tw::UIElement::Ref(FindUIElement<tw::UIElement>(m_ElementPaths[i], "DailyStatisticsScreen"));
}

// The day clock may wake after this, so subscribing is tried again at start.
void DailyStatisticsScreen::OnEnable() {
  if (HasStarted()) Subscribe();
}
void DailyStatisticsScreen::Start() { Subscribe(); }

void DailyStatisticsScreen::OnDisable() {
  Unsubscribe();
  ReleasePause();
}

void DailyStatisticsScreen::Subscribe() {
  if (!m_Day && (m_Day = DayCycleManager::Instance())) {
    m_Day->OnDayFinished.Add(this, &DailyStatisticsScreen::SaveStatement, DayFinishedOrder::STATEMENT_SAVE);
    m_Day->OnDayFinished.Add(this, &DailyStatisticsScreen::ShowStatement, DayFinishedOrder::STATEMENT_SHOW);
    m_Day->OnStartedNewDay.Add(this, &DailyStatisticsScreen::OnStartedNewDay);
    m_Day->OnDisabled.Add(this, &DailyStatisticsScreen::Unsubscribe);
    // From now on the next day starts from this screen's button, not by itself.
    m_Day->TakeOverDayEnd(this);
  }
  auto click = [this](size_t index, int tag, auto action) {
    if (auto* button = dynamic_cast<tw::UIButton*>(Element(index))) button->onClick.Add(this, action, tag);
  };
  click(NEXT_DAY_BUTTON, kNextDayClick, [this] { StartNextDay(); });
  click(NEW_GAME_BUTTON, kNewGameClick, [this] { StartNewGame(); });
  click(TODAY_TAB, kTodayClick, [this] { ShowHistory(false); });
  click(HISTORY_TAB, kHistoryClick, [this] { ShowHistory(true); });
}

void DailyStatisticsScreen::Unsubscribe() {
  if (m_Day) {
    m_Day->OnDayFinished.RemoveAll(this);
    m_Day->OnStartedNewDay.RemoveAll(this);
    m_Day->OnDisabled.RemoveAll(this);
    m_Day->ReleaseDayEnd(this);
    m_Day = nullptr;
  }
  for (size_t i : {NEXT_DAY_BUTTON, NEW_GAME_BUTTON, TODAY_TAB, HISTORY_TAB})
    if (auto* button = dynamic_cast<tw::UIButton*>(Element(i))) button->onClick.RemoveAll(this);
}

void DailyStatisticsScreen::SetElementActive(size_t index, bool active) {
  if (tw::UIElement* e = Element(index)) e->SetActive(active);
}

// ---- The day's end ----

// First of the day's end: the figures, the history, the bankruptcy check and the save, before
// anything the day's end issues (so a game killed here replays the day's end exactly once).
void DailyStatisticsScreen::SaveStatement() {
  if (!m_Day) return;
  int day = m_Day->CurrentDay();
  MoneyManager* money = MoneyManager::Instance();
  SaveManager* save = SaveManager::Instance();
  float balance = money ? money->Money() : 0.0f;
  if (DailyStatisticsManager* statistics = DailyStatisticsManager::Instance()) {
    const DailyStatisticsData& record = statistics->DailyStatisticsData();
    FillLines(day, record, balance);
    if (save) RecordFinanceDay(save->Progression.FinanceHistory, MakeFinanceDay(day, record, balance));
  }
  // The lines are written first: a bankruptcy clears the record they come from.
  bool bankrupt = m_Bankruptcy.CheckBankruptcy(balance);
  if (!save) return;
  save->Save();
  // Everything the day's end does after this (bills, the day number going up) stays in memory
  // until the next day saves; after a bankruptcy nothing may replace the new game's save.
  save->RefuseSaves(bankrupt ? kBankruptSaveRefusal : kStatementSaveRefusal);
}

// Last of the day's end, after the bills and repayments it lists.
void DailyStatisticsScreen::ShowStatement() {
  ResolveElements();
  bool bankrupt = IsBankrupt();
  SetElementActive(NEXT_DAY_BUTTON, !bankrupt);
  SetElementActive(NEW_GAME_BUTTON, bankrupt);
  SetElementActive(BANKRUPT_MESSAGE, bankrupt);
  ShowHistory(false);
  if (m_HistoryChart)
    if (SaveManager* save = SaveManager::Instance()) m_HistoryChart->Refresh(save->Progression.FinanceHistory);
  HoldPause();
  m_Open = true;
  if (m_Animation) m_Animation->Open();
  if (tw::UIElement* indicator = Element(SAVING_INDICATOR)) {
    tw::UIElement::Ref ref(indicator);
    float lifetime = std::max(0.0f, m_SavingIndicatorDuration - kIndicatorFadeOut);
    Extensions::OpenAnimation(*indicator, kIndicatorFadeIn, kIndicatorFadeOut, lifetime, [ref] {
      if (tw::UIElement* e = ref.Get()) e->SetActive(false);
    }, true);
  }
}

void DailyStatisticsScreen::ShowHistory(bool history) {
  m_ShowingHistory = history;
  SetElementActive(TODAY_PAGE, !history);
  SetElementActive(HISTORY_PAGE, history);
  for (auto [index, selected] : {std::pair{TODAY_TAB, !history}, std::pair{HISTORY_TAB, history}})
    if (auto* tab = dynamic_cast<tw::UIButton*>(Element(index))) tab->NormalColor = selected ? m_SelectedTabColor : m_TabColor;
}

void DailyStatisticsScreen::StartNextDay() {
  if (!m_Day || !m_Day->DayFinished()) {
    tw::Log::Warning("DailyStatisticsScreen: there is no finished day to start the next one from");
    return;
  }
  if (IsBankrupt()) {
    tw::Log::Warning("DailyStatisticsScreen: the game went bankrupt; only a new game can start");
    return;
  }
  Close();
  ReleasePause();
  if (SaveManager* save = SaveManager::Instance()) save->AllowSaves();
  m_Day->StartNextDay();
}

void DailyStatisticsScreen::StartNewGame() {
  // The new game is the newest save already (written at the day's end); loading the scene
  // reads it, and the load brings time back to normal speed.
  ReleasePause();
  if (tw::Engine* engine = tw::Engine::Current()) engine->LoadScene(kMainScene);
}

// The next day started without the button (another caller of the day clock): the statement
// goes, and saving is allowed again unless the game is bankrupt.
void DailyStatisticsScreen::OnStartedNewDay() {
  if (m_Open) Close();
  ReleasePause();
  if (SaveManager* save = SaveManager::Instance(); save && !IsBankrupt()) save->AllowSaves();
}

void DailyStatisticsScreen::Close() {
  if (!m_Open) return;
  m_Open = false;
  if (m_Animation) m_Animation->Close();
}

// ---- Pause ----

// The statement keeps the game paused while it shows (the day clock holds its own reason from the
// finished day to the next), and lets go when its button is used.
void DailyStatisticsScreen::HoldPause() {
  m_PauseHeld = true;
  tw::Pause::Hold(*this, kStatementPause);
}

void DailyStatisticsScreen::ReleasePause() {
  if (!m_PauseHeld) return;
  m_PauseHeld = false;
  tw::Pause::Release(*this, kStatementPause);
}

}  // namespace tillwick
