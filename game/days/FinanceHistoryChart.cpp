#include "game/days/FinanceHistoryChart.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldReader.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/days/DaysUI.h"

namespace tillwick {

namespace {
// Of a column's width: the bars' share and the balance marker's.
constexpr float kBarInset = 0.22f;
constexpr float kMarkerInset = 0.08f;
constexpr float kMarkerThickness = 6;
// The largest value reaches this share of a half height, leaving the marker room at the edge.
constexpr float kHeadroom = 0.9f;
}  // namespace

void FinanceHistoryChart::Configure(tw::FieldReader& f) {
  f.Read("m_ChartArea", m_AreaPath);
  f.Read("m_ScaleText", m_ScaleTextPath);
  f.Read("m_EmptyText", m_EmptyTextPath);
  f.Read("m_IncomeColor", m_IncomeColor);
  f.Read("m_CostColor", m_CostColor);
  f.Read("m_BalanceColor", m_BalanceColor);
  f.Read("m_DayNumberColor", m_DayNumberColor);
  f.Read("m_DayNumberFontSize", m_DayNumberFontSize);
}

void FinanceHistoryChart::Awake() { Resolve(); }

void FinanceHistoryChart::Resolve() {
  if (!m_Area) m_Area = FindUIElement<tw::UIElement>(m_AreaPath, "FinanceHistoryChart");
  if (!m_ScaleText) m_ScaleText = FindUIElement<tw::UIText>(m_ScaleTextPath, "FinanceHistoryChart");
  if (!m_EmptyText) m_EmptyText = FindUIElement<tw::UIText>(m_EmptyTextPath, "FinanceHistoryChart");
}

void FinanceHistoryChart::Build() {
  if (!m_Area || !m_Columns.empty()) return;
  const float width = 1.0f / float(kFinanceChartDays);
  for (size_t i = 0; i < kFinanceChartDays; ++i) {
    Column c;
    c.Root = m_Area->Add<tw::UIElement>("Day" + std::to_string(i + 1));
    c.Root->AnchorMin = {width * float(i), 0};
    c.Root->AnchorMax = {width * float(i + 1), 1};
    c.Root->SizeDelta = {0, 0};
    c.Income = c.Root->Add<tw::UIPanel>("Income", "Income", m_IncomeColor);
    c.Costs = c.Root->Add<tw::UIPanel>("Costs", "Costs", m_CostColor);
    c.Balance = c.Root->Add<tw::UIPanel>("Balance", "Balance", m_BalanceColor);
    for (tw::UIPanel* p : {c.Income, c.Costs, c.Balance}) {
      p->RaycastTarget = false;
      p->SizeDelta = {0, 0};
    }
    c.Balance->RoundedCorners = true;
    c.Balance->CornerRadius = kMarkerThickness / 2;
    // Below the chart area, centred under the column.
    c.DayNumber = c.Root->Add<tw::UIText>("DayNumber", "DayNumber");
    c.DayNumber->AnchorMin = {0, 1};
    c.DayNumber->AnchorMax = {1, 1};
    c.DayNumber->Pivot = {0.5f, 0};
    c.DayNumber->AnchoredPosition = {0, 10};
    c.DayNumber->SizeDelta = {0, m_DayNumberFontSize * 1.4f};
    c.DayNumber->FontSize = m_DayNumberFontSize;
    c.DayNumber->TextColor = m_DayNumberColor;
    c.DayNumber->AlignH = tw::UITextAlignH::CENTER;
    c.DayNumber->Wrap = false;
    m_Columns.push_back(c);
  }
}

void FinanceHistoryChart::Refresh(const FinanceHistoryList& history) {
  Resolve();
  Build();
  std::vector<const DailyFinanceData*> days;
  for (auto& d : history)
    if (d) days.push_back(d.get());
  if (days.size() > kFinanceChartDays) days.erase(days.begin(), days.end() - std::ptrdiff_t(kFinanceChartDays));

  // One scale for bars and markers, so a day's bars read against its balance.
  float largest = 0;
  for (const DailyFinanceData* d : days)
    largest = std::max({largest, std::fabs(d->CheckoutIncome), std::fabs(TotalCosts(*d)), std::fabs(d->Balance)});
  m_Scale = largest;
  if (m_ScaleText) m_ScaleText->SetText(Extensions::ToMoneyText(largest, m_ScaleText->FontSize));
  if (m_EmptyText) m_EmptyText->SetActive(days.empty());

  // Fractions of the half height; the middle line is at 0.5 of the area, y down.
  auto share = [&](float value) { return largest > 0 ? std::clamp(std::fabs(value) / largest, 0.0f, 1.0f) * 0.5f * kHeadroom : 0.0f; };
  for (size_t i = 0; i < m_Columns.size(); ++i) {
    Column& c = m_Columns[i];
    bool shown = i < days.size();
    c.Root->SetActive(shown);
    if (!shown) continue;
    const DailyFinanceData& d = *days[i];
    float up = d.CheckoutIncome > 0 ? share(d.CheckoutIncome) : 0;
    c.Income->AnchorMin = {kBarInset, 0.5f - up};
    c.Income->AnchorMax = {1 - kBarInset, 0.5f};
    c.Income->SetActive(up > 0);
    float down = TotalCosts(d) < 0 ? share(TotalCosts(d)) : 0;
    c.Costs->AnchorMin = {kBarInset, 0.5f};
    c.Costs->AnchorMax = {1 - kBarInset, 0.5f + down};
    c.Costs->SetActive(down > 0);
    float at = 0.5f - (d.Balance >= 0 ? share(d.Balance) : -share(d.Balance));
    c.Balance->AnchorMin = {kMarkerInset, at};
    c.Balance->AnchorMax = {1 - kMarkerInset, at};
    c.Balance->SizeDelta = {0, kMarkerThickness};
    c.DayNumber->SetText(std::to_string(d.Day));
  }
}

}  // namespace tillwick
