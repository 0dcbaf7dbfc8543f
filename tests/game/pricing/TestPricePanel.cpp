// Play tests of the price panel in "Main Scene": opening it for Crunch Oats (cost 3.20, optimum
// 30 %), the quick buttons, holding − and +, typing a price with the keyboard and with the
// on-screen keypad, and every way of closing it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Pause.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIKeypad.h"
#include "engine/ui/UISlider.h"
#include "game/player/FirstPersonController.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInteraction.h"
#include "game/pricing/CustomTMProInputValidator.h"
#include "game/pricing/PriceManager.h"
#include "game/pricing/PricingInteraction.h"
#include "game/pricing/SettingPriceCanvas.h"
#include "game/ui/OnboardingManager.h"
#include "tests/game/pricing/PricingSceneFixture.h"

namespace tillwick::testing {

namespace {
constexpr int kOats = 1;
const tw::Color kProfit{0x5F / 255.0f, 0xBF / 255.0f, 0x7A / 255.0f, 1};
const tw::Color kLoss{0xD9 / 255.0f, 0x62 / 255.0f, 0x5B / 255.0f, 1};
const tw::Color kEven{1, 1, 1, 1};
bool Same(const tw::Color& a, const tw::Color& b) {
  return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}
}  // namespace

class PricePanel : public PricingScene {
 protected:
  void TearDown() override {
    if (tw::Input* in = tw::Input::Current()) in->SetTouchMode(false);
    PricingScene::TearDown();
  }

  void Open(int id = kOats) {
    tw::CommandResult r = Command("price.panel " + std::to_string(id));
    ASSERT_TRUE(r.Ok) << (r.Lines.empty() ? "" : r.Lines[0]);
    ASSERT_TRUE(Panel()->Enable());
  }
  SettingPriceCanvas* Panel() const { return SettingPriceCanvas::Instance(); }
  PricingInteraction* Mode() const { return SettingPriceCanvas::Mode(); }
  tw::Input* In() const { return tw::Input::Current(); }
  PriceManager& Prices() const { return *PriceManager::Instance(); }
  float PlayerPrice(int id = kOats) const {
    Pricing* p = Prices().GetPriceSetByPlayer(id);
    return p ? p->Price : -1;
  }
  nlohmann::ordered_json PanelState() { return State("price_panel"); }
  std::string Field() { return PanelState()["field"]; }
  std::string Profit() { return PanelState()["profit"]; }
  bool Frozen() const {
    auto* fpc = PlayerController::Instance()->GetGameObject()->GetComponent<FirstPersonController>();
    return !fpc->MovementInteraction && !fpc->CameraInteraction;
  }

  void Tap(tw::KeyCode key) {
    In()->QueueKey(key, true);
    Step();
    In()->QueueKey(key, false);
    Step();
  }
  void Click(const std::string& path) {
    ASSERT_TRUE(tw::UICanvas::Current()->Click(UI(path))) << path;
    Step(2);
  }
  void Click(tw::UIElement* e) {
    ASSERT_TRUE(tw::UICanvas::Current()->Click(e));
    Step(2);
  }
  // A finger or the mouse held down on an element until Release.
  void Press(const std::string& path) {
    tw::UICanvas::Current()->Layout();
    tw::Vec2 c = UI(path)->Center();
    In()->QueuePointer(tw::PointerEventKind::MOVE, c.x, c.y);
    In()->QueuePointer(tw::PointerEventKind::DOWN, c.x, c.y);
    Step();
  }
  void Release() {
    tw::Vec2 p = In()->PointerPosition();
    In()->QueuePointer(tw::PointerEventKind::UP, p.x, p.y);
    Step();
  }
  void Type(const std::string& text) {
    In()->QueueText(text);
    Step();
  }

  static constexpr const char* kPlus = "PricePanel/Menu/Window/SliderRow/Plus";
  static constexpr const char* kMinus = "PricePanel/Menu/Window/SliderRow/Minus";
  static constexpr const char* kField = "PricePanel/Menu/Window/PriceInput";
};

TEST_F(PricePanel, OpensForCrunchOatsAndEscapeGivesControlBack) {
  LoadNewGame();
  EXPECT_FALSE(PanelState()["open"]);
  Open();
  EXPECT_EQ(Text("PricePanel/Menu/Window/ProductName")->PlainText(), "Crunch Oats");
  EXPECT_EQ(Text("PricePanel/Menu/Window/MarketPrice")->PlainText(), "Market Price: $4.16");
  EXPECT_EQ(Text("PricePanel/Menu/Window/AvgCost")->PlainText(), "$3.20");
  auto s = PanelState();
  EXPECT_EQ(s["product"], kOats);
  EXPECT_DOUBLE_EQ(s["slider"]["min"], 0.1);
  EXPECT_DOUBLE_EQ(s["slider"]["max"], 5.408);
  EXPECT_DOUBLE_EQ(s["slider"]["value"], 3.2);
  EXPECT_FLOAT_EQ(PlayerPrice(), 3.2f);  // opening records the price shown
  EXPECT_EQ(s["field"], "$3.20");
  EXPECT_EQ(s["profit"], "$0.00");
  EXPECT_TRUE(Same(Panel()->ProfitText()->TextColor, kEven));
  EXPECT_TRUE(Mode()->Enable());
  EXPECT_TRUE(PlayerInteraction::Instance()->InInteraction());
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(In()->CursorLocked());

  // Walking and looking do nothing while it is open.
  tw::Transform& body = PlayerController::Instance()->GetTransform();
  tw::Vec3 at = body.Position();
  tw::Quat facing = body.Rotation();
  In()->QueueAxis("Vertical", 1);
  In()->QueueAxis("Mouse X", 50);
  Seconds(0.5f);
  In()->QueueAxis("Vertical", 0);
  In()->QueueAxis("Mouse X", 0);
  Step();
  EXPECT_LT(tw::Distance(body.Position(), at), 0.01f);
  EXPECT_LT(tw::Angle(body.Rotation(), facing), 0.01f);

  Tap(tw::KeyCode::ESCAPE);
  EXPECT_FALSE(Panel()->Enable());
  EXPECT_FALSE(UI("PricePanel/Menu")->ActiveSelf());
  EXPECT_FALSE(Mode()->Enable());
  EXPECT_FALSE(PlayerInteraction::Instance()->InInteraction());
  EXPECT_FALSE(Frozen());
  EXPECT_TRUE(In()->CursorLocked());
  EXPECT_FALSE(tw::Pause::Paused());  // the Escape was the panel's, not the pause menu's
  EXPECT_FLOAT_EQ(PlayerPrice(), 3.2f);
}

TEST_F(PricePanel, QuickButtonsAndTheCloseButton) {
  LoadNewGame();
  Open();
  Click("PricePanel/Menu/Window/QuickButtons/Market");
  EXPECT_FLOAT_EQ(PlayerPrice(), 4.16f);
  EXPECT_EQ(Profit(), "$0.96");
  EXPECT_TRUE(Same(Panel()->ProfitText()->TextColor, kProfit));

  Click("PricePanel/Menu/Window/QuickButtons/TenPercent");
  EXPECT_FLOAT_EQ(PlayerPrice(), 4.576f);  // not rounded to cents
  EXPECT_EQ(Field(), "$4.58");
  EXPECT_EQ(Profit(), "$1.38");

  Click("PricePanel/Menu/Window/QuickButtons/Round");
  EXPECT_FLOAT_EQ(PlayerPrice(), 5.0f);

  Click("PricePanel/Menu/Window/Close");
  EXPECT_FALSE(Panel()->Enable());
  EXPECT_FALSE(Mode()->Enable());
  EXPECT_FALSE(Frozen());
  EXPECT_FLOAT_EQ(PlayerPrice(), 5.0f);
}

TEST_F(PricePanel, RoundingTiesToEvenAndStaysUnderTheMaximum) {
  LoadNewGame();
  Open();
  struct Case {
    float Max, Value, Expected;
  };
  for (Case c : {Case{20, 12.5f, 12}, Case{20, 13.5f, 14}, Case{15.6f, 15.5f, 15}, Case{20, 7.49f, 7}}) {
    Panel()->SetSliderLimit(0.1f, c.Max);
    Panel()->Slider()->SetValueWithoutNotify(c.Value);
    Panel()->SetRoundAmount();
    EXPECT_FLOAT_EQ(Panel()->Slider()->Value(), c.Expected) << c.Value << " under " << c.Max;
    EXPECT_FLOAT_EQ(PlayerPrice(), c.Expected) << c.Value << " under " << c.Max;
  }
}

TEST_F(PricePanel, ASavedPriceAboveTheRangeIsRecordedAsItsMaximum) {
  LoadFrom({{"Price", {{"PricesSetByPlayer", {{{"ProductID", kOats}, {"Price", 9.99}}}}}}});
  Open();
  EXPECT_NEAR(PlayerPrice(), 5.408f, 1e-5f);
  EXPECT_NEAR(double(PanelState()["slider"]["value"]), 5.408, 1e-4);
}

TEST_F(PricePanel, HoldingPlusRepeatsUntilReleasedAndNeverPassesTheMaximum) {
  LoadNewGame();
  Open();
  Press(kPlus);
  Panel()->OnSliderButtonPress(true);  // a second finger on + takes over; it does not double the rate
  Seconds(1);
  Release();
  Step(3);  // the repeat ends at its next step
  EXPECT_FALSE(Panel()->Stepping());
  float after = PlayerPrice();
  EXPECT_GT(after, 3.2f);
  EXPECT_LE(after, 5.2f + 1e-4f);  // one step of 0.1 per 0.05 s at the most
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(PlayerPrice(), after);

  Press(kPlus);
  Seconds(3);
  EXPECT_NEAR(PlayerPrice(), 5.408f, 1e-5f);
  Release();
  // Minus repeats downwards the same way.
  Press(kMinus);
  Seconds(0.5f);
  Release();
  EXPECT_LT(PlayerPrice(), 5.3f);
}

TEST_F(PricePanel, EscapeWhileHoldingStopsTheRepeatForGood) {
  LoadNewGame();
  Open();
  Press(kPlus);
  Seconds(0.3f);
  Tap(tw::KeyCode::ESCAPE);  // the finger is still down
  EXPECT_FALSE(Panel()->Enable());
  EXPECT_FALSE(Panel()->Stepping());
  float closedAt = PlayerPrice();
  Seconds(2);
  EXPECT_FLOAT_EQ(PlayerPrice(), closedAt);
  EXPECT_EQ(Prices().PricesSetByPlayer().size(), 1u);
  Release();

  Open();
  EXPECT_FALSE(Panel()->Stepping());
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(PlayerPrice(), closedAt);
}

TEST_F(PricePanel, TypingAPriceWithTheKeyboard) {
  LoadNewGame();
  Open();
  Click(kField);
  ASSERT_TRUE(Panel()->PriceInput()->IsFocused());
  EXPECT_EQ(Field(), "");  // a new edit starts empty, the old price as the placeholder
  EXPECT_EQ(Panel()->PriceInput()->Placeholder, "3.20");
  Type("2,5e");  // the letter is refused
  Tap(tw::KeyCode::E);  // and no game key acts while typing
  EXPECT_TRUE(Panel()->Enable());
  Tap(tw::KeyCode::RETURN);
  EXPECT_FALSE(Panel()->PriceInput()->IsFocused());
  EXPECT_FLOAT_EQ(PlayerPrice(), 2.5f);
  EXPECT_EQ(Field(), "$2.50");
  EXPECT_EQ(Profit(), "-$0.70");
  EXPECT_TRUE(Same(Panel()->ProfitText()->TextColor, kLoss));
  EXPECT_FLOAT_EQ(Panel()->Slider()->Value(), 2.5f);

  // An emptied field is refused with a message; the price and the field stay.
  Click(kField);
  Type("7");
  Tap(tw::KeyCode::BACKSPACE);
  Tap(tw::KeyCode::RETURN);
  EXPECT_FLOAT_EQ(PlayerPrice(), 2.5f);
  EXPECT_EQ(Field(), "$2.50");
  EXPECT_EQ(PanelState()["message"], "Type a price above $0.00, such as 2.50");
  EXPECT_EQ(Text("PricePanel/Menu/Window/Message")->PlainText(), "Type a price above $0.00, such as 2.50");
  Seconds(3.2f);
  EXPECT_EQ(PanelState()["message"], "");

  // Clicking into the field and out again keeps the price, without a message.
  Click(kField);
  Click("PricePanel/Menu/Dimmer");
  EXPECT_FALSE(Panel()->PriceInput()->IsFocused());
  EXPECT_EQ(Field(), "$2.50");
  EXPECT_EQ(PanelState()["message"], "");

  // A typed price above the slider's maximum stands; the handle goes to the end.
  Click(kField);
  Type("12");
  // Escape ends the edit (a valid price counts) and leaves the panel open; the next one closes it.
  Tap(tw::KeyCode::ESCAPE);
  EXPECT_TRUE(Panel()->Enable());
  EXPECT_FLOAT_EQ(PlayerPrice(), 12.0f);
  EXPECT_EQ(Field(), "$12.00");
  EXPECT_FLOAT_EQ(Panel()->Slider()->Value(), Panel()->Slider()->Max());
  Tap(tw::KeyCode::ESCAPE);
  EXPECT_FALSE(Panel()->Enable());
  EXPECT_FLOAT_EQ(PlayerPrice(), 12.0f);
}

TEST_F(PricePanel, TheFieldTakesAPriceOfAtMostFourWholeDigitsAndTwoDecimals) {
  struct Case {
    std::string Text;
    size_t Caret;
    char32_t Typed;
    std::string Result;  // empty: refused
    size_t CaretAfter;
  };
  const std::string money = "$2.<size=35.2>50";  // what the field shows for 2.50
  std::vector<Case> cases = {
      {"", 0, U'7', "7", 1},
      {"", 0, U',', ".", 1},            // a comma is a point
      {"1234", 4, U'5', "", 0},         // a fifth whole digit
      {"2.5", 3, U'.', "", 0},          // a second point
      {"2,5", 3, U'.', "", 0},
      {"2.50", 4, U'1', "", 0},         // a third decimal
      {"2", 1, U'a', "", 0},            // a letter
      {"2", 1, U'-', "", 0},
      {money, 0, U'1', "12.50", 1},     // the caret at 0 stays inside the text
      {money, money.size(), U'9', "", 0},  // 2.509
      {money, 8, U'1', "2.150", 0},     // caret inside the size tag: moves to where the tag was
      {money, 2, U'3', "23.50", 2},
      {"12.5", 2, U'7', "127.5", 3},
  };
  // Rows with an empty result are refused; "2.150" has three decimals and is refused too.
  for (const Case& c : cases) {
    std::string text = c.Text;
    size_t caret = c.Caret;
    char32_t got = CustomTMProInputValidator::Validate(text, caret, c.Typed);
    bool accepted = !c.Result.empty() && c.Result != "2.150";
    if (!accepted) {
      EXPECT_EQ(got, 0u) << c.Text << " + " << char(c.Typed);
      EXPECT_EQ(text, c.Text);
      continue;
    }
    EXPECT_NE(got, 0u) << c.Text << " + " << char(c.Typed);
    EXPECT_EQ(text, c.Result) << c.Text << " + " << char(c.Typed);
    EXPECT_EQ(caret, c.CaretAfter) << c.Text << " + " << char(c.Typed);
    EXPECT_LE(caret, text.size());
  }
  // Inside the tag with room for the digit: the caret lands where the tag began.
  std::string text = "$2.<size=35.2>5";
  size_t caret = 8;
  EXPECT_EQ(CustomTMProInputValidator::Validate(text, caret, U'1'), U'1');
  EXPECT_EQ(text, "2.15");
  EXPECT_EQ(caret, 3u);
}

TEST_F(PricePanel, TypingAtTheStartOfTheShownPriceDoesNotCrash) {
  LoadNewGame();
  Open();
  Click("PricePanel/Menu/Window/QuickButtons/Market");
  tw::UIInputField* field = Panel()->PriceInput();
  // The money text as shown, "$4.16" with smaller cents, typed into at its very start.
  field->SetCaretPosition(0);
  ASSERT_EQ(field->CaretPosition(), 0u);
  EXPECT_TRUE(field->TypeCharacter(U'1'));
  EXPECT_EQ(field->Text(), "14.16");
  EXPECT_EQ(field->CaretPosition(), 1u);
}

TEST_F(PricePanel, TouchKeypadTypesAndStepButtonsRepeatUnderAFinger) {
  LoadNewGame();
  In()->SetTouchMode(true);
  Step();
  Open();
  // Every button of the panel is a fingertip.
  tw::UICanvas::Current()->Layout();
  for (const char* b : {kPlus, kMinus, "PricePanel/Menu/Window/QuickButtons/Market", "PricePanel/Menu/Window/QuickButtons/TenPercent",
                        "PricePanel/Menu/Window/QuickButtons/Round", "PricePanel/Menu/Window/Close"}) {
    EXPECT_GE(UI(b)->CanvasRect().h, 96.0f) << b;
    EXPECT_GE(UI(b)->CanvasRect().w, 96.0f) << b;
  }
  Click(kField);
  tw::UICanvas* canvas = tw::UICanvas::Current();
  ASSERT_TRUE(canvas->KeypadOpen());
  tw::UIKeypad& keypad = canvas->Keypad();
  EXPECT_EQ(keypad.Layout(), tw::UIKeypadLayout::NUMBER);
  canvas->Layout();
  // Docked inside the panel, keys still at least 96 px.
  tw::Rect window = UI("PricePanel/Menu/Window")->CanvasRect(), board = keypad.Board()->CanvasRect();
  EXPECT_GE(board.x, window.x);
  EXPECT_LE(board.x + board.w, window.x + window.w + 0.5f);
  EXPECT_GE(board.y, window.y);
  EXPECT_LE(board.y + board.h, window.y + window.h + 0.5f);
  EXPECT_GE(keypad.Key("5")->CanvasRect().h, 96.0f);
  EXPECT_GT(board.y, UI("PricePanel/Menu/Window/Message")->CanvasRect().y);  // the message stays in view

  for (const char* key : {"2", ".", "5"}) Click(keypad.Key(key));
  EXPECT_EQ(Panel()->PriceInput()->Text(), "2.5");
  Click(keypad.Key("Done"));
  EXPECT_FALSE(canvas->KeypadOpen());
  EXPECT_FLOAT_EQ(PlayerPrice(), 2.5f);
  EXPECT_EQ(Field(), "$2.50");
  EXPECT_TRUE(UI("PricePanel/Menu/Window/SliderRow")->ActiveSelf());

  Press(kPlus);
  Seconds(0.5f);
  Release();
  float raised = PlayerPrice();
  EXPECT_GT(raised, 2.75f);
  Press(kMinus);
  Seconds(0.5f);
  Release();
  EXPECT_LT(PlayerPrice(), raised - 0.25f);
}

TEST_F(PricePanel, OpeningAdvancesTheTutorialFromItsPricingStep) {
  LoadFrom({{"Onboarding", {{"Step", OnboardingManager::SetPrice}}}});
  OnboardingManager::Instance()->SkipOnboarding = false;
  Open();
  EXPECT_EQ(OnboardingManager::Instance()->Step(), OnboardingManager::OpenStore);
}

TEST_F(PricePanel, AnUnknownProductDoesNotOpenThePanel) {
  LoadNewGame();
  tw::CommandResult r = Command("price.panel 999");
  EXPECT_FALSE(r.Ok);
  m_Log.Expect("product 999 is not in the catalogue");
  EXPECT_FALSE(Panel()->OpenMenu(999));
  EXPECT_FALSE(Panel()->Enable());
  EXPECT_FALSE(Mode()->Enable());
  EXPECT_FALSE(Frozen());
}

}  // namespace tillwick::testing
