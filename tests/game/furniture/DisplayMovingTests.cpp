// Displays moved like furniture in "Main Scene": holding E on a shelf picks it up into the placer,
// E on free floor puts it down with its record, U packs an empty one into its box (a stocked one
// only warns), and a display bought on the computer opens out of its box into the placer.
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshObstacle.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/furniture/FurnitureBox.h"
#include "engine/console/CommandRegistry.h"
#include "game/player/Highlightable.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/player/WarningSystem.h"
#include "game/pricing/PriceManager.h"
#include "game/stock/BoxGenerator.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/Product.h"
#include "game/stock/ProductPool.h"
#include "tests/game/furniture/FurnitureFixture.h"

namespace tillwick::test {
namespace {

using tw::KeyCode;

// Drives shelves and a fridge through the player's own input and compares three things after each
// stage: the live display, its entry in the save's display list, and the furniture box list.
// Helpers find a shelf, fill a slot and get the shelf into the placer; from there a test puts it
// down with E or packs it with U. Put-down and packing go through the placer, so PickUp must have
// succeeded first. The records are read straight from the save's progression, so they show what a
// save would write.
class DisplayMovingTest : public FurnitureSceneTest {
 protected:
  DisplayManager* Displays() const { return DisplayManager::Instance(); }
  std::vector<std::shared_ptr<DisplayData>>& DisplayRecords() { return SaveManager::Instance()->Progression.DisplayDatas; }
  std::vector<std::shared_ptr<FurnitureBoxData>>& BoxRecords() { return SaveManager::Instance()->Progression.FurnitureBoxDatas; }
  // The new game's middle Tall Shelf, at (-2, 0, 6) facing -z.
  Display* MiddleShelf() const {
    // Matches on x alone, within 1 cm of -2. Once the shelf has been moved this no longer finds
    // it, so the tests fetch the pointer first and keep it.
    for (Display* d : Displays()->Displays())
      if (std::fabs(d->GetTransform().Position().x + 2) < 0.01f) return d;
    return nullptr;
  }
  // Units put on the slot as a box would put them.
  static void Stock(DisplaySlot* slot, int productID, int count) {
    const ProductSO* product = PriceManager::FindProduct(productID);
    ASSERT_NE(product, nullptr);
    // The inventory is told once per unit, right after the slot gets it, so both counts stay in
    // step.
    for (int i = 0; i < count; ++i) {
      slot->AddProduct(productID, ProductPool::Get(*product, &slot->GetTransform()));
      InventoryManager::Instance()->AddProductToDisplay(ItemQuantity(productID, 0));
    }
  }
  bool ObstacleOn(Display* d) const { return d->GetGameObject()->GetComponent<tw::NavMeshObstacle>()->Enabled(); }
  // Stands 1.5 m in front of the shelf, looks at its middle 1 m up and holds E: the placer has it.
  void PickUp(Display* d) {
    tw::Vec3 at = d->GetTransform().Position();
    // The eye is 1.62 m up and the target 1 m up at 1.5 m distance, so the pitch is atan(0.62 /
    // 1.5), about 22 degrees down.
    Stand(at.x, at.z - 1.5f, 0, std::atan2(1.62f - 1.0f, 1.5f) * tw::kRad2Deg);
    ASSERT_EQ(dispatcher->CurrentInteractable(), static_cast<IInteractable*>(d));
    // The shelf under the crosshair is outlined, as everything the player can use is.
    auto* outline = d->GetGameObject()->GetComponent<Highlightable>();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->Highlighted);
    input->QueueKey(KeyCode::E, true);
    // The key stays down 0.2 s past the dispatcher's hold time; a mere tap would not start the
    // move.
    Seconds(dispatcher->m_HoldingInteractionTime + 0.2f);
    input->QueueKey(KeyCode::E, false);
    Step(2);
    ASSERT_TRUE(placer->PlacingMode());
  }
};

TEST_F(DisplayMovingTest, HoldingEMovesAShelfAndEOnFreeFloorPutsItDownWithItsRecordAndSlots) {
  Display* shelf = MiddleShelf();
  ASSERT_NE(shelf, nullptr);
  Stock(shelf->Slots().at(0), 1, 3);
  // Three units on one slot give one entry: the list holds slots, not units.
  ASSERT_EQ(Displays()->GetDisplaySlots(1, true).size(), 1u);
  int moved = 0;
  // Counts only events for this shelf. The handler refers to locals of the test, so it has to be
  // removed before they go out of scope.
  dispatcher->onDisplayMoved.Add(this, [&](Display* d) { moved += d == shelf; });

  PickUp(shelf);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(placer->CurrentPlacingMode()->Furniture(), shelf->GetGameObject());
  EXPECT_TRUE(Displays()->GetDisplaySlots(1, false).empty()) << "a carried shelf sells nothing";
  EXPECT_FALSE(ObstacleOn(shelf));

  AimAtFloor(2, 10, 0);
  Tap(KeyCode::E);
  // Removed ahead of the next ASSERT, which may leave the test early.
  dispatcher->onDisplayMoved.RemoveAll(this);
  ASSERT_FALSE(placer->PlacingMode());
  EXPECT_FALSE(dispatcher->InInteraction());
  tw::Vec3 put = shelf->GetTransform().Position();
  // Aiming may land up to 0.6 m off, but the record has to agree with wherever the shelf really
  // ended up, to a tenth of a millimetre.
  EXPECT_LT(tw::Distance(put, {2, 0, 10}), 0.6f);
  EXPECT_LT(tw::Distance(shelf->Data()->Transform.Position, put), 1e-4f);
  EXPECT_EQ(Displays()->GetDisplaySlots(1, true).size(), 1u);
  EXPECT_TRUE(ObstacleOn(shelf));
  // Moving adds no entry: the new game's three displays are still three.
  EXPECT_EQ(DisplayRecords().size(), 3u);

  SaveManager::Instance()->Save();
  Reload();
  ASSERT_EQ(DisplayRecords().size(), 3u);
  bool found = false;
  // The reload builds the scene anew, so the old shelf pointer is not used again; the shelf is
  // looked up by the position copied before.
  for (Display* d : Displays()->Displays())
    if (tw::Distance(d->GetTransform().Position(), put) < 0.01f) found = d->Slots().at(0)->ProductCount() == 3;
  EXPECT_TRUE(found) << "the shelf stands where it was put, stocked";
}

TEST_F(DisplayMovingTest, UPacksAnEmptyShelfIntoItsBoxButAStockedOneOnlyWarns) {
  Display* shelf = MiddleShelf();
  ASSERT_NE(shelf, nullptr);
  // A single unit on one slot is enough to block packing.
  Stock(shelf->Slots().at(3), 1, 1);
  PickUp(shelf);
  Tap(KeyCode::U);
  EXPECT_EQ(WarningSystem::Instance()->LastInteractionWarningText(), "<sprite=0> DISPLAY HAS PRODUCT");
  EXPECT_TRUE(placer->PlacingMode()) << "still being placed";
  EXPECT_EQ(DisplayRecords().size(), 3u);
  EXPECT_TRUE(BoxRecords().empty());
  // The refused shelf is still in the placer, so it is put down before being emptied and picked up
  // again.
  AimAtFloor(2, 10, 0);
  Tap(KeyCode::E);
  ASSERT_FALSE(placer->PlacingMode());

  // Emptied, it packs.
  while (Product* unit = shelf->Slots().at(3)->TakeProductFromDisplay()) ProductPool::Return(unit);
  PickUp(shelf);
  // Holding the record keeps it alive after the shelf is gone, so the check below can tell that
  // this very entry left the list, not just that one did.
  std::shared_ptr<DisplayData> record = shelf->Data();
  // A handle can be asked after the object's end, where a raw pointer could not. Destroyed and
  // merely inactive both pass.
  tw::Handle<tw::GameObject> packed(shelf->GetGameObject());
  Tap(KeyCode::U);
  Seconds(0.5f);
  EXPECT_FALSE(packed.Get() && packed.Get()->ActiveInHierarchy()) << "shrunk away";
  EXPECT_EQ(DisplayRecords().size(), 2u);
  for (const auto& r : DisplayRecords()) EXPECT_NE(r, record);
  EXPECT_EQ(Displays()->Displays().size(), 2u);
  ASSERT_EQ(BoxRecords().size(), 1u);
  EXPECT_EQ(BoxRecords()[0]->FurnitureID, 1);
  EXPECT_TRUE(PlayerObjectHolder::Instance()->Carrying());
}

TEST_F(DisplayMovingTest, ABoughtDairyFridgeOpensIntoThePlacerAndIsRecordedOncePlaced) {
  auto buy = [](int id) { return tw::CommandRegistry::Get().Execute("furniture.buy " + std::to_string(id)).Ok; };
  MoneyManager::Instance()->SetMoney(1000);
  float upgrades = DailyStatisticsManager::Instance()->DailyStatisticsData().UpgradeCosts;
  int purchased = 0;
  Displays()->onPurchasedDisplay.Add(this, [&] { ++purchased; });
  ASSERT_TRUE(buy(3));
  // 1000 - 420 for the fridge - 10 shipping leaves 570.
  EXPECT_FLOAT_EQ(MoneyManager::Instance()->Money(), 1000 - 420 - 10);  // with the shipping of one item
  // Costs are kept as negative amounts, so the line falls by 420; the shipping is not part of it.
  EXPECT_FLOAT_EQ(DailyStatisticsManager::Instance()->DailyStatisticsData().UpgradeCosts, upgrades - 420);
  EXPECT_EQ(purchased, 1);
  ASSERT_EQ(BoxRecords().size(), 1u);
  EXPECT_EQ(BoxRecords()[0]->FurnitureID, 3);
  // A plain piece raises nothing.
  buy(9);
  Displays()->onPurchasedDisplay.RemoveAll(this);
  EXPECT_EQ(purchased, 1);

  // Carry a fridge box and open it.
  Stand(2, 9, 0, 0);
  // A second fridge box, separate from the bought one, is set 1.2 m ahead of the player at z = 9
  // so that it can be reached without walking.
  FurnitureBox* box = BoxGenerator::Instance()->SpawnBox(IDManager::Instance()->FurnitureSO(3), {2, 0, 10.2f}, tw::Quat::Identity());
  ASSERT_NE(box, nullptr);
  box->Setup(3, true);
  Step(10);
  // Looking down atan(1.5 / 1.2), about 51 degrees, meets the box 0.12 m above the floor, since
  // the eye is at 1.62 m.
  Stand(2, 9, 0, std::atan2(1.5f, 1.2f) * tw::kRad2Deg);
  ASSERT_EQ(dispatcher->CurrentInteractable(), static_cast<IInteractable*>(box));
  Tap(KeyCode::E);
  ASSERT_TRUE(PlayerObjectHolder::Instance()->Carrying());
  Stand(2, 9, 0, 20);
  // The same key does three jobs in turn: the first E lifted the box, this one opens it, and the
  // next puts the fridge down.
  Tap(KeyCode::E);
  ASSERT_TRUE(placer->PlacingMode());
  Display* fridge = placer->CurrentPlacingMode()->Furniture()->GetComponent<Display>();
  ASSERT_NE(fridge, nullptr);
  EXPECT_EQ(fridge->ID(), 3);
  AimAtFloor(-3, 10, 0);
  Tap(KeyCode::E);
  ASSERT_FALSE(placer->PlacingMode());
  // Three displays from the new game plus the fridge; the newest record is at the back.
  ASSERT_EQ(DisplayRecords().size(), 4u);
  const DisplayData& record = *DisplayRecords().back();
  EXPECT_EQ(record.FurnitureID, 3);
  // The record already has its four slots, though nothing has been stocked on them.
  ASSERT_EQ(record.DisplaySlots.size(), 4u);
  for (const auto& slot : record.DisplaySlots) EXPECT_FALSE(slot->HasProduct());
  EXPECT_LT(tw::Distance(record.Transform.Position, fridge->GetTransform().Position()), 1e-4f);
}

}  // namespace
}  // namespace tillwick::test
