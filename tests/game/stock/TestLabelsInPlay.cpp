// The player at a stocked shelf: the crosshair on a slot's label names its use, E on a label of a
// slot with units only warns, and E on an emptied slot's label takes the label away. E on the
// price tag beside it opens the price panel for the slot's product.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/graphics/Renderables.h"
#include "game/player/FirstPersonController.h"
#include "game/player/InputActions.h"
#include "game/player/InteractionHintsManager.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/WarningSystem.h"
#include "game/pricing/SettingPriceCanvas.h"
#include "engine/runtime/Pause.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/Label.h"
#include "game/stock/PriceTag.h"
#include "game/stock/Product.h"
#include "game/stock/ProductPool.h"
#include "tests/game/stock/StockSceneFixture.h"

namespace tillwick::testing {
namespace {

using Json = nlohmann::json;

// Call LoadShelf() first, because it sets m_Slot; then LookAt() puts the crosshair on a part of
// that slot and PressE() uses whatever is aimed at.
class LabelsInPlay : public StockScene {
 protected:
  // A Tall Shelf facing -z at (-2, 0, 6) with 3 units on its first slot.
  void LoadShelf() {
    Json slots = Json::array();
    for (int i = 0; i < 8; ++i)
      slots.push_back({{"Products", i == 0 ? Json{{"1", 3}} : Json::object()}, {"ProductPrice", Json::object()}});
    Json record = {{"Transform",
                    {{"Position", {{"x", -2}, {"y", 0}, {"z", 6}}}, {"Rotation", {{"x", 0}, {"y", 1}, {"z", 0}, {"w", 0}}}}},
                   {"DisplaySlots", slots},
                   {"FurnitureID", 1}};
    LoadFrom({{"Progression", {{"DisplayDatas", Json::array({record})}}}});
    m_Slot = DisplayManager::Instance()->Displays().at(0)->Slots().at(0);
  }
  // Stands 1.3 m in front of a point of the shelf's front and looks straight at it.
  void LookAt(tw::Vec3 target) {
    tw::GameObject* player = m_Engine.GetScene().Find("Player");
    // The shelf faces -z, so the player stands 1.3 m on that side of the target and faces +z
    // toward it.
    player->GetTransform().SetPositionAndRotation({target.x, 0, target.z - 1.3f}, tw::Quat::Euler(0, 0, 0));
    Step(2);
    auto* fpc = player->GetComponent<FirstPersonController>();
    tw::Transform& eye = tw::Camera::Main(m_Engine.GetScene())->GetTransform();
    // Positive pitch looks down: an eye 0.75 m above the target and 1.3 m away needs about 30
    // degrees.
    float pitch = std::atan2(eye.Position().y - target.y, target.z - eye.Position().z) * tw::kRad2Deg;
    InputActions* actions = InputActions::Instance();
    float perPixel = InputActions::kDegreesPerPixel * (actions ? actions->LookSensitivity : 1.0f);
    if (actions && actions->InvertYAxis) perPixel = -perPixel;
    // Mouse movement is relative, so only the missing angle is queued. Wanting 30 degrees from a
    // current 10 at 0.1 degrees per pixel gives a delta of -200 pixels. With an inverted axis
    // perPixel is negative, which flips the delta and leaves the view turning the same way.
    tw::Input::Current()->QueueMouseDelta(0, -(pitch - fpc->Pitch()) / perPixel);
    Step(3);
  }
  void PressE() {
    // Press and release each get their own step, so the key is up again when PressE() returns and
    // a second call counts as a new press.
    tw::Input::Current()->QueueKey(tw::KeyCode::E, true);
    Step();
    tw::Input::Current()->QueueKey(tw::KeyCode::E, false);
    Step();
  }
  IInteractable* Aimed() const { return PlayerInteraction::Instance()->CurrentInteractable(); }

  DisplaySlot* m_Slot = nullptr;
};

TEST_F(LabelsInPlay, ALabelClearsOnlyWhenItsSlotIsEmpty) {
  LoadShelf();
  LookAt(m_Slot->m_Label->GetTransform().Position());
  // Both pointers are compared as the interface type. A miss stops the test here, before E could
  // act on something else.
  ASSERT_EQ(Aimed(), static_cast<IInteractable*>(m_Slot->m_Label));
  InteractionHintsManager* hints = InteractionHintsManager::Instance();
  ASSERT_NE(hints, nullptr);
  bool named = false;
  // The order and number of hints do not matter; one match keeps named true through the rest of
  // the loop.
  for (const std::string& name : hints->HintNames()) named |= hints->HintText(name) == "Clear Label";
  EXPECT_TRUE(named);

  PressE();
  EXPECT_EQ(WarningSystem::Instance()->LastInteractionWarningText(), "<sprite=0> DISPLAY HAS PRODUCT");
  EXPECT_TRUE(m_Slot->m_Label->IsShown());
  EXPECT_EQ(m_Slot->ProductCount(), 3);
  EXPECT_EQ(DisplayManager::Instance()->GetDisplayedProductCount(1), 3);

  while (Product* unit = m_Slot->TakeProductFromDisplay()) ProductPool::Return(unit);
  // The player has not moved, so the crosshair is still on the label and the same key now clears
  // it, since the units are gone.
  PressE();
  EXPECT_FALSE(m_Slot->m_Label->IsShown());
  EXPECT_FALSE(m_Slot->Data()->HasLabel());
  EXPECT_FALSE(DisplayManager::Instance()->HasAnythingDisplayed());
  // Still one warning in all, so the second press raised none.
  EXPECT_EQ(WarningSystem::Instance()->InteractionWarningsShown(), 1);
}

TEST_F(LabelsInPlay, ATagOpensThePricePanelForItsProductAndEscapeClosesIt) {
  LoadShelf();
  ASSERT_TRUE(m_Slot->m_PriceTag->IsShown());
  LookAt(m_Slot->m_PriceTag->GetTransform().Position());
  ASSERT_EQ(Aimed(), static_cast<IInteractable*>(m_Slot->m_PriceTag));
  InteractionHintsManager* hints = InteractionHintsManager::Instance();
  bool named = false;
  for (const std::string& name : hints->HintNames()) named |= hints->HintText(name) == "Set Price";
  EXPECT_TRUE(named);

  PressE();
  SettingPriceCanvas* panel = SettingPriceCanvas::Instance();
  ASSERT_NE(panel, nullptr);
  // Enable() is used as a question here: it tells whether the panel is open.
  EXPECT_TRUE(panel->Enable());
  EXPECT_EQ(panel->CurrentProductID(), 1);
  EXPECT_TRUE(PlayerInteraction::Instance()->InInteraction());

  tw::Input::Current()->QueueKey(tw::KeyCode::ESCAPE, true);
  Step();
  tw::Input::Current()->QueueKey(tw::KeyCode::ESCAPE, false);
  Step();
  EXPECT_FALSE(panel->Enable());
  EXPECT_FALSE(PlayerInteraction::Instance()->InInteraction());
  // The one Escape closes the panel and must not pause the game as well.
  EXPECT_FALSE(tw::Pause::Paused());
}

TEST_F(LabelsInPlay, ATagOfASlotWithoutAProductRefuses) {
  LoadShelf();
  DisplaySlot* empty = DisplayManager::Instance()->Displays().at(0)->Slots().at(1);
  m_Log.Expect("holds no product");
  // Called directly, without aiming, since the tag of an empty slot is not shown.
  EXPECT_FALSE(empty->m_PriceTag->InstantInteract());
  EXPECT_FALSE(SettingPriceCanvas::Instance()->Enable());
}

}  // namespace
}  // namespace tillwick::testing
