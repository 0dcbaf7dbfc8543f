#pragma once
// The price panel: one product's selling price set by a slider with − and + buttons that repeat
// while held, quick buttons (market price, +10 %, round to a whole amount) or a typed price, with
// the product's average cost, market price and the profit per unit. Every change is the player's
// new price (PriceManager::PriceSet), so nothing of the panel's own is saved. The panel is open
// while the player is in the PRICING mode; walking and looking are off meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Singleton.h"
#include "engine/ui/UIElement.h"
#include "game/core/Interactable.h"

namespace tw {
class FieldReader;
class UIButton;
class UIElement;
class UIInputField;
class UIPanel;
class UISlider;
class UIText;
}  // namespace tw

namespace tillwick {

class MoneyInputRestrictor;
class PricingInteraction;

class SettingPriceCanvas : public tw::Singleton<SettingPriceCanvas> {
 public:
  SettingPriceCanvas();
  ~SettingPriceCanvas() override;

  // UI paths on the canvas, resolved at wake: the panel (shown while open) and its parts.
  std::string m_MenuPath, m_WindowPath, m_SliderPath, m_ProductIconPath, m_ProductNamePath, m_AvgCostTextPath,
      m_MarketPriceTextPath, m_ProfitTextPath, m_PriceInputPath, m_MessageTextPath, m_KeypadDockPath, m_MinusButtonPath,
      m_PlusButtonPath, m_MarketButtonPath, m_TenPercentButtonPath, m_RoundButtonPath, m_CloseButtonPath;
  // Hidden while the on-screen keypad covers them (touch).
  std::string m_SliderRowPath, m_QuickButtonsPath;
  tw::Color m_ProfitColor{0.37f, 0.75f, 0.48f, 1};
  tw::Color m_LossColor{0.85f, 0.38f, 0.36f, 1};
  tw::Color m_EvenColor{1, 1, 1, 1};
  // The panel's height while the keypad is docked in it.
  float m_KeypadWindowHeight = 820;
  std::string m_InvalidPriceMessage = "Type a price above $0.00, such as 2.50";
  float m_MessageDuration = 3;  // seconds, real time
  void Configure(tw::FieldReader& fields);

  // Currency units per step, and seconds between steps while − or + is held.
  float incrementValue = 0.1f;
  float holdDuration = 0.05f;
  bool isIncrement = false;
  bool isButtonHeld = false;
  // The suggested price: the market cost with the product's optimum mark-up, in cents.
  float MarketPrice = 0;

  bool Enable() const { return m_Enabled; }
  // Shows the panel and freezes walking and looking; off hides it, gives them back, stops any
  // repeat and forgets the tag.
  void SetEnable(bool enable);

  // Opens the panel for a product (the tag it was opened from, if any, is remembered). False,
  // with a warning in the log, for a product the catalogue lacks; the panel stays as it was.
  bool OpenMenu(int productID, IInteractable* priceTag = nullptr);
  // The close button: the same as the player's cancel.
  void CloseMenu();
  // A price as text (a slider value, or the field's text at the end of an edit): recorded as the
  // player's price. A text that is empty, not a number or not above 0 is refused with a message.
  void SetPrice(const std::string& text);
  // The field and the profit line for a price; 0 or less shows the product's selling price.
  void UpdateProfit(float newPrice);
  // Sets the slider's range without recording a price.
  void SetSliderLimit(float min, float max);
  void OnSliderButtonPress(bool Increment);
  void OnSliderButtonRelease();
  void SetMarketPrice();
  void SetRoundAmount();
  void AddTenPercent();
  static float CalculatePercentage(float price, float percentage) { return (percentage / 100 + 1) * price; }
  void ClampSliderValues();

  int CurrentProductID() const { return m_CurrentProductID; }
  IInteractable* CurrentPriceTag() const { return m_CurrentPriceTag.Get(); }
  bool Stepping() const { return m_Stepping.IsRunning(); }
  // The refusal shown on the message line, or empty.
  const std::string& Message() const { return m_Message; }

  // The player's PRICING mode, among the dispatcher's modes; null without a player.
  static PricingInteraction* Mode();

  tw::UIElement* Menu() const { return m_Menu; }
  tw::UISlider* Slider() const { return m_Slider; }
  tw::UIInputField* PriceInput() const { return m_PriceInput; }
  tw::UIText* ProfitText() const { return m_ProfitText; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  tw::Routine SteppingRoutine();
  void StopStepping();
  void ShowMessage(const std::string& text);
  void OnPriceInputSelected();
  void OnPriceInputChanged();
  void OnPriceEditEnded(const std::string& text);
  void ShowProduct(int productID);
  void FollowKeypad();

  tw::UIElement* m_Menu = nullptr;
  tw::UIElement* m_Window = nullptr;
  tw::UISlider* m_Slider = nullptr;
  tw::UIElement* m_ProductIcon = nullptr;
  tw::UIText* m_ProductName = nullptr;
  tw::UIText* m_AvgCostText = nullptr;
  tw::UIText* m_MarketPriceText = nullptr;
  tw::UIText* m_ProfitText = nullptr;
  tw::UIInputField* m_PriceInput = nullptr;
  tw::UIText* m_MessageText = nullptr;
  tw::UIElement* m_KeypadDock = nullptr;
  tw::UIElement* m_SliderRow = nullptr;
  tw::UIElement* m_QuickButtons = nullptr;
  float m_WindowHeight = 0;  // as authored
  tw::UIElement::Ref m_MenuAlive;
  std::vector<tw::UIButton*> m_Buttons;  // bound to this panel's handlers
  std::unique_ptr<MoneyInputRestrictor> m_Restrictor;

  tw::Handle<IInteractable> m_CurrentPriceTag;
  int m_CurrentProductID = -1;
  bool m_Enabled = false;
  tw::RoutineHandle m_Stepping;
  int m_PricesRecorded = 0;
  bool m_EditedSinceSelect = false;
  std::string m_Message;
  float m_MessageTimeLeft = 0;
};

}  // namespace tillwick
