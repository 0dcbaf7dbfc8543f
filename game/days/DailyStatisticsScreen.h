#pragma once
// The day's statement: when the player finishes the day it records the day's figures, checks
// for bankruptcy, saves, and shows the figures with coloured signs; its buttons start the next
// day or, after a bankruptcy, a new game. Between its save and the next day no other save is
// written, so a game stopped on the statement resumes at the end of the same day, and a bankrupt
// game is never overwritten before its new game loads.
#include <array>
#include <string>

#include "engine/runtime/Math.h"
#include "engine/runtime/Singleton.h"
#include "engine/ui/UIElement.h"
#include "game/days/BankruptcyManager.h"

namespace tw {
class FieldReader;
class UIButton;
class UIText;
}  // namespace tw

namespace tillwick {

class DayCycleManager;
class DailyStatisticsScreenAnimation;
class FinanceHistoryChart;
struct DailyStatisticsData;

class DailyStatisticsScreen : public tw::Singleton<DailyStatisticsScreen> {
 public:
  // The statement's lines, top to bottom.
  enum class Line {
    DAY,
    SATISFIED_CUSTOMERS,
    PRODUCTS_NOT_FOUND,
    EXPENSIVE_PRODUCTS,
    SHORT_CHANGE,
    TOTAL_CUSTOMERS,
    STORE_POINTS,
    CHECKOUT_INCOME,
    SUPPLY_COSTS,
    UPGRADE_COSTS,
    RENT,
    BILLS,
    TOTAL_PROFIT,
    BALANCE,
  };
  static constexpr size_t kLineCount = 14;

  static constexpr const char* kStatementSaveRefusal =
      "the finished day's statement is showing; the next day saves when it starts";
  static constexpr const char* kBankruptSaveRefusal =
      "the game went bankrupt; its new game is saved already and loads from the statement";

  tw::Color m_PositiveTextColor{0.37f, 0.75f, 0.48f, 1};
  tw::Color m_NeutralTextColor{0.91f, 0.89f, 0.85f, 1};
  tw::Color m_NegativeTextColor{0.85f, 0.38f, 0.36f, 1};
  float m_SavingIndicatorDuration = 1.5f;
  tw::Color m_TabColor{0.23f, 0.28f, 0.34f, 1};
  tw::Color m_SelectedTabColor{0.18f, 0.44f, 0.45f, 1};

  DailyStatisticsScreen();
  ~DailyStatisticsScreen() override;

  void Configure(tw::FieldReader& fields);

  // The two buttons.
  void StartNextDay();
  void StartNewGame();

  // The colour tags and the sign rules of the lines.
  const std::string& PositiveColorCode() const { return m_PositiveColorCode; }
  const std::string& NeutralColorCode() const { return m_NeutralColorCode; }
  const std::string& NegativeColorCode() const { return m_NegativeColorCode; }
  static std::string ColorCode(const tw::Color& color);
  std::string WholeNumberPrefix(int value) const;
  std::string MoneyPrefix(float value) const;
  std::string CountColor(int value) const;

  // Writes every line from the day's number, its record and the balance.
  void FillLines(int day, const DailyStatisticsData& record, float money);

  bool IsOpen() const { return m_Open; }
  bool IsBankrupt() const { return m_Bankruptcy.Bankrupt(); }
  tw::UIText* LineText(Line line) const { return m_Lines[size_t(line)]; }
  // The "Today" tab (the figures) or the "History" tab (the last days).
  void ShowHistory(bool history);
  bool ShowingHistory() const { return m_ShowingHistory; }

  // Direct wiring (tests, code-built screens).
  void SetLineText(Line line, tw::UIText* text) { m_Lines[size_t(line)] = text; }
  void SetAnimation(DailyStatisticsScreenAnimation* animation) { m_Animation = animation; }
  void SetHistoryChart(FinanceHistoryChart* chart) { m_HistoryChart = chart; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Subscribe();
  void Unsubscribe();
  void ResolveElements();
  tw::UIElement* Element(size_t index) const { return m_Elements[index].Get(); }
  void SetElementActive(size_t index, bool active);

  // The day's end, in its two slots, and the fallback of a next day started from elsewhere.
  void SaveStatement();
  void ShowStatement();
  void OnStartedNewDay();
  void Close();
  void HoldPause();
  void ReleasePause();

  std::string m_PositiveColorCode, m_NegativeColorCode, m_NeutralColorCode;
  std::array<std::string, kLineCount> m_LinePaths;
  std::array<tw::UIText*, kLineCount> m_Lines{};
  // Buttons, message, indicator, tabs and pages, by the index constants in the source file.
  static constexpr size_t kElementCount = 8;
  std::array<std::string, kElementCount> m_ElementPaths;
  std::array<tw::UIElement::Ref, kElementCount> m_Elements;

  BankruptcyManager m_Bankruptcy;
  DailyStatisticsScreenAnimation* m_Animation = nullptr;
  FinanceHistoryChart* m_HistoryChart = nullptr;
  DayCycleManager* m_Day = nullptr;
  bool m_Open = false;
  bool m_PauseHeld = false;
  bool m_ShowingHistory = false;
};

}  // namespace tillwick
