// Play tests of the display shelves in "Main Scene": a new game's shelves, saved contents on the
// product's grid, the slot registry through taking and refilling, labels and tags, older and
// damaged records, and the console's fill command through a save.
#include <set>

#include "game/core/Extensions.h"
#include "game/core/FurnitureSO.h"
#include "game/core/IDManager.h"
#include "game/core/ProductSO.h"
#include "game/player/Highlightable.h"
#include "game/player/InteractionWarningType.h"
#include "game/player/WarningSystem.h"
#include "game/pricing/PriceManager.h"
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

// A saved display record: its model, pose and one entry per slot ({} unlabelled, {id: n}).
Json Record(int furnitureID, std::vector<Json> slots, tw::Vec3 at = {-2, 0, 6}) {
  Json list = Json::array();
  // A bare {} in a caller's slot list arrives here as JSON null. It is swapped for an empty
  // object, so an unlabelled slot is stored as a Products object with no entries.
  for (Json& s : slots) list.push_back({{"Products", s.is_null() ? Json::object() : s}, {"ProductPrice", Json::object()}});
  Json r = {{"Transform",
             {{"Position", {{"x", at.x}, {"y", at.y}, {"z", at.z}}},
              {"Rotation", {{"x", 0}, {"y", 1}, {"z", 0}, {"w", 0}}}}},
            {"DisplaySlots", list}};
  // An id of -1 leaves the key out altogether, so that loading has to work the model out from the
  // number of slots.
  if (furnitureID != -1) r["FurnitureID"] = furnitureID;
  return r;
}
std::vector<Json> Empty(int n) { return std::vector<Json>(size_t(n), Json::object()); }

class DisplaysTest : public StockScene {
 protected:
  DisplayManager& Manager() { return *DisplayManager::Instance(); }
  DisplaySlot* Slot(int display, int slot) { return Manager().Displays().at(size_t(display))->Slots().at(size_t(slot)); }
  void LoadDisplays(const Json& records) { LoadFrom({{"Progression", {{"DisplayDatas", records}}}}); }
  Product* Unit(int productID, DisplaySlot* near) {
    const ProductSO* p = PriceManager::FindProduct(productID);
    return p ? ProductPool::Get(*p, &near->GetTransform()) : nullptr;
  }
  // Counting to exactly one catches a slot registered twice as well as one that is missing.
  static bool Lists(const std::vector<DisplaySlot*>& list, DisplaySlot* slot) {
    return std::count(list.begin(), list.end(), slot) == 1;
  }
};

TEST_F(DisplaysTest, ANewGameStandsThreeEmptyTallShelvesOnTheDefaultSpots) {
  LoadNewGame();
  ASSERT_EQ(Manager().Displays().size(), 3u);
  ASSERT_EQ(Manager().DisplayDatas().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const DisplayData& record = *Manager().DisplayDatas()[size_t(i)];
    tw::Transform& spot = m_Engine.GetScene().Find("DefaultDisplay_" + std::to_string(i + 1))->GetTransform();
    EXPECT_EQ(record.FurnitureID, 1);
    EXPECT_LT(tw::Distance(record.Transform.Position, spot.Position()), 1e-4f) << i;
    // A quaternion and its negative are the same rotation, so the dot product may come out near 1
    // or near -1; the absolute value accepts both.
    EXPECT_GT(std::abs(tw::Dot(record.Transform.Rotation, spot.Rotation())), 0.9999f) << i;
    ASSERT_EQ(record.DisplaySlots.size(), 8u);
    for (auto& slot : record.DisplaySlots) EXPECT_FALSE(slot->HasLabel());
    EXPECT_EQ(Manager().Displays()[size_t(i)]->ID(), 1);
  }
  // The scene's own shelves went back: only the three spawned ones stand.
  EXPECT_EQ(m_Engine.GetScene().FindObjectsOfType<Display>().size(), 3u);
  EXPECT_FALSE(Manager().HasAnythingDisplayed());
  ASSERT_TRUE(SaveManager::Instance()->Save());
  EXPECT_EQ(NewestSave()["Progression"]["DisplayDatas"].size(), 3u);
}

TEST_F(DisplaysTest, ASavedSlotLoadsItsUnitsOnTheGridCappedAtTheCapacity) {
  // The record asks for 30 units of product 1, but the model's grid has room for 24, so 6 are
  // dropped on loading.
  LoadDisplays(Json::array({Record(1, {Json{{"1", 30}}, {}, {}, {}, {}, {}, {}, {}})}));
  DisplaySlot* slot = Slot(0, 0);
  ASSERT_EQ(slot->Products().size(), 24u);
  // The record is cut down to 24 too; otherwise the next save would write 30 again while 24 stand
  // on the shelf.
  EXPECT_EQ(Manager().DisplayDatas()[0]->DisplaySlots[0]->Products.At(1), 24);
  auto near = [](tw::Vec3 a, tw::Vec3 b) { return tw::Distance(a, b) < 1e-4f; };
  const tw::Transform& u13 = slot->Products()[13]->GetTransform();
  EXPECT_TRUE(near(u13.LocalPosition(), {0.253f, 0, -0.096f})) << u13.LocalPosition().x << " " << u13.LocalPosition().z;
  EXPECT_TRUE(near(slot->Products()[5]->GetTransform().LocalPosition(), {-0.275f, 0, -0.2f}));
  for (Product* unit : slot->Products()) {
    EXPECT_GT(std::abs(tw::Dot(unit->GetTransform().LocalRotation(), tw::Quat::Identity())), 0.9999f);
    EXPECT_EQ(unit->GetTransform().LocalScale(), tw::Vec3(1, 1, 1));
    EXPECT_EQ(unit->GetTransform().Parent(), &slot->GetTransform());
  }
  EXPECT_TRUE(slot->m_Label->IsShown());
  EXPECT_EQ(slot->m_Label->CountText(), "24");
  EXPECT_TRUE(slot->m_PriceTag->IsShown());
  EXPECT_EQ(slot->m_PriceTag->Text(), "$-");
  EXPECT_TRUE(slot->Full());
  // The other slots show nothing.
  EXPECT_FALSE(Slot(0, 1)->m_Label->IsShown());
  EXPECT_FALSE(Slot(0, 1)->m_PriceTag->IsShown());

  PriceManager::Instance()->PriceSet(Pricing(1, 4.0f));
  EXPECT_EQ(slot->m_PriceTag->Text(), Extensions::ToMoneyText(4.0f, slot->m_PriceTag->m_PriceText->FontSize));
  // The check before this one gets its expected text from the same formatter, so here the amount
  // itself is looked for.
  EXPECT_NE(slot->m_PriceTag->Text().find("4"), std::string::npos);
}

TEST_F(DisplaysTest, TakingRefillingRelabellingAndClearingKeepTheRegistryHonest) {
  LoadDisplays(Json::array({Record(1, {Json{{"1", 24}}, {}, {}, {}, {}, {}, {}, {}})}));
  DisplaySlot* slot = Slot(0, 0);
  // With true the manager lists slots that hold units of the product; with false a slot that is
  // only labelled for it is still listed, as the checks after the emptying show.
  EXPECT_TRUE(Lists(Manager().GetDisplaySlots(1, true), slot));

  std::vector<Product*> taken;
  while (Product* unit = slot->TakeProductFromDisplay()) taken.push_back(unit);
  EXPECT_EQ(taken.size(), 24u);
  // Grid places run from 0 to 23, so the first unit taken being at 23 shows that the slot gives up
  // its last unit first. Its local position is still the old one, as taking a unit does not move
  // it.
  EXPECT_EQ(taken.front()->GetTransform().LocalPosition(), ItemPosition::GetPosition(
                                                                PriceManager::FindProduct(1)->GridLayoutInStorage, 23));
  EXPECT_FALSE(slot->m_PriceTag->IsShown());
  EXPECT_TRUE(slot->m_Label->IsShown());
  EXPECT_EQ(slot->m_Label->CountText(), "0");
  EXPECT_TRUE(Lists(Manager().GetDisplaySlots(1, false), slot));
  EXPECT_TRUE(Lists(Manager().GetLabeledEmptyDisplaySlots(1), slot));
  EXPECT_FALSE(Lists(Manager().GetDisplaySlots(1, true), slot));
  // The outline no longer covers the units that left.
  EXPECT_EQ(slot->m_Highlightable->RenderersToHighlight.size(), 1u);

  slot->AddProduct(1, taken.back());
  EXPECT_TRUE(Lists(Manager().GetDisplaySlots(1, true), slot));
  EXPECT_EQ(Manager().DisplayedProducts().at(1).size(), 1u);
  EXPECT_EQ(Manager().GetDisplayedProductCount(1), 1);
  EXPECT_TRUE(slot->m_PriceTag->IsShown());
  EXPECT_EQ(slot->m_Label->CountText(), "1");
  Seconds(0.5f);  // the hop ends on the grid's first place
  EXPECT_LT(tw::Distance(taken.back()->GetTransform().LocalPosition(),
                         PriceManager::FindProduct(1)->GridLayoutInStorage.firstObjectPosition),
            1e-4f);

  // The label cannot go while units stand on the slot.
  std::vector<InteractionWarningType> warnings;
  // The callback is registered under this and writes into the local vector, so it has to be
  // removed before the test ends.
  WarningSystem::Instance()->onInteractionWarningRaised.Add(
      this, [&](InteractionWarningType t, const std::vector<std::string>&) { warnings.push_back(t); });
  slot->m_Label->InstantInteract();
  EXPECT_EQ(warnings, std::vector<InteractionWarningType>{InteractionWarningType::DISPLAY_HAS_PRODUCT});
  EXPECT_TRUE(slot->m_Label->IsShown());
  EXPECT_EQ(slot->ProductCount(), 1);

  // Another product on the labelled-empty slot moves its registration.
  ProductPool::Return(slot->TakeProductFromDisplay());
  // The slot is empty but still labelled for product 1, so adding product 2 has to relabel it: the
  // old registration and the old entry in the record both go, or product 1 would still seem to
  // have a place here.
  slot->AddProduct(2, Unit(2, slot));
  EXPECT_TRUE(Manager().GetDisplaySlots(1, false).empty());
  EXPECT_FALSE(Manager().DisplayedProducts().count(1));
  EXPECT_TRUE(Lists(Manager().GetDisplaySlots(2, true), slot));
  EXPECT_EQ(slot->ProductID(), 2);
  EXPECT_EQ(Manager().DisplayDatas()[0]->DisplaySlots[0]->FirstItemID(), 2);

  // Without units the label clears, and with it the registration.
  ProductPool::Return(slot->TakeProductFromDisplay());
  slot->m_Label->InstantInteract();
  // The count is still the one from the refused attempt, so this clearing raised no warning.
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_FALSE(slot->m_Label->IsShown());
  EXPECT_FALSE(Manager().HasAnythingDisplayed());
  EXPECT_FALSE(Manager().DisplayDatas()[0]->DisplaySlots[0]->HasLabel());
  WarningSystem::Instance()->onInteractionWarningRaised.Remove(this);
  for (Product* u : taken) ProductPool::Return(u);
}

TEST_F(DisplaysTest, RandomSlotLeavesTheLastOneOutAndOlderRecordsFindTheirModel) {
  LoadDisplays(Json::array({Record(5, Empty(3)), Record(-1, Empty(5), {1.5f, 0, 6})}));
  ASSERT_EQ(Manager().Displays().size(), 2u);
  Display* crates = Manager().Displays()[0];
  EXPECT_EQ(crates->ID(), 5);
  std::set<DisplaySlot*> drawn;
  // With 200 draws, a slot that can come up is all but certain to, so the set shows that the first
  // two slots are drawn and the third is not.
  for (int i = 0; i < 200; ++i) drawn.insert(crates->RandomSlot());
  EXPECT_EQ(drawn, (std::set<DisplaySlot*>{crates->Slots()[0], crates->Slots()[1]}));

  Display* wall = Manager().Displays()[1];
  EXPECT_EQ(wall->ID(), 2);
  EXPECT_EQ(wall->Slots().size(), 5u);
  EXPECT_EQ(Manager().DisplayDatas()[1]->FurnitureID, 2);
  EXPECT_EQ(wall->DisplayType(), DisplayType::SHELF);

  // Older saves: 8 slots a Tall Shelf, 5 a Wall Shelf, any other count a fridge.
  for (auto [slots, id] : {std::pair{8, 1}, {5, 2}, {4, 3}, {3, 3}, {0, 3}}) {
    DisplayData record;
    record.DisplaySlots.resize(size_t(slots));
    // The slot count alone decides, so a record of three slots without an id becomes model 3,
    // although model 5 was saved with three slots above.
    DisplayManager::LoadFurnitureID(record);
    EXPECT_EQ(record.FurnitureID, id) << slots;
  }
}

TEST_F(DisplaysTest, ASaveWithoutDisplaysStartsWithTheDefaultShelvesAgain) {
  // An empty list is treated like a new game, and the default records also go into the save's own
  // list, so the next save contains them.
  LoadDisplays(Json::array());
  EXPECT_EQ(Manager().Displays().size(), 3u);
  ASSERT_EQ(Manager().DisplayDatas().size(), 3u);
  EXPECT_EQ(SaveManager::Instance()->Progression.DisplayDatas.size(), 3u);
  EXPECT_EQ(Manager().DisplayDatas()[2]->FurnitureID, 1);
}

TEST_F(DisplaysTest, RecordsThatDoNotFitTheirModelLoadWithoutLosingTheSave) {
  m_Log.Expect("the extra ones are kept but not shown");
  m_Log.Expect("the saved product 999 is not in the catalogue");
  m_Log.Expect("There is no display model with furniture id 77");
  std::vector<Json> tooMany = Empty(10);
  // The model has slots 0 to 7, so index 9 lies past its end; giving it 5 units shows whether the
  // contents of an extra slot survive a save.
  tooMany[9] = {{"3", 5}};
  // Two kinds of damage: a product missing from the catalogue and a negative count. The list is
  // also short, with two slots for a model of eight.
  std::vector<Json> damaged = {Json{{"999", 4}}, Json{{"1", -3}}};
  // The record without a model comes last, so display indexes 0 and 1 still match record indexes 0
  // and 1.
  LoadDisplays(Json::array({Record(1, tooMany), Record(1, damaged, {1.5f, 0, 6}), Record(77, Empty(2))}));
  ASSERT_EQ(Manager().Displays().size(), 2u);
  // Extras stay in the record, unseen.
  EXPECT_EQ(Manager().DisplayDatas()[0]->DisplaySlots.size(), 10u);
  EXPECT_EQ(Manager().Displays()[0]->Slots().size(), 8u);
  EXPECT_FALSE(Manager().DisplayedProducts().count(3));
  // A short record is padded, so the new slots' contents are saved; the damaged entries mend.
  const DisplayData& short_ = *Manager().DisplayDatas()[1];
  ASSERT_EQ(short_.DisplaySlots.size(), 8u);
  // An unknown product takes its label with it, while a count of -3 is raised to 0 and its label
  // stays, leaving slot 1 labelled but empty.
  EXPECT_FALSE(short_.DisplaySlots[0]->HasLabel());
  EXPECT_EQ(short_.DisplaySlots[1]->Products.At(1), 0);
  EXPECT_TRUE(Lists(Manager().GetLabeledEmptyDisplaySlots(1), Slot(1, 1)));
  // Slot 6 is absent from the saved two-slot record and exists only through the padding, so its 3
  // units reach the next save only if the padding joined the record.
  EXPECT_TRUE(Command("displays.fill 1 6 1 3").Ok);
  Seconds(0.5f);

  SaveAndReload();
  const Json saved = NewestSave()["Progression"]["DisplayDatas"];
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0]["DisplaySlots"].size(), 10u);
  EXPECT_EQ(saved[0]["DisplaySlots"][9]["Products"]["3"], 5);
  EXPECT_EQ(saved[1]["DisplaySlots"][6]["Products"]["1"], 3);
  EXPECT_EQ(saved[2]["FurnitureID"], 77);
  EXPECT_EQ(Slot(1, 6)->Products().size(), 3u);
}

TEST_F(DisplaysTest, FillingThroughTheConsoleIsSavedAndReported) {
  LoadNewGame();
  const ProductSO* fridgeProduct = nullptr;
  for (const auto& p : IDManager::Instance()->Products())
    if (p->ProductDisplayType == DisplayType::FRIDGE) fridgeProduct = p.get();
  ASSERT_NE(fridgeProduct, nullptr);
  // The arguments are display, slot, product and count. A new game has displays 0 to 2 with slots
  // 0 to 7, and a slot takes 24 units of product 1, so 3, 8 and 25 are each one past the limit.
  struct Refusal {
    std::string Line, Says;
  } refusals[] = {
      {"displays.fill 3 0 1 1", "there is no display 3"},
      {"displays.fill 0 8 1 1", "has no slot 8"},
      {"displays.fill 0 0 " + std::to_string(fridgeProduct->ID) + " 1", "goes on a FRIDGE display"},
      {"displays.fill 0 0 1 25", "room for 24 more"},
      {"displays.fill 0 0 999 1", "there is no product 999"},
  };
  for (const Refusal& r : refusals) {
    tw::CommandResult result = Command(r.Line);
    EXPECT_FALSE(result.Ok) << r.Line;
    EXPECT_NE(result.Lines.front().find(r.Says), std::string::npos) << result.Lines.front();
  }
  // A refused command changes nothing: asking for 25 does not put down the 24 that would fit.
  EXPECT_FALSE(Manager().HasAnythingDisplayed());

  ASSERT_TRUE(Command("displays.fill 2 3 1 10").Ok);
  EXPECT_FALSE(Command("displays.fill 2 3 2 1").Ok);  // one product per slot
  Seconds(0.5f);
  SaveAndReload();
  EXPECT_EQ(Slot(2, 3)->Products().size(), 10u);
  auto state = State("displays");
  ASSERT_EQ(state.size(), 3u);
  EXPECT_EQ(state[2]["furniture_id"], 1);
  // ordered_json objects compare their keys in order, so the expected keys stand in the order in
  // which the report writes them.
  EXPECT_EQ(state[2]["slots"][3], (nlohmann::ordered_json{{"product", 1}, {"count", 10}, {"price_tag", "$-"}}));
  EXPECT_EQ(state[2]["slots"][2]["price_tag"], nullptr);
  EXPECT_EQ(state[0]["position"][0], -5.5);

  // Clearing pools the units and takes them out of the slot's outline, so it outlines nothing
  // wherever they go next.
  DisplaySlot* slot = Slot(2, 3);
  // Unlike using the label, Clear() does not refuse a stocked slot: ten units and the label go in
  // one call.
  slot->Clear();
  EXPECT_TRUE(slot->Products().empty());
  EXPECT_EQ(slot->m_Highlightable->RenderersToHighlight.size(), 1u);
  EXPECT_FALSE(slot->m_Label->IsShown());
  EXPECT_FALSE(slot->Data()->HasLabel());
  EXPECT_FALSE(Manager().HasAnythingDisplayed());
}

}  // namespace
}  // namespace tillwick::testing
