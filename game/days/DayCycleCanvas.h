#pragma once
// The day's part of the screen: shows or hides the finish-the-day indicator. The layout itself
// (clock, date, day number, indicator) is put on the canvas by a UILayout on the same prefab.
// On a keyboard the indicator names its key and a click on it finishes the day too; the touch
// layout has its own finish-the-day button, so there the indicator stays hidden.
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

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Apply();
  bool m_Shown = false;
  std::string m_FinishTheDayIndicatorPath;
  tw::UIElement* m_FinishTheDayIndicator = nullptr;
};

}  // namespace tillwick
