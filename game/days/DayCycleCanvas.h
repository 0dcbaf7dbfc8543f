#pragma once
// The day's part of the screen: shows or hides the finish-the-day indicator. The layout itself
// (clock, date, day number, indicator) is put on the canvas by a UILayout on the same prefab.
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
  bool WantsUpdates() const override { return false; }

 private:
  std::string m_FinishTheDayIndicatorPath;
  tw::UIElement* m_FinishTheDayIndicator = nullptr;
};

}  // namespace tillwick
