#pragma once
// The statement's "History" tab: the last finished days side by side, each with its income as a
// bar up from the middle line, its four costs together as a bar down, and a marker at the
// balance it ended on, all to one scale whose largest value is written in money text; the day
// numbers run below. Plain UI rectangles, made once under the authored chart area.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Math.h"
#include "game/days/FinanceHistory.h"

namespace tw {
class FieldReader;
class UIElement;
class UIPanel;
class UIText;
}  // namespace tw

namespace tillwick {

class FinanceHistoryChart : public tw::Component {
 public:
  tw::Color m_IncomeColor{0.37f, 0.75f, 0.48f, 1};
  tw::Color m_CostColor{0.85f, 0.38f, 0.36f, 1};
  tw::Color m_BalanceColor{0.95f, 0.82f, 0.48f, 1};
  tw::Color m_DayNumberColor{0.78f, 0.82f, 0.86f, 1};
  float m_DayNumberFontSize = 24;

  void Configure(tw::FieldReader& fields);
  void SetChartArea(tw::UIElement* area) { m_Area = area; }
  void SetScaleText(tw::UIText* text) { m_ScaleText = text; }
  void SetEmptyText(tw::UIText* text) { m_EmptyText = text; }

  // Draws the newest kFinanceChartDays of the history (oldest on the left).
  void Refresh(const FinanceHistoryList& history);

  // What is drawn, for tests: one column per shown day.
  struct Column {
    tw::UIElement* Root = nullptr;
    tw::UIPanel* Income = nullptr;
    tw::UIPanel* Costs = nullptr;
    tw::UIPanel* Balance = nullptr;
    tw::UIText* DayNumber = nullptr;
  };
  const std::vector<Column>& Columns() const { return m_Columns; }
  // The value a half of the chart's height stands for.
  float Scale() const { return m_Scale; }

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Resolve();
  void Build();

  std::string m_AreaPath, m_ScaleTextPath, m_EmptyTextPath;
  tw::UIElement* m_Area = nullptr;
  tw::UIText* m_ScaleText = nullptr;
  tw::UIText* m_EmptyText = nullptr;
  std::vector<Column> m_Columns;
  float m_Scale = 0;
};

}  // namespace tillwick
