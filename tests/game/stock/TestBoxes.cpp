// Play tests of the product boxes and the stock books in "Main Scene": the new game's gift and its
// reload, the lid and its lock, giving and taking units, relabelling, damaged saved records, the
// displayed counts, the generator's failures and deliveries through the console.
#include <algorithm>
#include <functional>

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Pool.h"
#include "game/core/ProductSO.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/core/SaveDataCommon.h"
#include "game/pricing/PriceManager.h"
#include "game/stock/Box.h"
#include "game/stock/BoxGenerator.h"
#include "game/core/FurnitureSO.h"
#include "game/stock/Display.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/DisplaySlot.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/Product.h"
#include "game/stock/ProductPool.h"
#include "tests/game/stock/StockSceneFixture.h"

namespace tillwick::testing {
namespace {

using Json = nlohmann::json;

// Builds one entry for a save's "BoxDatas" list, unrotated (a quaternion with w 1 and the rest 0).
// Nothing is checked or clamped here, so a test can pass a count of 15 or -3, or product 999, and
// see what loading makes of it. The default size 6 is the one the gift's boxes carry in their
// records.
Json BoxRecord(int productID, int count, bool open, tw::Vec3 at, int size = 6) {
  return {{"Size", size},
          {"Transform",
           {{"Position", {{"x", at.x}, {"y", at.y}, {"z", at.z}}}, {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}}},
          {"IsOpen", open},
          {"ProductID", productID},
          {"ProductCount", count}};
}

// Adds lookups of boxes and stock books to the stock scene. No pointers are kept between calls, so
// a test that reloads the scene must ask again for its boxes instead of using those it collected
// before.
class BoxesTest : public StockScene {
 protected:
  // Asked of the singleton at each call and dereferenced unchecked, so a scene with an inventory
  // must be loaded first.
  InventoryManager& Inventory() { return *InventoryManager::Instance(); }
  std::vector<Box*> Boxes() {
    // Sorted by height because the tests rely on it: front() is the lowest box of a stack and
    // back() the top one. The order is that of the moment of the call, so boxes that are still
    // moving need a fresh call later.
    std::vector<Box*> boxes = m_Engine.GetScene().FindObjectsOfType<Box>();
    std::sort(boxes.begin(), boxes.end(),
              [](Box* a, Box* b) { return a->GetTransform().Position().y < b->GetTransform().Position().y; });
    return boxes;
  }
  tw::Vec3 GiftSpot() {
    return m_Engine.GetScene().Find("Spots")->GetTransform().Find("MysteryBoxSpot")->Position();
  }
  // The gift's lowest box, settled.
  Box* GiftBox() {
    LoadNewGame();
    // The gift is spawned in the air, one unit between boxes, so the stack needs time to fall
    // before a test can work on a box at rest. No lid has moved yet, so the first OpenBox() in a
    // test meets no lock.
    Seconds(3);
    return Boxes().front();
  }
  static ItemQuantity One(int productID, int count = 1) {
    // The count is written straight into the map on the next line, so the quantity holds exactly
    // what the caller asked for, for that one product.
    ItemQuantity q(productID, 0);
    q.Products[productID] = count;
    return q;
  }
};

TEST_F(BoxesTest, ANewGameGivesThreeFullBoxesStackedAtTheGiftSpotOnceAndTheyReloadWhereTheySettled) {
  LoadNewGame();
  tw::Vec3 spot = GiftSpot();
  std::vector<Box*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  // Spawned one unit apart (they have only just begun to fall).
  for (int i = 0; i < 3; ++i) {
    tw::Vec3 p = boxes[size_t(i)]->GetTransform().Position();
    EXPECT_NEAR(p.x, spot.x, 1e-3f);
    EXPECT_NEAR(p.z, spot.z, 1e-3f);
    // The tolerance of 0.05 leaves room for the little the boxes have fallen since they were
    // spawned; the sideways checks can be much tighter because they fall straight down.
    EXPECT_NEAR(p.y, spot.y + float(i), 0.05f) << i;
    EXPECT_EQ(boxes[size_t(i)]->GetTransform().Parent(), &m_Engine.GetScene().Find("Spots")->GetTransform().Find("MysteryBoxSpot")->GetGameObject()->GetTransform());
  }
  Seconds(4);
  // Fetched and sorted again, since the heights have changed since the first call.
  boxes = Boxes();
  // The resting height of one box on another: the three origins should end near 0, 0.26 and 0.52.
  // The tolerance of 0.03 is far below one box height, so two boxes sunk into each other would
  // fail.
  const float height = 0.26f;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(boxes[size_t(i)]->GetTransform().Position().y, height * float(i), 0.03f) << i;

  const auto& records = Inventory().BoxesList();
  ASSERT_EQ(records.size(), 3u);
  for (const auto& r : records) {
    EXPECT_EQ(int(r->Size), 6);
    EXPECT_EQ(r->ProductID, 1);
    EXPECT_EQ(r->ProductCount, 12);
    EXPECT_FALSE(r->IsOpen);
  }
  EXPECT_TRUE(SaveManager::Instance()->Progression.MysteryBox);
  for (Box* b : boxes) EXPECT_TRUE(b->IconShown());

  ASSERT_TRUE(SaveManager::Instance()->Save());
  Json saved = NewestSave()["Progression"];
  EXPECT_TRUE(saved["MysteryBox"].get<bool>());
  ASSERT_EQ(saved["BoxDatas"].size(), 3u);
  // The saved JSON was read before this, so the loaded boxes are compared with what was written to
  // the save and not with the old scene's objects.
  LoadScene();
  boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  ASSERT_EQ(Inventory().BoxesList().size(), 3u);
  // Record i is compared with saved entry i, so loading must also keep the order of the list. The
  // distance of 0.01 allows for a slight resettling but not for a box dropped again from its spawn
  // height.
  for (size_t i = 0; i < 3; ++i) {
    const Json& p = saved["BoxDatas"][i]["Transform"]["Position"];
    tw::Vec3 at{p["x"].get<float>(), p["y"].get<float>(), p["z"].get<float>()};
    const BoxData& r = *Inventory().BoxesList()[i];
    EXPECT_LT(tw::Distance(r.Transform.Position, at), 0.01f) << i;
    EXPECT_EQ(r.ProductCount, 12);
    EXPECT_EQ(r.ProductID, 1);
  }
  // After a reload the boxes stand under the generator.
  for (Box* b : boxes) EXPECT_EQ(b->GetTransform().Parent(), &BoxGenerator::Instance()->GetTransform());
}

// The lid's lock and the removal of the units both take 0.7 s from the last move. Timeline of the
// first half: open at 0, plain close refused at 0.3, forced close at 0.3, units still there at
// 0.8, gone at 1.1.
TEST_F(BoxesTest, OpeningLaysTheUnitsOutOnTheGridAndTheLockRefusesASecondMoveFor07Seconds) {
  Box* box = GiftBox();
  box->OpenBox();
  ASSERT_TRUE(box->IsOpen());
  ASSERT_EQ(box->Products().size(), 12u);
  EXPECT_FALSE(box->IconShown());
  const int ignore = tw::Layers::NameToLayer("Ignore Raycast");
  for (Product* unit : box->Products()) EXPECT_EQ(unit->GetGameObject()->Layer, ignore);
  // Index 7 counts from 0, so this is the eighth unit of the grid. The local position is used so
  // that the result does not depend on where the box came to rest.
  tw::Vec3 seventh = box->Products()[7]->GetTransform().LocalPosition();
  EXPECT_NEAR(seventh.x, 0.003f, 1e-4f);
  EXPECT_NEAR(seventh.y, 0.0f, 1e-4f);
  EXPECT_NEAR(seventh.z, -0.001f, 1e-4f);

  // Within the lock: a close is refused unless forced, and an open is refused.
  Seconds(0.3f);
  box->CloseBox(false);
  EXPECT_TRUE(box->IsOpen());
  box->CloseBox(true);
  EXPECT_FALSE(box->IsOpen());
  // The forced close skips the lock left by the opening but starts one of its own, so this open is
  // refused straight after it.
  box->OpenBox();
  EXPECT_FALSE(box->IsOpen());
  // The units go and the icon returns 0.7 s after the close, not before.
  Seconds(0.5f);
  // By now 0.8 s have passed since the opening but only 0.5 s since the close, which shows that
  // the wait is counted from the close.
  EXPECT_EQ(box->Products().size(), 12u);
  EXPECT_FALSE(box->IconShown());
  Seconds(0.3f);
  // The unit objects exist for an opened box and are dropped after it closes; the stock itself is
  // the count, which stays 12 with no unit in the scene.
  EXPECT_TRUE(box->Products().empty());
  EXPECT_FALSE(box->SpawnedProducts());
  EXPECT_TRUE(box->IconShown());
  EXPECT_EQ(box->ProductCount(), 12);
  EXPECT_FALSE(box->InAnimationTransition());

  // The lock runs on real time: it expires while the game is paused.
  tw::Time::SetTimeScale(0);
  box->OpenBox();
  EXPECT_TRUE(box->InAnimationTransition());
  Seconds(0.8f);
  EXPECT_FALSE(box->InAnimationTransition());
  // Not forced, so it succeeds only because the lock ran out during the 0.8 s with the time scale
  // at 0.
  box->CloseBox(false);
  EXPECT_FALSE(box->IsOpen());
  // The time scale is static state and not the box's, so it is put back instead of being left at
  // 0.
  tw::Time::SetTimeScale(1);
}

TEST_F(BoxesTest, AReopenedBoxKeepsItsUnitsAndGivesEveryOneOnce) {
  Box* box = GiftBox();
  box->OpenBox();
  Seconds(0.8f);
  box->CloseBox(false);
  Seconds(0.3f);
  // Still inside the close's wait: the open is refused; after it the units are gone.
  Seconds(0.6f);
  box->OpenBox();
  ASSERT_TRUE(box->IsOpen());
  ASSERT_EQ(box->Products().size(), 12u);
  int taken = 0;
  // The loop ends on the null that an empty box gives. A unit handed out twice would push the
  // tally above 12, and a lost one would leave it below. Units go back to the pool, as the box no
  // longer owns them once they are taken.
  while (Product* unit = box->GetProductFromBox()) {
    ++taken;
    ProductPool::Return(unit);
  }
  EXPECT_EQ(taken, 12);
  EXPECT_EQ(box->GetProductFromBox(), nullptr);
  // Refilled with one unit and closed, it opens again with that one unit.
  Seconds(0.8f);
  box->AddProduct(1, ProductPool::Get(*PriceManager::FindProduct(1), nullptr));
  // Not forced, so it needs the 0.8 s waited since the opening to be past the lock.
  box->CloseBox(false);
  ASSERT_FALSE(box->IsOpen());
  Seconds(0.8f);
  EXPECT_TRUE(box->Products().empty());
  box->OpenBox();
  // The reopened box lays out its current count, 1, and not a full grid of 12.
  EXPECT_EQ(box->Products().size(), 1u);
  EXPECT_EQ(box->ProductCount(), 1);
}

TEST_F(BoxesTest, TakingTheLastUnitEmptiesTheBoxAndAUnitOfAnotherProductRelabelsIt) {
  Box* box = GiftBox();
  box->OpenBox();
  const int defaultLayer = tw::Layers::NameToLayer("Default");
  for (int i = 0; i < 12; ++i) {
    Product* unit = box->GetProductFromBox();
    ASSERT_NE(unit, nullptr) << i;
    // Taking a unit undoes the "Ignore Raycast" layer that units have while they lie in the box.
    EXPECT_EQ(unit->GetGameObject()->Layer, defaultLayer);
    ProductPool::Return(unit);
  }
  // Product -1 means no product. Taking the last unit clears the label along with the count, and
  // that is what lets the box accept a different product below.
  EXPECT_EQ(box->ProductID(), -1);
  EXPECT_EQ(box->ProductCount(), 0);
  EXPECT_FALSE(box->Full());
  // Forced, because no time has run since the opening and a plain close would be refused.
  box->CloseBox(true);
  Seconds(0.8f);
  EXPECT_FALSE(box->IconShown());  // an empty box pictures nothing

  box->OpenBox();
  const ProductSO* water = PriceManager::FindProduct(5);
  // A precondition and not a result: if the catalogue gave product 5 another box size, the test
  // stops here instead of failing further down for a less obvious reason.
  ASSERT_EQ(water->GridLayoutInBox.boxSize, BoxSize::_40x26x26);
  box->AddProduct(5, ProductPool::Get(*water, nullptr));
  // The first unit put into an empty box decides its product, count and picture together.
  EXPECT_EQ(box->ProductID(), 5);
  EXPECT_EQ(box->ProductCount(), 1);
  EXPECT_EQ(box->IconTexture(), "product_5");
  Seconds(0.8f);
  box->CloseBox(false);
  Seconds(0.8f);
  EXPECT_TRUE(box->IconShown());
  // The record is the inventory's: the relabelled box is saved as such.
  EXPECT_EQ(box->Data()->ProductID, 5);
  // The search compares shared pointers, so it finds the very record the box holds and not merely
  // one with equal values. A box that changed a private copy would fail here, and its new label
  // would be missing from the books.
  EXPECT_NE(std::find(Inventory().BoxesList().begin(), Inventory().BoxesList().end(), box->Data()),
            Inventory().BoxesList().end());
}

TEST_F(BoxesTest, RackingClosesAnOpenBoxAtOnceAndPickingItUpLeavesItClosedAndLoose) {
  Box* box = GiftBox();
  box->OpenBox();
  Seconds(0.2f);
  // Only 0.2 s after the opening, so racking has to get past the lock; a plain close at this
  // moment would be refused.
  box->SetRacked(true);
  EXPECT_FALSE(box->IsOpen());
  EXPECT_TRUE(box->IsRacked());
  EXPECT_EQ(box->GetGameObject()->Tag, "Racked Box");
  Seconds(0.8f);
  EXPECT_TRUE(box->Products().empty());
  // Taken up, it leaves the rack.
  EXPECT_TRUE(box->InstantInteract());
  EXPECT_FALSE(box->IsRacked());
  EXPECT_EQ(box->GetGameObject()->Tag, "Untagged");
  EXPECT_FALSE(box->IsOpen());
  // One interaction both takes the box off the rack and puts it in the player's hands, still
  // closed.
  ASSERT_TRUE(PlayerObjectHolder::Instance()->Carrying());
  EXPECT_EQ(PlayerObjectHolder::Instance()->CurrentObject(), box->GetGameObject());
}

TEST_F(BoxesTest, APooledBoxLosesItsUnitsAndPendingStepsAndComesBackAsAFreshEmptyBox) {
  Box* box = GiftBox();
  box->OpenBox();
  Seconds(0.8f);
  box->CloseBox(false);
  // Holding the record keeps it alive after the reset, for two uses: RemoveBox() needs it to find
  // the entry, and the later comparison needs its address not to be reused by a new record.
  std::shared_ptr<BoxData> old = box->Data();
  // Binned at once, as the bin does: reset, out of the books, back to the pool.
  box->ResetBox();
  // A reset drops the units at once, without the 0.7 s wait that follows an ordinary close.
  EXPECT_TRUE(box->Products().empty());
  EXPECT_FALSE(box->IsOpen());
  EXPECT_EQ(box->ProductID(), -1);
  EXPECT_EQ(box->GetGameObject()->Layer, tw::Layers::NameToLayer("Interactable"));
  // Resetting the box does not replace this step: the books are told separately, and the count
  // goes from 3 to 2 before the box returns to the pool.
  Inventory().RemoveBox(old);
  tw::ObjectPool::Current()->Return(box->GetGameObject());
  EXPECT_EQ(Inventory().BoxesList().size(), 2u);

  Box* again = BoxGenerator::Instance()->SpawnBox(PriceManager::FindProduct(1), {-3, 0, 3}, tw::Quat::Identity());
  ASSERT_EQ(again, box);  // the same object, warm from the pool
  // The object is reused but its record is not, so changes to the new box cannot reach the one
  // that was thrown away.
  EXPECT_NE(again->Data(), old);
  again->Setup(1, true);
  again->OpenBox();
  ASSERT_EQ(again->Products().size(), 12u);
  // The close made before the box was pooled never fires on its next life.
  Seconds(0.5f);
  EXPECT_EQ(again->Products().size(), 12u);
  EXPECT_TRUE(again->IsOpen());
  EXPECT_EQ(Inventory().BoxesList().size(), 3u);
}

TEST_F(BoxesTest, SavedRecordsLoadClosedCappedAndRepaired) {
  // Registered before the load because the message is logged while the records are being read.
  m_Log.Expect("holds product 999, which the catalogue lacks; it loads as an empty box");
  LoadFrom({{"Progression",
             {{"MysteryBox", true},
              {"BoxDatas", Json::array({BoxRecord(1, 7, true, {-3, 0, 4}), BoxRecord(1, 15, false, {-2, 0, 4}),
                                        BoxRecord(999, 4, false, {-1, 0, 4}), BoxRecord(1, -3, false, {0, 0, 4}),
                                        BoxRecord(1, 0, true, {1, 0, 4})})}}}});
  ASSERT_EQ(Inventory().BoxesList().size(), 5u);
  std::vector<Box*> boxes = m_Engine.GetScene().FindObjectsOfType<Box>();
  ASSERT_EQ(boxes.size(), 5u);
  // Finds a box by its saved x, so the test does not depend on the order of the search. The
  // records stand 1 apart and the margin is 0.2, so at most one box matches; null means none did.
  auto at = [&](float x) {
    for (Box* b : boxes)
      if (std::abs(b->Data()->Transform.Position.x - x) < 0.2f) return b;
    return (Box*)nullptr;
  };
  Seconds(1);
  Box* open = at(-3);
  // Saved as open, yet it loads closed with its 7 units kept as a count and no unit objects laid
  // out.
  EXPECT_FALSE(open->IsOpen());
  EXPECT_EQ(open->ProductCount(), 7);
  EXPECT_TRUE(open->Products().empty());
  EXPECT_TRUE(open->IconShown());
  Box* over = at(-2);
  over->OpenBox();
  // Saved with 15 units but capped at the 12 that fit, so the opened box shows as many units as it
  // counts.
  EXPECT_EQ(over->ProductCount(), 12);
  EXPECT_EQ(over->Products().size(), 12u);
  // Three kinds of record end as the same empty box: an unknown product (999), a negative count
  // (-3) and a count of 0. In the last two the product was valid, but without units the label goes
  // too.
  for (float x : {-1.0f, 0.0f, 1.0f}) {
    Box* empty = at(x);
    EXPECT_EQ(empty->ProductID(), -1) << x;
    EXPECT_EQ(empty->ProductCount(), 0) << x;
    EXPECT_FALSE(empty->IconShown()) << x;
  }
  // No gift for a game that had it.
  EXPECT_EQ(boxes.size(), 5u);
}

TEST_F(BoxesTest, AnOlderSaveWithoutBoxesOrFlagReceivesTheGiftOnce) {
  // The save has neither the flag nor a box list, so the missing flag must read as "not given
  // yet". The gift then sets it, and the save and reload below must find 3 boxes, not 6.
  LoadFrom({{"Progression", {{"Money", 500}}}});
  EXPECT_EQ(Inventory().BoxesList().size(), 3u);
  EXPECT_TRUE(SaveManager::Instance()->Progression.MysteryBox);
  Seconds(2);
  SaveAndReload();
  EXPECT_EQ(Inventory().BoxesList().size(), 3u);
  EXPECT_EQ(m_Engine.GetScene().FindObjectsOfType<Box>().size(), 3u);
}

TEST_F(BoxesTest, TheDisplayedCountsStartFromTheShelvesAndClampWhenMoreIsRemoved) {
  Json slots = Json::array();
  slots.push_back({{"Products", {{"1", 5}}}, {"ProductPrice", Json::object()}});
  // A slot labelled for product 4 with nothing on it, which must still count as displayed. The six
  // empty slots added next bring the display to eight.
  slots.push_back({{"Products", {{"4", 0}}}, {"ProductPrice", Json::object()}});
  for (int i = 0; i < 6; ++i) slots.push_back({{"Products", Json::object()}, {"ProductPrice", Json::object()}});
  Json display = {{"Transform",
                   {{"Position", {{"x", -2}, {"y", 0}, {"z", 6}}}, {"Rotation", {{"x", 0}, {"y", 1}, {"z", 0}, {"w", 0}}}}},
                  {"DisplaySlots", slots},
                  {"FurnitureID", 1}};
  LoadFrom({{"Progression", {{"MysteryBox", true}, {"DisplayDatas", Json::array({display})}}}});
  // The fallback of -1 tells a missing entry from an entry of 0: product 4 must answer 0 here,
  // since its empty slot is still labelled.
  EXPECT_EQ(Inventory().Products().Get(1, -1), 5);
  EXPECT_EQ(Inventory().Products().Get(4, -1), 0);
  EXPECT_TRUE(Inventory().IsProductDisplayed(4));
  // This list leaves out products with a count of 0, so product 4 is displayed by
  // IsProductDisplayed() and yet absent here.
  EXPECT_EQ(Inventory().DisplayedProducts(), std::vector<int>{1});
  EXPECT_EQ(Inventory().ProductCount(1), 5);

  struct Case {
    int entry, removed;
    bool warns;
  };
  // Worked through: 2 - 3 stops at 0 and warns, 2 - 2 reaches 0 silently, and 3 - 1 leaves 2
  // silently. Reaching exactly 0 is therefore no reason for a warning.
  for (Case c : {Case{2, 3, true}, Case{2, 2, false}, Case{3, 1, false}}) {
    // Each round starts from 0 by removing exactly what is there: the 5 from the shelves in the
    // first round, then whatever the previous round left.
    Inventory().RemoveProductFromDisplay(One(1, Inventory().Products().Get(1)));  // to 0, silently
    Inventory().AddProductToDisplay(One(1, c.entry));
    m_Log.Capture();
    // Counted after the set-up calls, so the comparison below sees only lines logged by the one
    // removal under test.
    size_t before = m_Log.Capture().Lines().size();
    Inventory().RemoveProductFromDisplay(One(1, c.removed));
    EXPECT_EQ(Inventory().Products().Get(1), std::max(0, c.entry - c.removed)) << c.entry << " - " << c.removed;
    size_t after = m_Log.Capture().Lines().size();
    if (c.warns) {
      ASSERT_EQ(after, before + 1);
      // The number in the text is what was really removed, 2, and not the 3 that were asked for.
      EXPECT_EQ(m_Log.Capture().Lines().back().Text, "Removed only 2 products since that's the count in inventory");
      EXPECT_EQ(m_Log.Capture().Lines().back().Level, tw::LogLevel::WARNING);
    } else {
      EXPECT_EQ(after, before);
    }
  }
  m_Log.Expect("Removed only 2 products since that's the count in inventory");
  m_Log.Expect("Can't remove a product that doesn't exist inside inventory");
  // A copy, not a reference, so the comparison after the failed removal is with the books as they
  // were.
  tw::OrderedMap<int, int> books = Inventory().Products();
  // Product 9 has no entry at all, unlike one that stands at 0. That is an error and changes
  // nothing, where removing too many is a warning and clamps.
  Inventory().RemoveProductFromDisplay(One(9));
  EXPECT_EQ(m_Log.Capture().Lines().back().Level, tw::LogLevel::ERROR);
  EXPECT_TRUE(Inventory().Products() == books);
}

TEST_F(BoxesTest, SellingTheLastUnitKeepsTheProductDisplayedAndBoxedUnitsAreNotCounted) {
  LoadFrom({{"Progression", {{"MysteryBox", true}}}});
  ASSERT_TRUE(Command("displays.fill 0 0 1 1").Ok);
  ASSERT_TRUE(Command("box.spawn 5").Ok);
  EXPECT_EQ(Inventory().DisplayedProducts(), std::vector<int>{1});
  DisplaySlot* slot = DisplayManager::Instance()->Displays()[0]->Slots()[0];
  // Taking the unit off the shelf and taking it off the books are two separate steps, so both are
  // done here, one after the other.
  Product* unit = slot->TakeProductFromDisplay();
  ASSERT_NE(unit, nullptr);
  Inventory().RemoveProductFromDisplay(One(1));
  ProductPool::Return(unit);
  // The entry stays at 0 after the last sale: the product still counts as displayed but no longer
  // appears in the list of those with stock.
  EXPECT_TRUE(Inventory().IsProductDisplayed(1));
  EXPECT_TRUE(Inventory().DisplayedProducts().empty());
  // The box of product 5 adds nothing to the displayed counts; its 12 units show up under "boxes"
  // instead.
  EXPECT_EQ(Inventory().ProductCount(5), 0);
  EXPECT_EQ(State("inventory"), nlohmann::ordered_json({{"1", 0}}));
  EXPECT_EQ(State("boxes")["5"]["units"], 12);
}

TEST_F(BoxesTest, DeliveriesAddFullRecordsAndFailuresAreLoggedWithoutABox) {
  LoadFrom({{"Progression", {{"MysteryBox", true}}}});
  tw::CommandResult r = Command("box.spawn 2 2");
  ASSERT_TRUE(r.Ok);
  // A reference to the live list, so the third delivery further down is seen through it without
  // asking again.
  const auto& records = Inventory().BoxesList();
  ASSERT_EQ(records.size(), 2u);
  tw::Vec3 point = m_Engine.GetScene().Find("Spots")->GetTransform().Find("DeliveryPoint")->Position();
  for (const auto& rec : records) {
    EXPECT_EQ(rec->ProductID, 2);
    EXPECT_EQ(rec->ProductCount, PriceManager::FindProduct(2)->ProductAmountOnPurchase);
    EXPECT_EQ(rec->Size, BoxSize::_30x20x20);
    EXPECT_LT(std::abs(rec->Transform.Position.x - point.x) + std::abs(rec->Transform.Position.z - point.z), 0.05f);
  }
  for (Box* b : m_Engine.GetScene().FindObjectsOfType<Box>())
    EXPECT_EQ(b->GetTransform().Parent(), &BoxGenerator::Instance()->GetTransform());
  // A later delivery stacks on what still lies there rather than inside it.
  Seconds(1);
  // Read after a second of settling, and from the higher of the two boxes, because the next box
  // must clear the whole pile and not just the first one.
  float top = std::max(records[0]->Transform.Position.y, records[1]->Transform.Position.y);
  ASSERT_TRUE(Command("box.spawn 2").Ok);
  EXPECT_GT(records.back()->Transform.Position.y, top + 0.19f);
  EXPECT_FALSE(Command("box.spawn 999").Ok);
  EXPECT_FALSE(Command("box.spawn 1 0").Ok);

  BoxGenerator& generator = *BoxGenerator::Instance();
  struct Case {
    std::function<bool()> Spawn;
    std::string Text;
  };
  // The casts choose the overload: a bare nullptr would fit both the product and the furniture
  // version of SpawnBox(). Each lambda turns the returned pointer into a bool, true if a box was
  // made.
  std::vector<Case> cases = {
      {[&] { return generator.SpawnBox(static_cast<const ProductSO*>(nullptr), {}, tw::Quat::Identity()) != nullptr; },
       "Private: Product (ProductSO) is null"},
      {[&] { return generator.SpawnBox(static_cast<const FurnitureSO*>(nullptr), {}, tw::Quat::Identity()) != nullptr; },
       "Private: Shelf (FurnitureSO) is null"},
  };
  for (Case& c : cases) {
    m_Log.Expect(c.Text);
    EXPECT_FALSE(c.Spawn());
    EXPECT_EQ(m_Log.Capture().Lines().back().Text, c.Text);
  }
  m_Log.Expect("There's no ProductSO with ID: 999");
  Box* box = m_Engine.GetScene().FindObjectsOfType<Box>().front();
  box->Setup(999, true);
  EXPECT_EQ(m_Log.Capture().Lines().back().Text, "There's no ProductSO with ID: 999");
  // Three boxes came from the two successful commands (2 + 1); the refused commands and the null
  // spawns added no record.
  EXPECT_EQ(records.size(), 3u);
  // An unknown product leaves the box as it was, still labelled 2, instead of emptying it.
  EXPECT_EQ(box->ProductID(), 2);
}

// Paid stock is never lost: a box that falls out of the world (here, one saved where nothing lies
// beneath) comes back at the delivery point with its units, and then lies still there.
TEST_F(BoxesTest, ABoxThatFallsOutOfTheWorldComesBackToTheDeliveryPointWithItsUnits) {
  m_Log.Expect("A box of Crunch Oats fell out of the world; it is back at the delivery point");
  LoadFrom({{"Progression", {{"MysteryBox", true}, {"BoxDatas", Json::array({BoxRecord(1, 7, false, {300, 1, 300})})}}}});
  Seconds(5);  // fifty metres down and back
  const auto& records = Inventory().BoxesList();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->ProductID, 1);
  EXPECT_EQ(records[0]->ProductCount, 7);
  tw::Vec3 point = Box::DeliveryPoint(&m_Engine.GetScene())->Position();
  // The return puts the box at the delivery point, and this further wait gives it time to land and
  // fall asleep before its pose is checked.
  Seconds(4);
  Box* box = m_Engine.GetScene().FindObjectsOfType<Box>().front();
  tw::Vec3 at = records[0]->Transform.Position;
  EXPECT_LT(std::abs(at.x - point.x) + std::abs(at.z - point.z), 0.05f);
  EXPECT_NEAR(at.y, point.y, 0.02f) << "landed on the floor there";
  EXPECT_EQ(box->GetTransform().Position(), at) << "the record follows the box";
  EXPECT_TRUE(box->GetGameObject()->GetComponent<tw::Rigidbody>()->IsSleeping());
  // Exactly one message over the whole run, so the box did not fall a second time after it was put
  // back.
  EXPECT_EQ(m_Log.Capture().CountContaining("fell out of the world"), 1);
}

// A box at rest costs the frame nothing, yet its record never falls behind: whatever moves it
// next (the physics, a teleport, its own lid) brings its steps back, and it rests again once still.
TEST_F(BoxesTest, ABoxWokenAfterRestingRecordsItsNewPose) {
  Box* box = GiftBox();
  Seconds(3);
  // GiftBox() returns the lowest box, which has two others on it; the top one is used instead, and
  // its rigidbody is fetched only after this change.
  box = Boxes().back();  // the top of the stack, free to be knocked off
  auto* body = box->GetGameObject()->GetComponent<tw::Rigidbody>();
  struct Case {
    const char* what;
    std::function<void()> wake;
  };
  // The order matters: each case starts from where the one before left the box, and the lid is
  // opened last, so the box is still open after the loop.
  const Case cases[] = {
      {"knocked off by the physics", [&] { body->AddImpulse({1.5f, 1.0f, 0.5f}); }},
      {"set down elsewhere", [&] { box->GetTransform().SetPosition(box->GetTransform().Position() + tw::Vec3{0.6f, 0.4f, 0}); }},
      {"opened where it lies", [&] { box->OpenBox(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both must hold before each wake, or the checks after it would prove nothing: a box that had
    // never stopped updating would pass them too.
    ASSERT_TRUE(body->IsSleeping());
    ASSERT_FALSE(box->Updating()) << "a sleeping box gets no steps";
    tw::Vec3 rested = box->GetTransform().Position();
    // Exact equality, with no tolerance: the last pose written before the box went to sleep must
    // be its final one.
    ASSERT_EQ(box->Data()->Transform.Position, rested);
    c.wake();
    Step(2);
    EXPECT_TRUE(box->Updating());
    Seconds(3);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_FALSE(box->Updating()) << "still again";
    EXPECT_EQ(box->Data()->Transform.Position, box->GetTransform().Position()) << "the record followed";
    EXPECT_EQ(box->Data()->Transform.Rotation, box->GetTransform().Rotation());
  }
  EXPECT_TRUE(box->IsOpen());
  // The save has it where it last came to rest.
  tw::Vec3 last = box->GetTransform().Position();
  ASSERT_TRUE(SaveManager::Instance()->Save());
  Json saved = NewestSave();
  int found = 0;
  // The saved boxes are searched by position, not by index. Each match within 0.0001 adds 1, so a
  // total of 1 shows that the pose was saved and that no other record shares it.
  for (const Json& r : saved["Progression"]["BoxDatas"]) {
    const Json& p = r["Transform"]["Position"];
    found += tw::Distance({p["x"].get<float>(), p["y"].get<float>(), p["z"].get<float>()}, last) < 1e-4f;
  }
  EXPECT_EQ(found, 1);
}

TEST_F(BoxesTest, ABoxWithoutItsDefinitionOrPlacingModeSaysSoAndStillAnswers) {
  LoadFrom({{"Progression", {{"MysteryBox", true}}}});
  m_Log.Expect("Couldn't get box's BoxPlacingMode component");
  m_Log.Expect("There's no BoxSO with ID: 99");
  // The batch lets the id be set before the box starts up, so its lookup uses 99 and logs the
  // second expected message. The object is given a Box and nothing else, which accounts for the
  // first.
  m_Engine.GetScene().BeginBatch();
  tw::GameObject* object = m_Engine.GetScene().CreateObject("BrokenBox");
  Box* box = object->AddComponent<Box>();
  box->m_ID = 99;
  m_Engine.GetScene().EndBatch();
  Step();
  EXPECT_EQ(box->BoxSO(), nullptr);
  // Without a catalogue entry or hands to ride in, the box still works as a box.
  box->Setup(1, false);
  // The lid has to work without a definition: the box opens with a count of 0, and asking it for a
  // unit gives null.
  box->OpenBox();
  EXPECT_EQ(box->ProductCount(), 0);
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(box->GetProductFromBox(), nullptr);
}

}  // namespace
}  // namespace tillwick::testing
