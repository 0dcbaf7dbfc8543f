#pragma once
// The day's part of the screen: loads its layout (clock, date, day number, the finish-the-day
// indicator) into the UI canvas and shows or hides the indicator.
#include <string>

#include "engine/runtime/GameObject.h"

namespace tw {
class FieldReader;
class UIElement;
}  // namespace tw

namespace tillwick {

class DayCycleCanvas : public tw::Component {
 public:
  void Configure(tw::FieldReader& fields);
  void SetFinishTheDayIndicator(tw::UIElement* indicator) { m_FinishTheDayIndicator = indicator; }
  void ShowFinishTheDayIndicator(bool show);
  tw::UIElement* FinishTheDayIndicator() const { return m_FinishTheDayIndicator; }
  tw::UIElement* Root() const { return m_Root; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  std::string m_Layout;  // under content/, e.g. "ui/days/DayCycle.json"
  int m_SortOrder = 10;
  std::string m_FinishTheDayIndicatorPath;
  tw::UIElement* m_FinishTheDayIndicator = nullptr;
  tw::UIElement* m_Root = nullptr;
};

}  // namespace tillwick
