/*
 * Runs the price panel, where the slider, the buttons and the typed field all end in SetPrice,
 * which checks the text, hands the price to PriceManager and refreshes the field and profit line.
 * The buttons act by moving the slider, whose change handler calls SetPrice; a typed price goes
 * there directly and the slider follows silently. Configure must fill the paths before Awake
 * resolves them. OpenMenu loads a product and shows the panel, and SetEnable(false) undoes all
 * that belongs to one opening. A null m_Menu means there is no usable panel.
 */
#include "game/pricing/SettingPriceCanvas.h"

#include <cmath>
#include <cstdio>

#include "engine/content/FieldReader.h"
#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/core/ProductSO.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInteraction.h"
#include "game/pricing/CustomTMProInputValidator.h"
#include "game/pricing/MoneyInputRestrictor.h"
#include "game/pricing/PriceManager.h"
#include "game/pricing/PricingInteraction.h"

namespace tillwick {

// Constructor and destructor are defined here because m_Restrictor is a unique_ptr to a type the
// header only declares; destroying it needs the full type.
SettingPriceCanvas::SettingPriceCanvas() = default;
SettingPriceCanvas::~SettingPriceCanvas() = default;

void SettingPriceCanvas::Configure(tw::FieldReader& f) {
  f.Read("m_Menu", m_MenuPath);
  f.Read("m_Window", m_WindowPath);
  f.Read("m_Slider", m_SliderPath);
  f.Read("m_ProductIcon", m_ProductIconPath);
  f.Read("m_ProductName", m_ProductNamePath);
  f.Read("m_AvgCostText", m_AvgCostTextPath);
  f.Read("m_MarketPriceText", m_MarketPriceTextPath);
  f.Read("m_ProfitText", m_ProfitTextPath);
  f.Read("m_PriceInput", m_PriceInputPath);
  f.Read("m_MessageText", m_MessageTextPath);
  f.Read("m_KeypadDock", m_KeypadDockPath);
  f.Read("m_MinusButton", m_MinusButtonPath);
  f.Read("m_PlusButton", m_PlusButtonPath);
  f.Read("m_MarketButton", m_MarketButtonPath);
  f.Read("m_TenPercentButton", m_TenPercentButtonPath);
  f.Read("m_RoundButton", m_RoundButtonPath);
  f.Read("m_CloseButton", m_CloseButtonPath);
  f.Read("m_SliderRow", m_SliderRowPath);
  f.Read("m_QuickButtons", m_QuickButtonsPath);
  f.Read("m_ProfitColor", m_ProfitColor);
  f.Read("m_LossColor", m_LossColor);
  f.Read("m_EvenColor", m_EvenColor);
  f.Read("m_KeypadWindowHeight", m_KeypadWindowHeight);
  f.Read("m_InvalidPriceMessage", m_InvalidPriceMessage);
  f.Read("m_MessageDuration", m_MessageDuration);
}

void SettingPriceCanvas::Awake() {
  tw::UICanvas* canvas = tw::UICanvas::Current();
  // With no canvas m_Menu stays null, and OpenMenu and SetEnable then refuse to do anything.
  if (!canvas) return;
  auto find = [&](const std::string& path) { return path.empty() ? nullptr : canvas->Find(path); };
  m_Menu = find(m_MenuPath);
  m_Window = find(m_WindowPath);
  m_Slider = dynamic_cast<tw::UISlider*>(find(m_SliderPath));
  m_ProductIcon = find(m_ProductIconPath);
  m_ProductName = dynamic_cast<tw::UIText*>(find(m_ProductNamePath));
  m_AvgCostText = dynamic_cast<tw::UIText*>(find(m_AvgCostTextPath));
  m_MarketPriceText = dynamic_cast<tw::UIText*>(find(m_MarketPriceTextPath));
  m_ProfitText = dynamic_cast<tw::UIText*>(find(m_ProfitTextPath));
  m_PriceInput = dynamic_cast<tw::UIInputField*>(find(m_PriceInputPath));
  m_MessageText = dynamic_cast<tw::UIText*>(find(m_MessageTextPath));
  m_KeypadDock = find(m_KeypadDockPath);
  m_SliderRow = find(m_SliderRowPath);
  m_QuickButtons = find(m_QuickButtonsPath);
  // These four are used without further checks once the panel is open. The other parts are
  // optional and tested where they are used.
  if (!m_Menu || !m_Slider || !m_PriceInput || !m_ProfitText) {
    tw::Log::Warning("SettingPriceCanvas: no price panel \"" + m_MenuPath + "\" with its slider, price field and profit text");
    m_Menu = nullptr;
    return;
  }
  // Taken before FollowKeypad can change the height, so there is an authored value to go back to.
  if (m_Window) m_WindowHeight = m_Window->SizeDelta.y;
  m_MenuAlive = tw::UIElement::Ref(m_Menu);

  // The slider's value goes through text so that dragging and typing share one check and one way
  // of recording.
  m_Slider->onValueChanged.Add(this, [this](float value) { SetPrice(Extensions::FormatGeneral(value)); });
  // The panel reads the typed text before the restrictor rewrites it.
  m_PriceInput->EditValidator = [](std::string& text, size_t& caret, char32_t c) {
    return CustomTMProInputValidator::Validate(text, caret, c);
  };
  m_PriceInput->Keypad = tw::UIKeypadLayout::NUMBER;
  if (m_KeypadDock) m_PriceInput->KeypadDock = tw::UIElement::Ref(m_KeypadDock);
  m_PriceInput->onSelect.Add(this, [this] { OnPriceInputSelected(); });
  m_PriceInput->onValueChanged.Add(this, [this](const std::string&) { OnPriceInputChanged(); });
  m_PriceInput->onEndEdit.Add(this, [this](const std::string& text) { OnPriceEditEnded(text); });
  m_Restrictor = std::make_unique<MoneyInputRestrictor>(m_PriceInput);

  // A button the layout lacks is skipped. Those found are kept in m_Buttons so that OnDestroy can
  // unhook them.
  auto bind = [&](const std::string& path, auto&& onClick) {
    if (auto* b = dynamic_cast<tw::UIButton*>(find(path))) {
      b->onClick.Add(this, onClick);
      m_Buttons.push_back(b);
    }
  };
  // The step buttons listen to press and release instead of click, because they repeat for as long
  // as they are held.
  auto bindStep = [&](const std::string& path, bool increment) {
    auto* b = dynamic_cast<tw::UIButton*>(find(path));
    if (!b) return;
    b->onPress.Add(this, [this, increment] { OnSliderButtonPress(increment); });
    b->onRelease.Add(this, [this] { OnSliderButtonRelease(); });
    m_Buttons.push_back(b);
  };
  bindStep(m_MinusButtonPath, false);
  bindStep(m_PlusButtonPath, true);
  bind(m_MarketButtonPath, [this] { SetMarketPrice(); });
  bind(m_TenPercentButtonPath, [this] { AddTenPercent(); });
  bind(m_RoundButtonPath, [this] { SetRoundAmount(); });
  bind(m_CloseButtonPath, [this] { CloseMenu(); });
  if (m_MessageText) m_MessageText->SetText("");
  // m_Enabled already starts false, so only the element has to be hidden; the player's controls
  // are not touched.
  m_Menu->SetActive(false);
}

void SettingPriceCanvas::OnDestroy() {
  m_Restrictor.reset();
  // The layout may have gone first (the scene is going); then there is nothing left to unhook.
  if (!m_MenuAlive.Get()) return;
  // The handlers capture this panel, so any left behind would call into a destroyed object.
  m_Slider->onValueChanged.RemoveAll(this);
  m_PriceInput->onSelect.RemoveAll(this);
  m_PriceInput->onValueChanged.RemoveAll(this);
  m_PriceInput->onEndEdit.RemoveAll(this);
  m_PriceInput->EditValidator = nullptr;
  // All three events are cleared on every button, whichever kind it is: quick buttons use onClick,
  // step buttons onPress and onRelease.
  for (tw::UIButton* b : m_Buttons) {
    b->onClick.RemoveAll(this);
    b->onPress.RemoveAll(this);
    b->onRelease.RemoveAll(this);
  }
}

void SettingPriceCanvas::SetEnable(bool enable) {
  if (!m_Menu) return;
  if (!enable) {
    // No repeat outlives the panel, whichever way it closes.
    StopStepping();
    // Done while m_Enabled is still true: if losing the focus ends an edit, OnPriceEditEnded then
    // still treats the panel as open and deals with the typed price.
    if (tw::UICanvas* canvas = tw::UICanvas::Current(); canvas && m_PriceInput && canvas->Focused() == m_PriceInput)
      canvas->ClearFocus();
    m_CurrentPriceTag.Reset();
    // Cleared after the focus is dropped, so a refusal raised by that last edit does not wait for
    // the next opening.
    m_Message.clear();
    m_MessageTimeLeft = 0;
    if (m_MessageText) m_MessageText->SetText("");
  }
  bool was = m_Enabled;
  m_Enabled = enable;
  m_Menu->SetActive(enable);
  // Needs the new m_Enabled: on closing, this puts back the authored height and the rows the
  // keypad had hidden.
  FollowKeypad();
  // Opening another product while the panel is already open comes through here again; the controls
  // are switched only on a real change.
  if (was == enable) return;
  if (PlayerController* controller = PlayerController::Instance()) controller->EnableController(!enable, true);
}

// Expects a product in the catalogue and a live price manager, both of which OpenMenu has checked.
// It also sets MarketPrice, so it must run before the slider's range is worked out from it.
void SettingPriceCanvas::ShowProduct(int productID) {
  const ProductSO* product = PriceManager::FindProduct(productID);
  PriceManager* prices = PriceManager::Instance();
  if (m_ProductName) m_ProductName->SetText(product->ProductName);
  if (m_ProductIcon) {
    // The product as its label shows it: body, label band and cap in its own colours.
    if (auto* body = m_ProductIcon->Find<tw::UIPanel>("Body")) body->BackgroundColor = product->Look.BodyColor;
    if (auto* band = m_ProductIcon->Find<tw::UIPanel>("Band")) band->BackgroundColor = product->Look.LabelColor;
    if (auto* cap = m_ProductIcon->Find<tw::UIPanel>("Cap")) cap->BackgroundColor = product->Look.CapColor;
    if (auto* initial = m_ProductIcon->Find<tw::UIText>("Initial")) {
      initial->SetText(product->ProductName.empty() ? "" : product->ProductName.substr(0, 1));
      tw::Color c = product->Look.LabelColor;
      float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
      // A light label gets a dark letter and a dark label a light one. White has luminance 1 and
      // takes the dark letter; pure red has 0.2126 and takes the light one.
      initial->TextColor = luminance > 0.6f ? tw::Color{0.17f, 0.20f, 0.25f, 1} : tw::Color{0.95f, 0.91f, 0.85f, 1};
    }
  }
  if (m_AvgCostText) m_AvgCostText->SetText(Extensions::ToMoneyText(prices->AverageCost(productID), m_AvgCostText->FontSize));
  MarketPrice = prices->OptimumPrice(productID);
  if (m_MarketPriceText)
    m_MarketPriceText->SetText("Market Price: " + Extensions::ToMoneyText(MarketPrice, m_MarketPriceText->FontSize));
}

bool SettingPriceCanvas::OpenMenu(int productID, IInteractable* priceTag) {
  PriceManager* prices = PriceManager::Instance();
  if (!m_Menu || !prices) {
    tw::Log::Warning("SettingPriceCanvas: no price panel or price manager to price product " + std::to_string(productID));
    return false;
  }
  if (!PriceManager::FindProduct(productID)) {
    tw::Log::Warning("SettingPriceCanvas: product " + std::to_string(productID) + " is not in the catalogue");
    return false;
  }
  // A repeat from an earlier opening never carries over into this one.
  StopStepping();
  m_CurrentPriceTag = tw::Handle<IInteractable>::InWorld(priceTag);
  // Set before the slider moves, because SetPrice records against this identifier.
  m_CurrentProductID = productID;
  ShowProduct(productID);
  SetEnable(true);
  // The saved price is read before the range can clamp anything.
  float selling = prices->SellingPrice(productID);
  // With a market price of 2.00 the range is 0.10 to 2.60, so a saved price of 3.00 opens at 2.60
  // and is recorded as that.
  SetSliderLimit(0.1f, MarketPrice * 1.3f);
  // The slider records the clamped price when its value moves; when it does not, record it here,
  // so opening always leaves the shown price as the player's.
  int recorded = m_PricesRecorded;
  m_Slider->SetValue(selling);
  if (recorded == m_PricesRecorded) SetPrice(Extensions::FormatGeneral(m_Slider->Value()));
  UpdateProfit(-1);
  return true;
}

// Modes are matched by Type, which PricingInteraction sets in its Awake, and the cast then
// confirms the class. The result is also null when the player has no such mode.
PricingInteraction* SettingPriceCanvas::Mode() {
  if (PlayerInteraction* dispatcher = PlayerInteraction::Instance())
    for (Interaction* mode : dispatcher->Interactions())
      if (mode->Type == InteractactableType::PRICING)
        if (auto* pricing = dynamic_cast<PricingInteraction*>(mode)) return pricing;
  return nullptr;
}

void SettingPriceCanvas::CloseMenu() {
  StopStepping();
  // While the mode is on, the mode does the closing: ClosePricingMenu calls SetEnable(false) on
  // this panel and then ends the mode. Hiding the panel alone would leave the player in PRICING.
  if (PricingInteraction* mode = Mode(); mode && mode->Enable()) {
    mode->ClosePricingMenu();
    return;
  }
  SetEnable(false);
}

void SettingPriceCanvas::SetPrice(const std::string& text) {
  PriceManager* prices = PriceManager::Instance();
  // The identifier is -1 until the first opening, so a slider change before then records nothing.
  if (!prices || m_CurrentProductID < 0) return;
  float price = 0;
  if (!Extensions::TryParseMoney(text, price) || price <= 0) {
    ShowMessage(m_InvalidPriceMessage);
    // Puts the stored price back in the field in place of the refused text.
    UpdateProfit(-1);
    return;
  }
  // Counts accepted prices only. OpenMenu compares it before and after moving the slider to learn
  // whether the handler has already recorded one.
  ++m_PricesRecorded;
  prices->PriceSet(Pricing(m_CurrentProductID, price));
  UpdateProfit(price);
}

void SettingPriceCanvas::UpdateProfit(float newPrice) {
  PriceManager* prices = PriceManager::Instance();
  if (!prices || !m_PriceInput || !m_ProfitText) return;
  float price = newPrice > 0 ? newPrice : prices->SellingPrice(m_CurrentProductID);
  // Only a stored price can be negative here, since newPrice is used only above 0. It is shown as
  // a dash, with no profit worked out.
  if (price < 0) {
    m_PriceInput->SetText("$-", false);
    m_ProfitText->SetText("$-");
    m_ProfitText->TextColor = m_EvenColor;
    return;
  }
  m_PriceInput->SetText(Extensions::ToMoneyText(price, m_PriceInput->FontSize), false);
  float profit = price - prices->AverageCost(m_CurrentProductID);
  // Judged as shown: a profit that reads $0.00 is even.
  double cents = tw::RoundHalfEven(double(profit), 2);
  m_ProfitText->SetText(Extensions::ToMoneyText(profit, m_ProfitText->FontSize));
  // A price of 2.00 on an average cost of 1.996 leaves 0.004, which rounds to 0 and takes the even
  // colour.
  m_ProfitText->TextColor = cents > 0 ? m_ProfitColor : cents < 0 ? m_LossColor : m_EvenColor;
}

void SettingPriceCanvas::SetSliderLimit(float min, float max) {
  if (m_Slider) m_Slider->SetRange(min, max, false);
}

void SettingPriceCanvas::OnSliderButtonPress(bool Increment) {
  if (!m_Enabled || !m_Slider) return;
  // One repeat at a time: a second held button takes over instead of doubling the rate.
  StopStepping();
  // Set after StopStepping, which clears this flag; the other way round the new routine would end
  // at its first test.
  isButtonHeld = true;
  isIncrement = Increment;
  m_Stepping = StartRoutine(SteppingRoutine());
}

// Only lowers the flag; the routine ends by itself when it next tests it.
void SettingPriceCanvas::OnSliderButtonRelease() { isButtonHeld = false; }

// Ends the repeat at once instead of at its next test. It can be called with nothing running, and
// leaves the handle empty.
void SettingPriceCanvas::StopStepping() {
  isButtonHeld = false;
  if (m_Stepping.IsRunning()) StopRoutine(m_Stepping);
  m_Stepping = {};
}

tw::Routine SettingPriceCanvas::SteppingRoutine() {
  while (isButtonHeld && m_Enabled) {
    // The step comes before the wait, so a short press still moves the price once. At the default
    // 0.1 every 0.05 seconds, holding the button changes it by about 2.00 a second, and the
    // slider's handler records each step.
    m_Slider->SetValue(m_Slider->Value() + (isIncrement ? incrementValue : -incrementValue));
    ClampSliderValues();
    // Real time: the panel works the same while the game's clock is slowed or stopped.
    co_await tw::WaitForSecondsRealtime(holdDuration);
  }
}

void SettingPriceCanvas::SetMarketPrice() {
  // The range ends at 1.3 times this value, so the market price fits on the slider whenever it is
  // at least 0.10.
  if (m_Slider) m_Slider->SetValue(MarketPrice);
}

void SettingPriceCanvas::SetRoundAmount() {
  if (!m_Slider) return;
  // Ties to even (the default rounding mode): 12.5 gives 12, 13.5 gives 14.
  float rounded = std::nearbyint(m_Slider->Value());
  // Rounding up may pass the top of the range: with a maximum of 2.60, 2.55 rounds to 3 and is
  // taken down to 2, still a whole amount.
  if (rounded > m_Slider->Max()) rounded -= 1;
  m_Slider->SetValue(rounded);
  // A value such as 0.4 rounds to 0, below the slider's lower end, and finishes at 0.1 instead.
  ClampSliderValues();
}

void SettingPriceCanvas::AddTenPercent() {
  // Repeated clicks compound, because each starts from the slider's current value: 2.00 gives
  // 2.20, then 2.42.
  if (m_Slider) m_Slider->SetValue(CalculatePercentage(m_Slider->Value(), 10));
}

void SettingPriceCanvas::ClampSliderValues() {
  if (m_Slider) m_Slider->SetValue(tw::Clamp(m_Slider->Value(), m_Slider->Min(), m_Slider->Max()));
}

void SettingPriceCanvas::ShowMessage(const std::string& text) {
  m_Message = text;
  // A new message restarts the full time, even if an earlier one was still showing.
  m_MessageTimeLeft = m_MessageDuration;
  if (m_MessageText) m_MessageText->SetText(text);
}

// A new edit starts from an empty field, so the first key types a new price; the price it
// replaces stays in view as the placeholder.
void SettingPriceCanvas::OnPriceInputSelected() {
  if (!m_Enabled) return;
  PriceManager* prices = PriceManager::Instance();
  float price = prices ? prices->SellingPrice(m_CurrentProductID) : 0;
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.2f", tw::RoundHalfEven(double(price), 2));
  m_PriceInput->Placeholder = shown;
  m_PriceInput->SetText("", false);
  // Reset after the field is emptied, so that emptying it cannot count as the player's typing.
  m_EditedSinceSelect = false;
  FollowKeypad();
}

// Typing records nothing yet: on the way to 12.50 the field passes through 1 and 12, and neither
// becomes the price. OnPriceEditEnded decides.
void SettingPriceCanvas::OnPriceInputChanged() { m_EditedSinceSelect = true; }

void SettingPriceCanvas::OnPriceEditEnded(const std::string& typed) {
  // A copy, because SetPrice rewrites the field before this handler is done and the argument may
  // refer to the field's own text.
  std::string text = typed;
  if (m_PriceInput) m_PriceInput->Placeholder.clear();
  if (!m_Enabled) return;
  FollowKeypad();
  bool edited = m_EditedSinceSelect;
  m_EditedSinceSelect = false;
  float price = 0;
  bool valid = Extensions::TryParseMoney(text, price) && price > 0;
  tw::Input* input = tw::Input::Current();
  bool escape = input && input->GetKeyDown(tw::KeyCode::ESCAPE);
  // Leaving the field untouched keeps the price; Escape drops an unfinished price quietly.
  if (!edited || (!valid && escape)) {
    UpdateProfit(-1);
    return;
  }
  // A valid price is recorded even when Escape ended the edit. Invalid text that was not ended by
  // Escape, including an emptied field, is refused in SetPrice with the message.
  SetPrice(text);
  // A typed price beyond the slider's ends stands; the handle only follows.
  if (valid && m_Slider) m_Slider->SetValueWithoutNotify(price);
}

// In the touch layout the keypad docks over the lower part of the panel, which grows to hold it.
void SettingPriceCanvas::FollowKeypad() {
  // Works out the whole layout from the current state each time, so it can be called repeatedly
  // and in any order.
  tw::UICanvas* canvas = tw::UICanvas::Current();
  bool keypad = m_Enabled && canvas && m_PriceInput && canvas->Focused() == m_PriceInput && tw::Input::Current() &&
                tw::Input::Current()->TouchMode();
  if (m_Window) m_Window->SizeDelta.y = keypad ? m_KeypadWindowHeight : m_WindowHeight;
  if (m_SliderRow) m_SliderRow->SetActive(!keypad);
  if (m_QuickButtons) m_QuickButtons->SetActive(!keypad);
}

void SettingPriceCanvas::Update() {
  if (!m_Enabled) return;
  // Checked every frame because touch mode may change while the field keeps the focus.
  FollowKeypad();
  if (m_MessageTimeLeft > 0) {
    // Unscaled time, so a message also runs out while the game's clock is stopped.
    m_MessageTimeLeft -= tw::Time::UnscaledDeltaTime();
    if (m_MessageTimeLeft <= 0) {
      m_Message.clear();
      if (m_MessageText) m_MessageText->SetText("");
    }
  }
}

}  // namespace tillwick
