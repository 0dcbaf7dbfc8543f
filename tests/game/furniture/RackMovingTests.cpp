// Storage racks moved like furniture in "Main Scene": holding E on a rack's frame picks it up
// (its slots leave the registry, its boxes stop colliding), E on free storage floor puts it down
// with the same record, U packs an empty rack into its box (one holding any box only warns), and
// a rack bought on the computer opens out of its box into the placer.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/furniture/FurnitureBox.h"
#include "engine/console/CommandRegistry.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/player/WarningSystem.h"
#include "game/pricing/PriceManager.h"
#include "game/stock/Box.h"
#include "game/stock/BoxGenerator.h"
#include "game/stock/Label.h"
#include "game/stock/Rack.h"
#include "game/stock/RackManager.h"
#include "game/stock/RackSlot.h"
#include "tests/game/furniture/FurnitureFixture.h"

namespace tillwick::test {
namespace {

using tw::KeyCode;

const tw::Vec3 kRackArea{-3.6f, 0, 17.4f};

// Tests set the scene with StandRack and RackBox, then PickUp leaves the placer in placing mode.
// From there AimAtFloor with E ends the placing, and U packs the rack or warns.
class RackMovingTest : public FurnitureSceneTest {
 protected:
  RackManager* Racks() const { return RackManager::Instance(); }
  std::vector<std::shared_ptr<RackData>>& RackRecords() { return SaveManager::Instance()->Progression.RackDatas; }
  std::vector<std::shared_ptr<FurnitureBoxData>>& BoxRecords() { return SaveManager::Instance()->Progression.FurnitureBoxDatas; }
  // A rack standing at the spot, facing -z, as if placed there.
  Rack* StandRack(tw::Vec3 at) {
    Rack* rack = Racks()->SpawnRack(6, at, tw::Quat::Euler(0, 180, 0));
    EXPECT_NE(rack, nullptr);
    Racks()->AddRack(rack);
    rack->Place();
    Step(2);
    return rack;
  }
  // A box on the slot, racked as the box work racks it; empty without a product.
  Box* RackBox(RackSlot* slot, int productID) {
    // SpawnBox takes a product even for an empty box, so -1 borrows product 1 here and then skips
    // Setup, leaving the box empty.
    const ProductSO* product = PriceManager::FindProduct(productID == -1 ? 1 : productID);
    Box* box = BoxGenerator::Instance()->SpawnBox(product, slot->GetTransform().Position(), tw::Quat::Identity());
    if (productID != -1) box->Setup(productID, true);
    box->SetRacked(true);
    slot->AddBox(box->BoxID(), box);
    Seconds(0.5f);
    return box;
  }
  bool Collides(Box* box) { return box->GetGameObject()->GetComponent<tw::Collider>()->Enabled(); }
  // Stands 1.5 m in front of the rack, looks at its middle beam beside the labels and holds E: the placer has it.
  void PickUp(Rack* rack) {
    tw::Vec3 at = rack->GetTransform().Position();
    // The front lies 0.325 m before the rack's centre. At kRackArea that is z 17.075, so the
    // player stands at z 15.575. Looking from 1.62 m down to 0.665 m over 1.5 m gives a pitch of
    // about 32.5 degrees.
    float front = at.z - 0.325f;
    Stand(at.x + 0.2f, front - 1.5f, 0, std::atan2(1.62f - 0.665f, 1.5f) * tw::kRad2Deg);
    ASSERT_EQ(dispatcher->CurrentInteractable(), static_cast<IInteractable*>(rack));
    EXPECT_EQ(rack->HoldingInteractionHint(), "Carry/Hold");
    input->QueueKey(KeyCode::E, true);
    // The key stays down 0.2 s longer than the hold the dispatcher asks for, so frame rounding
    // cannot cut it short.
    Seconds(dispatcher->m_HoldingInteractionTime + 0.2f);
    input->QueueKey(KeyCode::E, false);
    Step(2);
    ASSERT_TRUE(placer->PlacingMode());
  }
};

TEST_F(RackMovingTest, AMovedRackLeavesTheRegistryWhileCarriedAndKeepsItsRecord) {
  Rack* moved = StandRack(kRackArea);
  // The neighbour 2.3 m along x makes the order of the records visible and leaves a rack standing
  // that can offer space while the first is carried.
  StandRack(kRackArea + tw::Vec3{2.3f, 0, 0});
  RackSlot* slot = moved->Slots().at(3);
  Box* box = RackBox(slot, 1);
  std::shared_ptr<RackData> record = moved->Data();
  ASSERT_EQ(RackRecords().front(), record);
  int changes = 0;
  // The handler refers to the local counter, so RemoveAll(this) has to take it off before the test
  // ends. It counts one change for the pick-up and one more for the placing.
  Racks()->OnRackCountChanged.Add(this, [&] { ++changes; });

  PickUp(moved);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Hints(), (std::vector<std::string>{"Use:Place", "Scroll:Rotate", "Close:BoxUp"}));
  EXPECT_EQ(Racks()->GetRackSlotThatHas(1), nullptr) << "a carried rack stores nothing";
  EXPECT_NE(Racks()->GetRackSlotThatHasSpaceFor(1, 7), slot);
  EXPECT_FALSE(Collides(box));

  AimAtFloor(-4.5f, 14.8f, 180);
  Tap(KeyCode::E);
  Racks()->OnRackCountChanged.RemoveAll(this);
  ASSERT_FALSE(placer->PlacingMode());
  EXPECT_EQ(changes, 2);
  ASSERT_EQ(RackRecords().size(), 2u);
  EXPECT_EQ(RackRecords().back(), record) << "the same record, now last";
  // The record has to match the rack almost exactly, while the rack itself may land up to 0.6 m
  // from the aimed spot.
  EXPECT_LT(tw::Distance(record->Transform.Position, moved->GetTransform().Position()), 1e-4f);
  EXPECT_LT(tw::Distance(moved->GetTransform().Position(), {-4.5f, 0, 14.8f}), 0.6f);
  EXPECT_EQ(Racks()->GetRackSlotThatHas(1), slot);
  EXPECT_TRUE(Collides(box));
  EXPECT_LT(tw::Distance(box->GetTransform().Position(), slot->GetTransform().Position()), 0.8f) << "the box went along";
}

TEST_F(RackMovingTest, URefusesARackHoldingAnyBoxAndPacksAnEmptyOneWhoseNextLifeStartsBare) {
  Rack* rack = StandRack(kRackArea);
  RackSlot* slot = rack->Slots().at(3);
  // Without a product the box holds nothing, yet a box on a slot is enough for U to refuse.
  Box* empty = RackBox(slot, -1);
  PickUp(rack);
  Tap(KeyCode::U);
  EXPECT_EQ(WarningSystem::Instance()->LastInteractionWarningText(), "<sprite=0> DISPLAY HAS PRODUCT");
  EXPECT_TRUE(placer->PlacingMode()) << "still being placed";
  EXPECT_TRUE(BoxRecords().empty());
  AimAtFloor(-4.5f, 14.8f, 180);
  Tap(KeyCode::E);
  ASSERT_FALSE(placer->PlacingMode());

  // Emptied but still labelled, it packs.
  ASSERT_EQ(slot->TakeBoxFromRack(), empty);
  // Racking a box of product 1 and taking it off leaves the slot without a box but still set to
  // product 1. The assert below makes sure of that state before U is tried.
  RackBox(slot, 1);
  ASSERT_NE(slot->TakeBoxFromRack(), nullptr);
  ASSERT_EQ(slot->ProductID(), 1);
  // Keeping this pointer holds the old record in memory, so the later check for a different record
  // cannot be misled by a reused address.
  std::shared_ptr<RackData> record = rack->Data();
  PickUp(rack);
  Tap(KeyCode::U);
  Seconds(0.5f);
  EXPECT_TRUE(RackRecords().empty());
  EXPECT_TRUE(Racks()->Racks().empty());
  ASSERT_EQ(BoxRecords().size(), 1u);
  EXPECT_EQ(BoxRecords()[0]->FurnitureID, 6);
  EXPECT_TRUE(PlayerObjectHolder::Instance()->Carrying());

  Rack* next = Racks()->SpawnRack(6, kRackArea, tw::Quat::Identity());
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->Data(), record);
  for (RackSlot* s : next->Slots()) {
    EXPECT_FALSE(s->HasBox());
    EXPECT_FALSE(s->HasLabel());
    EXPECT_FALSE(s->m_Label->IsShown());
  }
}

TEST_F(RackMovingTest, ABoughtRackOpensIntoThePlacerAndIsRecordedOncePlaced) {
  MoneyManager::Instance()->SetMoney(1000);
  ASSERT_TRUE(tw::CommandRegistry::Get().Execute("furniture.buy 6").Ok);
  // At least 260 must be gone, so 740 is the most that may remain; anything charged on top also
  // passes.
  EXPECT_LE(MoneyManager::Instance()->Money(), 1000 - 260);
  ASSERT_EQ(BoxRecords().size(), 1u);
  EXPECT_EQ(BoxRecords()[0]->FurnitureID, 6);

  Stand(-3, 13.2f, 0, 0);
  // The test spawns its own box 1.2 m ahead of the player, a known place to aim at: dropping the
  // gaze 1.4 m over 1.2 m gives a pitch of about 49 degrees.
  FurnitureBox* box = BoxGenerator::Instance()->SpawnBox(IDManager::Instance()->FurnitureSO(6), {-3, 0, 14.4f}, tw::Quat::Identity());
  ASSERT_NE(box, nullptr);
  box->Setup(6, true);
  Step(10);
  Stand(-3, 13.2f, 0, std::atan2(1.4f, 1.2f) * tw::kRad2Deg);
  ASSERT_EQ(dispatcher->CurrentInteractable(), static_cast<IInteractable*>(box));
  Tap(KeyCode::E);
  ASSERT_TRUE(PlayerObjectHolder::Instance()->Carrying());
  // Counting starts after the box is in hand, so the single change expected at the end covers
  // opening and placing together.
  int changes = 0;
  Racks()->OnRackCountChanged.Add(this, [&] { ++changes; });
  Stand(-3, 13.2f, 0, 20);
  Tap(KeyCode::E);
  ASSERT_TRUE(placer->PlacingMode());
  Rack* rack = placer->CurrentPlacingMode()->Furniture()->GetComponent<Rack>();
  ASSERT_NE(rack, nullptr);
  EXPECT_TRUE(RackRecords().empty()) << "a rack joins the store where it stands";
  AimAtFloor(-4.5f, 14.8f, 180);
  Tap(KeyCode::E);
  Racks()->OnRackCountChanged.RemoveAll(this);
  ASSERT_FALSE(placer->PlacingMode());
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(RackRecords().size(), 1u);
  EXPECT_EQ(RackRecords()[0]->FurnitureID, 6);
  EXPECT_EQ(RackRecords()[0]->RackSlots.size(), 6u);
  EXPECT_LT(tw::Distance(RackRecords()[0]->Transform.Position, rack->GetTransform().Position()), 1e-4f);
}

}  // namespace
}  // namespace tillwick::test
