#pragma once
// The balance label of the heads-up display, and the floating numbers that rise from it.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/ui/UIText.h"
#include "game/core/MoneyManager.h"

namespace tillwick {

// A floating number that rises and fades, then goes back to its pool (a UI text element).
class InGameTextIndicator {
 public:
  explicit InGameTextIndicator(tw::UIText* text) : Text(text), m_TextRef(text) {}
  // Stops the effect: its last step would return a pooled object that no longer exists.
  ~InGameTextIndicator();
  InGameTextIndicator(const InGameTextIndicator&) = delete;
  InGameTextIndicator& operator=(const InGameTextIndicator&) = delete;

  tw::UIText* Text;
  tw::Color m_SuccessColor{0.36f, 0.85f, 0.42f, 1};
  tw::Color m_FailColor{0.93f, 0.33f, 0.3f, 1};

  // Shows the text in the success or fail colour and plays the effect; `onDone` returns it to
  // its pool.
  void Setup(const std::string& text, bool success, std::function<void()> onDone = {});
  bool Busy() const { return m_Busy; }

  static constexpr float kRise = 40;  // reference pixels upwards
  static constexpr float kRiseTime = 1.4f;
  static constexpr float kFadeDelay = 0.5f;
  static constexpr float kFadeTime = 0.9f;

 private:
  bool m_Busy = false;
  tw::UIElement::Ref m_TextRef;  // the text may go first, with its canvas
  std::shared_ptr<int> m_Run = std::make_shared<int>(0);  // counts effect runs
};

class MoneyText : public tw::Component {
 public:
  tw::Color m_PositiveBalanceColor{1, 1, 1, 1};
  tw::Color m_NegativeBalanceColor{0.93f, 0.33f, 0.3f, 1};
  // UI paths ("HUD/Money"), resolved at start on the current canvas.
  std::string m_LabelPath;
  std::string m_IndicatorPositionPath;
  float m_IndicatorFontSize = 28;
  tw::Color m_IndicatorSuccessColor{0.36f, 0.85f, 0.42f, 1};
  tw::Color m_IndicatorFailColor{0.93f, 0.33f, 0.3f, 1};

  // Direct wiring (code-built screens, tests).
  void SetLabel(tw::UIText* label) { m_Label = label; }
  void SetIndicatorPosition(tw::UIElement* point) { m_IndicatorPosition = point; }
  tw::UIText* Label() const { return m_Label; }
  const std::vector<std::unique_ptr<InGameTextIndicator>>& Indicators() const { return m_Indicators; }

  void Refresh(float amount, MoneyManager::TransitionType type);

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  InGameTextIndicator* TakeIndicator();

  tw::UIText* m_Label = nullptr;
  tw::UIElement* m_IndicatorPosition = nullptr;
  std::vector<std::unique_ptr<InGameTextIndicator>> m_Indicators;  // the pool
};

}  // namespace tillwick
