// Furniture boxes in "Main Scene": carrying one, selling it by holding R, binning it, opening it
// into a fixture that is placed at once, packing a fixture back into its box, and the reload.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Pool.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/furniture/FurnitureBox.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/stock/Box.h"
#include "game/stock/BoxGenerator.h"
#include "tests/game/furniture/FurnitureFixture.h"

namespace tillwick::test {
namespace {

using tw::KeyCode;

class BoxTest : public FurnitureSceneTest {
 protected:
  // A new box of the furniture on the floor 1.2 m ahead of the player standing at (x, z) facing
  // heading, picked up with a tap of E.
  FurnitureBox* CarryBox(int furnitureID, float x = 2, float z = 9, float heading = 0) {
    tw::Vec3 f = tw::Quat::Euler(0, heading, 0) * tw::Vec3::Forward();
    Stand(x, z, heading, 0);
    FurnitureBox* box = BoxGenerator::Instance()->SpawnBox(IDManager::Instance()->FurnitureSO(furnitureID),
                                                           {x + f.x * 1.2f, 0, z + f.z * 1.2f}, tw::Quat::Identity());
    EXPECT_NE(box, nullptr);
    if (!box) return nullptr;
    box->Setup(furnitureID, true);
    Step(10);
    Stand(x, z, heading, std::atan2(1.5f, 1.2f) * tw::kRad2Deg);
    EXPECT_EQ(dispatcher->CurrentInteractable(), static_cast<IInteractable*>(box))
        << "box at " << box->GetTransform().Position().x << "," << box->GetTransform().Position().y << ","
        << box->GetTransform().Position().z << " active " << box->GetGameObject()->ActiveInHierarchy() << " layer "
        << box->GetGameObject()->Layer << " pitch " << fpc->Pitch();
    Tap(KeyCode::E);
    EXPECT_TRUE(PlayerObjectHolder::Instance()->Carrying());
    Stand(x, z, heading, 20);
    return box;
  }
  std::vector<std::shared_ptr<FurnitureBoxData>>& BoxRecords() { return SaveManager::Instance()->Progression.FurnitureBoxDatas; }
  float Money() const { return MoneyManager::Instance()->Money(); }
};

TEST_F(BoxTest, HoldingRSellsTheBoxForHalfItsCostAndLettingGoEarlierSellsNothing) {
  FurnitureBox* box = CarryBox(9);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(BoxRecords().size(), 1u);
  EXPECT_EQ(BoxRecords()[0]->FurnitureID, 9);
  EXPECT_EQ(BoxRecords()[0]->Size, BoxSize::_30x20x20);
  float before = Money();
  float sold = 0;
  MoneyManager::Instance()->onMoneyTransition.Add(this, [&sold](float amount, MoneyManager::TransitionType type) {
    if (type == MoneyManager::TransitionType::FURNITURE_SALE) sold += amount;
  });
  // Not long enough: nothing.
  Hold(KeyCode::R, 0.5f);
  EXPECT_EQ(sold, 0);
  EXPECT_TRUE(PlayerObjectHolder::Instance()->Carrying());
  // Long enough: half of $60.
  Hold(KeyCode::R, 1.2f);
  EXPECT_FLOAT_EQ(sold, 30);
  EXPECT_FLOAT_EQ(Money(), before + 30);
  EXPECT_TRUE(BoxRecords().empty());
  EXPECT_FALSE(dispatcher->InInteraction());
  EXPECT_FALSE(PlayerObjectHolder::Instance()->Carrying());
  MoneyManager::Instance()->onMoneyTransition.RemoveAll(this);
}

TEST_F(BoxTest, UseAtTheBinThrowsTheBoxAwayForNothing) {
  // The bin stands at (-7.35, 11.35); the player a metre in front of it, looking at its rim.
  FurnitureBox* box = CarryBox(9);
  ASSERT_NE(box, nullptr);
  float before = Money();
  Stand(-6.3f, 11.35f, -90, 40);
  Step(2);
  ASSERT_FALSE(Hints().empty());
  EXPECT_EQ(Hints().front(), "Use:Trash");
  Tap(KeyCode::E);
  EXPECT_FLOAT_EQ(Money(), before);
  EXPECT_TRUE(BoxRecords().empty());
  EXPECT_FALSE(dispatcher->InInteraction());
  EXPECT_FALSE(box->GetGameObject()->ActiveInHierarchy());
}

TEST_F(BoxTest, OpeningGrowsTheBenchFacingThePlayerAlreadyBeingPlaced) {
  FurnitureBox* box = CarryBox(9, 2, 8, 0);
  ASSERT_NE(box, nullptr);
  size_t benches = Records().size();
  Tap(KeyCode::E);
  EXPECT_TRUE(BoxRecords().empty()) << "the box's record goes";
  ASSERT_TRUE(placer->PlacingMode());
  FurniturePlacingMode* placing = placer->CurrentPlacingMode();
  ASSERT_NE(placing, nullptr);
  tw::GameObject* opened = placing->Furniture();
  ASSERT_NE(opened->GetComponent<Furniture>(), nullptr);
  EXPECT_EQ(opened->GetComponent<Furniture>()->ID, 9);
  EXPECT_LT(opened->GetTransform().LocalScale().x, 0.5f);
  // It faces the player: its front is the reverse of the view.
  EXPECT_LT(tw::Dot(opened->GetTransform().Forward(), player->GetTransform().Forward()), -0.99f);
  Seconds(0.5f);
  EXPECT_NEAR(opened->GetTransform().LocalScale().x, 1, 1e-4f);
  Seconds(0.5f);
  EXPECT_FALSE(box->GetGameObject()->ActiveInHierarchy()) << "the box has gone back to its pool";
  EXPECT_EQ(Records().size(), benches) << "recorded once placed, not before";
  AimAtFloor(2, 10, 0);
  Tap(KeyCode::E);
  EXPECT_FALSE(placer->PlacingMode());
  EXPECT_EQ(Records().size(), benches + 1);
}

TEST_F(BoxTest, PackingUpTheBenchPutsItsBoxInTheHandsAndDroppingItLeavesOnlyTheBoxRecord) {
  PickUpBench();
  size_t pieces = Records().size();
  tw::Handle<tw::GameObject> packed(bench->GetGameObject());
  Tap(KeyCode::U);
  Seconds(0.5f);
  EXPECT_EQ(packed.Get(), nullptr) << "shrunk away";
  EXPECT_EQ(Records().size(), pieces) << "no furniture record";
  ASSERT_EQ(BoxRecords().size(), 1u);
  EXPECT_EQ(BoxRecords()[0]->FurnitureID, 9);
  EXPECT_TRUE(PlayerObjectHolder::Instance()->Carrying());
  // Drop it on free floor: one box record, where it lies.
  AimAtFloor(6.4f, 8.5f, 180, 1.5f);
  Tap(KeyCode::T);
  Seconds(0.5f);
  Tap(KeyCode::E);
  EXPECT_FALSE(PlayerObjectHolder::Instance()->Carrying());
  Seconds(1);
  ASSERT_EQ(BoxRecords().size(), 1u);
  tw::Vec3 lies = BoxRecords()[0]->Transform.Position;
  EXPECT_LT(std::fabs(lies.y), 0.05f);

  // A reload brings the box back where it lay, the bench stays packed.
  SaveManager::Instance()->Save();
  Reload();
  ASSERT_EQ(BoxRecords().size(), 1u);
  EXPECT_LT(tw::Distance(BoxRecords()[0]->Transform.Position, lies), 0.05f);
  EXPECT_EQ(Records().size(), pieces);
  EXPECT_EQ(bench, nullptr);
}

// A box lying still gets no steps, yet its record follows the next push, and it rests again.
TEST_F(BoxTest, AStillBoxGetsNoStepsAndItsRecordFollowsTheNextPush) {
  FurnitureBox* box = BoxGenerator::Instance()->SpawnBox(IDManager::Instance()->FurnitureSO(9), {2, 0, 10.2f}, tw::Quat::Identity());
  ASSERT_NE(box, nullptr);
  box->Setup(9, true);
  Seconds(3);
  auto* body = box->GetGameObject()->GetComponent<tw::Rigidbody>();
  ASSERT_TRUE(body->IsSleeping());
  EXPECT_FALSE(box->Updating());
  tw::Vec3 was = box->GetTransform().Position();
  body->AddForce({2, 1, 0}, tw::ForceMode::VELOCITY_CHANGE);
  Step(2);
  EXPECT_TRUE(box->Updating());
  Seconds(4);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_FALSE(box->Updating());
  EXPECT_GT(tw::Distance(box->GetTransform().Position(), was), 0.3f);
  EXPECT_EQ(box->Data()->Transform.Position, box->GetTransform().Position()) << "the record followed";
}

// A box whose furniture cannot be made stays in the hands, with its record.
// Paid furniture is never lost: a box that falls out of the world comes back at the delivery
// point with its furniture, on top of what lies there, and lies still.
TEST_F(BoxTest, ABoxThatFallsOutOfTheWorldComesBackToTheDeliveryPoint) {
  m_Log.Expect("A box of Tall Shelf fell out of the world; it is back at the delivery point");
  tw::Transform* point = Box::DeliveryPoint(&m_Engine.GetScene());
  ASSERT_NE(point, nullptr);
  tw::Vec3 at = point->Position();
  FurnitureBox* below = BoxGenerator::Instance()->SpawnBox(IDManager::Instance()->FurnitureSO(9), at, tw::Quat::Identity());
  FurnitureBox* box = BoxGenerator::Instance()->SpawnBox(IDManager::Instance()->FurnitureSO(1), {300, 1, 300}, tw::Quat::Identity());
  ASSERT_NE(below, nullptr);
  ASSERT_NE(box, nullptr);
  below->Setup(9, true);
  box->Setup(1, true);
  Seconds(9);  // fifty metres down, back, and settled
  ASSERT_EQ(BoxRecords().size(), 2u);
  EXPECT_EQ(box->Data()->FurnitureID, 1);
  tw::Vec3 p = box->GetTransform().Position();
  EXPECT_LT(std::abs(p.x - at.x) + std::abs(p.z - at.z), 0.6f) << "at the delivery point";
  EXPECT_GT(p.y, below->GetTransform().Position().y + 0.1f) << "on top of the box already there";
  EXPECT_LT(p.y, at.y + 2.0f);
  EXPECT_EQ(box->Data()->Transform.Position, p) << "the record follows the box";
  EXPECT_TRUE(box->GetGameObject()->GetComponent<tw::Rigidbody>()->IsSleeping());
  EXPECT_EQ(m_Log.Capture().CountContaining("fell out of the world"), 1);
}

TEST_F(BoxTest, ABoxOfUnregistrableFurnitureStaysInTheHands) {
  FurnitureBox* box = CarryBox(9);
  ASSERT_NE(box, nullptr);
  box->Data()->FurnitureID = 4242;  // no model the catalogue knows
  m_Log.Expect("Couldn't find any FurnitureSO with id: 4242");
  m_Log.Expect("can't be opened");
  Tap(KeyCode::E);
  EXPECT_TRUE(PlayerObjectHolder::Instance()->Carrying());
  EXPECT_TRUE(dispatcher->InInteraction());
  EXPECT_EQ(BoxRecords().size(), 1u);
  EXPECT_FALSE(placer->PlacingMode());
  box->Data()->FurnitureID = -1;  // an idle box: nothing to sell
  m_Log.Expect("can't be sold");
  float before = Money();
  Hold(KeyCode::R, 1.2f);
  EXPECT_FLOAT_EQ(Money(), before);
  EXPECT_TRUE(PlayerObjectHolder::Instance()->Carrying());
}

}  // namespace
}  // namespace tillwick::test
