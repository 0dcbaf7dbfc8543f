// Play tests of the storage racks in "Main Scene", from a save with one rack 6 on the RackArea
// spot in the back room: boxes stacking on a slot by the model's grid, the label's unit total,
// records moving between the inventory and the slot, the hand-over of the top box, the
// registry's answers, saving and reloading, and damaged records. Until the box work lands, the
// hand-over goes through the holding tests' carrying mode.
#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Scene.h"
#include "game/core/GridLayout.h"
#include "game/core/IDManager.h"
#include "game/core/BoxSO.h"
#include "game/player/InteractionWarningType.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/player/WarningSystem.h"
#include "game/pricing/PriceManager.h"
#include "game/stock/Box.h"
#include "game/stock/BoxGenerator.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/Label.h"
#include "game/stock/Rack.h"
#include "game/stock/RackManager.h"
#include "game/stock/RackSlot.h"
#include "tests/game/player/TestCarrying.h"
#include "tests/game/stock/StockSceneFixture.h"

namespace tillwick::testing {
namespace {

using Json = nlohmann::json;

constexpr int kOats = 1, kWater = 5, kOatsBox = 7;
const tw::Vec3 kRackArea{-3.6f, 0, 17.4f};  // the rack faces -z there

Json Pose(tw::Vec3 at, tw::Quat q) {
  return {{"Position", {{"x", at.x}, {"y", at.y}, {"z", at.z}}}, {"Rotation", {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}}};
}
Json BoxRecord(int productID, int count, tw::Vec3 at = kRackArea) {
  return {{"Size", 6}, {"Transform", Pose(at, tw::Quat::Identity())}, {"IsOpen", false}, {"ProductID", productID},
          {"ProductCount", count}};
}
Json SlotRecord(int productID = -1, int boxID = -1, Json boxes = Json::array()) {
  return {{"RackedBoxDatas", boxes}, {"ProductID", productID}, {"BoxID", boxID}};
}
// A rack record on the RackArea spot; furnitureID -1 leaves the key out, as older saves do.
Json RackRecord(std::vector<Json> slots, int furnitureID = 6) {
  Json r = {{"Transform", Pose(kRackArea, {0, 1, 0, 0})}, {"RackSlots", slots}};
  if (furnitureID != -1) r["FurnitureID"] = furnitureID;
  return r;
}
std::vector<Json> EmptySlots(int n = 6) { return std::vector<Json>(size_t(n), SlotRecord()); }

class RacksTest : public StockScene {
 protected:
  void SetUp() override {
    StockScene::SetUp();
    // The player gets a carrying mode for boxes while the game has none of its own.
    m_Engine.SetSceneBuilder([](tw::Scene& scene, const std::string& name) {
      std::string problem;
      scene.BeginBatch();
      bool ok = tw::ContentLibrary::Get().BuildScene(scene, name, problem);
      if (ok)
        if (tw::GameObject* p = scene.Find("Player")) {
          auto modes = p->GetComponentsInChildren<Interaction>(true);
          if (std::none_of(modes.begin(), modes.end(), [](Interaction* m) { return m->Type == InteractactableType::BOX; }))
            p->AddComponent<test::TestCarryMode>();
        }
      scene.EndBatch();
      if (!ok) ADD_FAILURE() << problem;
      return ok;
    });
  }
  void LoadRacks(const Json& records) { LoadFrom({{"Progression", {{"RackDatas", records}}}}); }
  RackManager& Manager() { return *RackManager::Instance(); }
  RackSlot* Slot(int rack, int slot) { return Manager().Racks().at(size_t(rack))->Slots().at(size_t(slot)); }
  std::vector<std::shared_ptr<BoxData>>& BoxDatas() { return SaveManager::Instance()->Progression.BoxDatas; }
  bool InInventory(const std::shared_ptr<BoxData>& record) {
    return std::count(BoxDatas().begin(), BoxDatas().end(), record) == 1;
  }
  // A new, full box of the product beside the rack, listed in the inventory as bought.
  Box* NewBox(int productID) {
    Box* box = BoxGenerator::Instance()->SpawnBox(PriceManager::FindProduct(productID), kRackArea + tw::Vec3{0, 0.1f, -2},
                                                  tw::Quat::Identity());
    EXPECT_NE(box, nullptr);
    if (box) box->Setup(productID, true);
    return box;
  }
  // Racks the box as the box work does: racked first, then onto the slot.
  static void Rack(RackSlot* slot, Box* box) {
    box->SetRacked(true);
    slot->AddBox(box->BoxID(), box);
  }
  tw::Collider* SolidCollider(Box* box) { return box->GetGameObject()->GetComponent<tw::Collider>(); }
  // Stands on the slot's standing point, facing it, level: the eye (1.62 m) looks into the top row.
  void UseSlotFromItsStandPoint(RackSlot* slot) {
    tw::GameObject* player = m_Engine.GetScene().Find("Player");
    player->GetTransform().SetPositionAndRotation(slot->InteractionPosition(), slot->InteractionRotation());
    Step(3);
    ASSERT_EQ(PlayerInteraction::Instance()->CurrentInteractable(), static_cast<IInteractable*>(slot));
    tw::Input::Current()->QueueKey(tw::KeyCode::E, true);
    Step();
    tw::Input::Current()->QueueKey(tw::KeyCode::E, false);
    Step(2);
  }
};

TEST_F(RacksTest, EightBoxesFillASlotAndUsingItHandsTheTopBoxOver) {
  LoadRacks(Json::array({RackRecord(EmptySlots())}));
  ASSERT_EQ(Manager().Racks().size(), 1u);
  RackSlot* slot = Slot(0, 0);
  EXPECT_EQ(slot->InstantInteractionHint(), "Pick Up");
  std::vector<Box*> boxes;
  std::vector<std::shared_ptr<BoxData>> records;
  for (int i = 0; i < 8; ++i) {
    boxes.push_back(NewBox(kOats));
    records.push_back(boxes.back()->Data());
    ASSERT_TRUE(InInventory(records.back()));
    EXPECT_FALSE(slot->Full()) << i;
    Rack(slot, boxes.back());
  }
  EXPECT_TRUE(slot->Full());
  EXPECT_EQ(slot->CurrentBoxID(), kOatsBox);
  // The last box's collider waits for it to slide in (real time).
  EXPECT_FALSE(SolidCollider(boxes.back())->Enabled());
  Seconds(0.5f);
  EXPECT_TRUE(SolidCollider(boxes.back())->Enabled());
  tw::Vec3 p5 = boxes[5]->GetTransform().LocalPosition();
  EXPECT_LT(tw::Distance(p5, {-0.152f, 0.26f, -0.17f}), 1e-4f) << p5.x << " " << p5.y << " " << p5.z;
  for (Box* box : boxes) EXPECT_EQ(box->GetTransform().Parent(), &slot->GetTransform());
  EXPECT_EQ(slot->m_Label->CountText(), "96");
  EXPECT_TRUE(slot->m_Label->IsShown());
  EXPECT_EQ(slot->Data()->RackedBoxDatas, records) << "the same records, bottom first";
  for (auto& r : records) EXPECT_FALSE(InInventory(r));
  EXPECT_EQ(Manager().GetRackSlotThatHas(kOats), slot);

  UseSlotFromItsStandPoint(slot);
  PlayerObjectHolder* holder = PlayerObjectHolder::Instance();
  ASSERT_TRUE(holder->Carrying());
  EXPECT_EQ(holder->CurrentObject(), boxes.back()->GetGameObject());
  EXPECT_FALSE(boxes.back()->IsOpen());
  EXPECT_FALSE(boxes.back()->Racked());
  EXPECT_EQ(boxes.back()->GetGameObject()->Tag, "Untagged");
  EXPECT_EQ(slot->m_Label->CountText(), "84");
  EXPECT_TRUE(InInventory(records.back())) << "the very record is back in the inventory";
  EXPECT_EQ(slot->BoxCount(), 7);
  EXPECT_FALSE(slot->Full());
}

TEST_F(RacksTest, ABoxTakenWhileSlidingInCollidesAtOnce) {
  LoadRacks(Json::array({RackRecord(EmptySlots())}));
  RackSlot* slot = Slot(0, 4);
  Box* box = NewBox(kOats);
  Rack(slot, box);
  Step(2);
  ASSERT_FALSE(SolidCollider(box)->Enabled());
  EXPECT_EQ(slot->TakeBoxFromRack(), box);
  EXPECT_TRUE(SolidCollider(box)->Enabled());
  Seconds(0.5f);  // the cancelled timer does nothing later
  EXPECT_TRUE(SolidCollider(box)->Enabled());
  EXPECT_EQ(slot->TakeBoxFromRack(), nullptr) << "an empty slot gives nothing";
}

// A racked box gets no steps; taken back it gets them again, so its record follows where it is
// thrown, and it rests once it lies still.
TEST_F(RacksTest, ARackedBoxTakenBackUpdatesAgain) {
  LoadRacks(Json::array({RackRecord(EmptySlots())}));
  RackSlot* slot = Slot(0, 0);
  Box* under = NewBox(kOats);
  Box* box = NewBox(kOats);
  Rack(slot, under);
  Rack(slot, box);
  Seconds(0.5f);
  EXPECT_FALSE(box->Updating());
  EXPECT_FALSE(under->Updating());

  UseSlotFromItsStandPoint(slot);
  PlayerObjectHolder* holder = PlayerObjectHolder::Instance();
  ASSERT_TRUE(holder->Carrying());
  ASSERT_EQ(holder->CurrentObject(), box->GetGameObject());
  EXPECT_TRUE(box->Updating());
  // Turned away from the rack, the player throws it into the back room.
  tw::GameObject* player = m_Engine.GetScene().Find("Player");
  player->GetTransform().SetRotation(slot->InteractionRotation() * tw::Quat::Euler({0, 180, 0}));
  Step(3);
  tw::Input::Current()->QueueKey(tw::KeyCode::Y, true);
  Step();
  tw::Input::Current()->QueueKey(tw::KeyCode::Y, false);
  Step();
  ASSERT_FALSE(holder->Carrying()) << "thrown";
  Seconds(4);
  auto* body = box->GetGameObject()->GetComponent<tw::Rigidbody>();
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_FALSE(box->Updating());
  EXPECT_GT(tw::Distance(box->GetTransform().Position(), slot->GetTransform().Position()), 0.5f);
  EXPECT_EQ(box->Data()->Transform.Position, box->GetTransform().Position()) << "the record followed the throw";
  EXPECT_TRUE(InInventory(box->Data()));
  EXPECT_FALSE(under->Updating()) << "its neighbour stays racked and still";
}

TEST_F(RacksTest, TheLastBoxLeavesTheLabelAndTheSlotIsOfferedToAnyProductUntilRelabelled) {
  LoadRacks(Json::array({RackRecord(EmptySlots())}));
  RackSlot* slot = Slot(0, 0);
  Box* a = NewBox(kOats);
  Box* b = NewBox(kOats);
  Rack(slot, a);
  Rack(slot, b);
  EXPECT_EQ(slot->TakeBoxFromRack(), b);
  EXPECT_EQ(slot->TakeBoxFromRack(), a);
  EXPECT_TRUE(slot->m_Label->IsShown());
  EXPECT_EQ(slot->m_Label->CountText(), "0");
  EXPECT_EQ(slot->m_Label->m_ProductIconImage->Texture.Get(), "label:product_1");
  EXPECT_EQ(slot->ProductID(), kOats);
  EXPECT_EQ(slot->CurrentBoxID(), -1);
  EXPECT_FALSE(slot->HasBox());
  EXPECT_EQ(Manager().GetRackSlotThatHas(kOats), nullptr) << "no units left";

  for (int boxID : {kOatsBox, -1, 3}) EXPECT_EQ(Manager().GetRackSlotThatHasSpaceFor(kOats, boxID), slot);
  EXPECT_EQ(Manager().GetRackSlotThatHasSpaceFor(kWater, kOatsBox), slot) << "the first empty slot, whatever its label";

  Box* water = NewBox(kWater);
  Rack(slot, water);
  EXPECT_EQ(Manager().GetRackSlotThatHas(kWater), slot);
  EXPECT_EQ(Manager().GetRackSlotThatHas(kOats), nullptr);
  EXPECT_EQ(Manager().ProductsInRacks(), std::vector<int>{kWater});
  EXPECT_EQ(slot->m_Label->m_ProductIconImage->Texture.Get(), "label:product_5");
  EXPECT_EQ(slot->m_Label->CountText(), "12");
  EXPECT_EQ(Manager().GetRackSlotThatHasSpaceFor(kOats, kOatsBox), Slot(0, 1)) << "next in slot order";
}

TEST_F(RacksTest, OnlyASlotWithoutUnitsLetsItsLabelGo) {
  LoadRacks(Json::array({RackRecord({SlotRecord(kOats, kOatsBox, Json::array({BoxRecord(kOats, 3)})), SlotRecord(kWater),
                                     SlotRecord(), SlotRecord(), SlotRecord(), SlotRecord()})}));
  std::vector<InteractionWarningType> warnings;
  WarningSystem::Instance()->onInteractionWarningRaised.Add(
      this, [&](InteractionWarningType t, const std::vector<std::string>&) { warnings.push_back(t); });
  Slot(0, 0)->m_Label->InstantInteract();
  EXPECT_EQ(warnings, std::vector<InteractionWarningType>{InteractionWarningType::DISPLAY_HAS_PRODUCT});
  EXPECT_EQ(Slot(0, 0)->ProductID(), kOats);

  RackSlot* labelled = Slot(0, 1);
  ASSERT_TRUE(labelled->m_Label->IsShown());
  EXPECT_EQ(labelled->m_Label->CountText(), "0");
  labelled->m_Label->InstantInteract();
  EXPECT_FALSE(labelled->m_Label->IsShown());
  EXPECT_EQ(labelled->ProductID(), -1);
  EXPECT_EQ(Manager().GetRackSlotThatHasSpaceFor(kWater, -1), labelled) << "still the first empty slot";
  WarningSystem::Instance()->onInteractionWarningRaised.RemoveAll(this);
}

TEST_F(RacksTest, RackedBoxesReloadOnTheirSlotsAndTheRecordsWriteBackTheSame) {
  LoadRacks(Json::array({RackRecord(EmptySlots())}));
  ASSERT_TRUE(Command("racks.fill 0 2 1 3").Ok);
  EXPECT_FALSE(Command("racks.fill 0 2 5 1").Ok) << "one product per slot";
  EXPECT_FALSE(Command("racks.fill 0 2 1 6").Ok) << "room for five more";
  Seconds(0.5f);
  size_t loose = BoxDatas().size();  // the store's own boxes
  std::vector<tw::Vec3> at;
  for (Box* box : Slot(0, 2)->Boxes()) at.push_back(box->GetTransform().Position());
  ASSERT_EQ(at.size(), 3u);
  SaveAndReload();
  Json before = NewestSave()["Progression"]["RackDatas"];

  RackSlot* slot = Slot(0, 2);
  ASSERT_EQ(slot->Boxes().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    Box* box = slot->Boxes()[i];
    EXPECT_LT(tw::Distance(box->GetTransform().Position(), at[i]), 1e-3f) << i;
    EXPECT_EQ(box->GetTransform().Parent(), &slot->GetTransform());
    EXPECT_TRUE(box->Racked());
    EXPECT_TRUE(box->GetGameObject()->GetComponent<tw::Rigidbody>()->IsKinematic.Get());
    EXPECT_EQ(box->GetTransform().LocalScale(), tw::Vec3(1, 1, 1));
  }
  EXPECT_EQ(BoxDatas().size(), loose) << "racked records are the slot's only";
  EXPECT_EQ(slot->m_Label->CountText(), "36");
  EXPECT_EQ(Manager().GetRackSlotThatHas(kOats), slot);
  Json state = State("racks");
  ASSERT_EQ(state.size(), 1u);
  EXPECT_EQ(state[0]["slots"][2], Json({{"product", 1}, {"box_model", 7}, {"boxes", 3}, {"units", 36}}));

  Seconds(1);
  ASSERT_TRUE(SaveManager::Instance()->Save());
  EXPECT_EQ(NewestSave()["Progression"]["RackDatas"], before);
}

TEST_F(RacksTest, DamagedRecordsLoadWithTheirBoxesKept) {
  std::vector<Json> seven = EmptySlots(7);
  seven[6] = SlotRecord(kOats, kOatsBox, Json::array({BoxRecord(kOats, 12), BoxRecord(kOats, 5)}));
  std::vector<Json> four = EmptySlots(4);
  // A model the catalogue lacks, with a box on the slot: the box's size tells the model.
  four[1] = SlotRecord(kOats, 99, Json::array({BoxRecord(kOats, 12)}));
  m_Log.Expect("A saved rack with furniture id -1 loads as rack model 6");
  m_Log.Expect("the saved record lists 7, the boxes of the extra ones are set down beside it");
  m_Log.Expect("the saved box model 99 is not in the catalogue; the slot takes box model 7");
  LoadRacks(Json::array({RackRecord(EmptySlots(), -1), RackRecord(seven), RackRecord(four)}));

  ASSERT_EQ(Manager().Racks().size(), 3u);
  const auto& records = Manager().Data();
  EXPECT_EQ(records[0]->FurnitureID, 6);
  EXPECT_EQ(Manager().Racks()[0]->ID(), 6);
  // The seventh slot's boxes lie loose beside the rack, listed in the inventory.
  EXPECT_EQ(records[1]->RackSlots.size(), 6u);
  std::vector<int> counts;
  for (auto& b : BoxDatas())
    if (tw::Distance(b->Transform.Position, kRackArea) < 2.5f) counts.push_back(b->ProductCount);
  EXPECT_EQ(counts, (std::vector<int>{12, 5}));
  // The short record is padded, so boxes put on its last slots are saved.
  EXPECT_EQ(records[2]->RackSlots.size(), 6u);
  EXPECT_EQ(records[2]->RackSlots[5], Slot(2, 5)->Data());
  EXPECT_EQ(Slot(2, 1)->CurrentBoxID(), kOatsBox);
  EXPECT_EQ(Slot(2, 1)->m_Label->CountText(), "12");
}

TEST_F(RacksTest, ASlotOutsideARackSaysSo) {
  LoadRacks(Json::array({RackRecord(EmptySlots())}));
  m_Log.Expect("Rack slot doesn't have a Rack parent");
  tw::Scene& scene = m_Engine.GetScene();
  scene.BeginBatch();
  scene.CreateObject("StraySlot")->AddComponent<RackSlot>();
  scene.EndBatch();
  Step(2);
}

}  // namespace
}  // namespace tillwick::testing
