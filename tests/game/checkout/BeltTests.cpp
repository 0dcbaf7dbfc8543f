// The belt's layout of a cart (first fit, line by line), hidden far lines and sliding, on small
// test belts and on the store's own checkout.
#include "engine/physics/Collider.h"
#include "engine/runtime/Scene.h"
#include "game/checkout/CheckoutBeltGrid.h"
#include "game/core/ProductSO.h"
#include "engine/graphics/Renderables.h"
#include "game/core/IDManager.h"
#include "game/core/ProductSO.h"
#include "game/player/Highlightable.h"
#include "tests/game/checkout/CheckoutFixture.h"

namespace tillwick::test {
namespace {

constexpr int kPasta = 2;  // Spiral Pasta, 2 x 1
constexpr int kBeans = 3;  // Baked Beans, 1 x 1
constexpr int kYoghurt = 22;  // Greek Yoghurt, 2 x 2
constexpr int kRoast = 8;  // Morning Roast, 2 x 2

class BeltTest : public CheckoutSceneTest {
 protected:
  CheckoutBelt* TestBelt(int width, int lines, int visible) {
    tw::GameObject* o = GetScene().CreateObject("TestBelt");
    auto* b = o->AddComponent<CheckoutBelt>();
    b->m_LineSize = {width, lines};
    b->m_VisibleLineLength = visible;
    b->GenerateGrid();
    return b;
  }
  struct Placed {
    int ID;
    tw::Vec2i Base;
    bool operator==(const Placed&) const = default;
  };
  static std::vector<Placed> Layout(const CheckoutBelt& b) {
    std::vector<Placed> out;
    for (Product* p : b.Products()) out.push_back({p->ProductSO()->ID, p->BaseGrid()});
    return out;
  }
  static std::vector<std::string> Occupied(const CheckoutBelt& b, int width, int lines) {
    std::vector<std::string> out;
    for (int y = 0; y < lines; ++y)
      for (int x = 0; x < width; ++x)
        if (b.Cell(x, y)->Occupied) out.push_back(b.Cell(x, y)->GetGameObject()->Name);
    return out;
  }
};

TEST_F(BeltTest, CartsAreLaidOutFirstFitLineByLine) {
  struct Case {
    int Width;
    std::vector<Placed> Expected;
    std::vector<std::string> Cells;
  };
  const Case cases[] = {
      // Line 0: pasta at x 0-1, beans at x 2; the second pasta on line 1.
      {3, {{kPasta, {0, 0}}, {kBeans, {2, 0}}, {kPasta, {0, 1}}}, {"0,0", "1,0", "2,0", "0,1", "1,1"}},
      // Both pastas on line 0, the beans on line 1.
      {4, {{kPasta, {0, 0}}, {kPasta, {2, 0}}, {kBeans, {0, 1}}}, {"0,0", "1,0", "2,0", "3,0", "0,1"}},
  };
  for (const Case& c : cases) {
    CheckoutBelt* b = TestBelt(c.Width, 4, 4);
    ItemQuantity cart = Cart({{kPasta, 2, 1.0f}, {kBeans, 1, 2.0f}});
    EXPECT_EQ(b->PlaceProducts(cart), 3) << c.Width;
    EXPECT_EQ(Layout(*b), c.Expected) << c.Width << " cells wide";
    EXPECT_EQ(Occupied(*b, c.Width, 4), c.Cells) << c.Width << " cells wide";
    EXPECT_TRUE(cart.Products.Empty());
    for (Product* p : b->Products()) EXPECT_EQ(p->Price(), p->ProductSO()->ID == kPasta ? 1.0f : 2.0f);
    b->ClearBelt();
    EXPECT_TRUE(Occupied(*b, c.Width, 4).empty());
  }
}

TEST_F(BeltTest, CellsAreNamedAndPlacedAndUnitsSitOnTheirCellsCentre) {
  CheckoutBelt* b = TestBelt(3, 2, 2);
  float g = b->m_GridSize;
  EXPECT_EQ(b->Cell(2, 1)->GetGameObject()->Name, "2,1");
  EXPECT_EQ(b->Cell(2, 1)->Matrix, (tw::Vec2i{2, 1}));
  tw::Vec3 cell = b->Cell(2, 1)->GetTransform().LocalPosition();
  EXPECT_NEAR(cell.x, -2 * g, 1e-5f);
  EXPECT_NEAR(cell.z, 1 * g, 1e-5f);
  ItemQuantity cart = Cart({{kPasta, 1, 1.0f}});
  b->PlaceProducts(cart);
  Product* pasta = b->Products().at(0);
  // Popping up from the customer's side, not yet scannable.
  EXPECT_FALSE(b->Scannable(pasta));
  Land(b);
  tw::Vec3 at = pasta->GetTransform().LocalPosition();
  EXPECT_NEAR(at.x, -0.5f * g, 1e-4f);
  EXPECT_NEAR(at.y, 0, 1e-4f);
  EXPECT_NEAR(at.z, 0, 1e-4f);
  EXPECT_NEAR(pasta->GetTransform().LocalScale().x, 1, 1e-4f);
  // Landed: it takes the crosshair on the product layer, outlined.
  EXPECT_TRUE(b->Scannable(pasta));
  EXPECT_TRUE(pasta->GetGameObject()->GetComponent<tw::Collider>()->Enabled());
  EXPECT_EQ(tw::Layers::LayerToName(pasta->GetGameObject()->Layer), "Product");
  EXPECT_TRUE(pasta->GetHighlightable()->HasOutline());
}

TEST_F(BeltTest, WhatDoesNotFitStaysInTheCart) {
  CheckoutBelt* b = TestBelt(2, 1, 1);
  ItemQuantity cart = Cart({{kPasta, 2, 1.0f}, {kBeans, 1, 2.0f}});
  EXPECT_EQ(b->PlaceProducts(cart), 1);
  EXPECT_EQ(cart.Products.At(kPasta), 1);
  EXPECT_EQ(cart.Products.At(kBeans), 1);
}

// A 2-deep unit based on the last visible line hangs past it: hidden, and not scannable, until
// the head lines empty and it slides in.
TEST_F(BeltTest, AFarUnitIsHiddenUntilItSlidesIntoView) {
  CheckoutBelt* b = TestBelt(4, 4, 3);
  ItemQuantity cart = Cart({{kYoghurt, 2, 1.0f}, {kRoast, 1, 3.0f}});
  ASSERT_EQ(b->PlaceProducts(cart), 3);
  std::vector<Product*> units = Land(b);
  Product* roast = units.at(2);
  ASSERT_EQ(roast->BaseGrid(), (tw::Vec2i{0, 2}));
  EXPECT_FALSE(roast->Visible());
  EXPECT_FALSE(b->Scannable(roast));
  b->ProductScanned(units[0]);
  EXPECT_FALSE(roast->Visible()) << "line 0 still holds a yoghurt";
  b->ProductScanned(units[1]);
  EXPECT_EQ(roast->BaseGrid(), (tw::Vec2i{0, 0}));
  EXPECT_TRUE(roast->Visible());
  Seconds(CheckoutBelt::m_SlidingTime + 0.1f);
  EXPECT_TRUE(b->Scannable(roast));
  tw::Vec3 at = roast->GetTransform().LocalPosition();
  EXPECT_NEAR(at.z, 0.5f * b->m_GridSize, 1e-4f);
  EXPECT_EQ(Occupied(*b, 4, 4), (std::vector<std::string>{"0,0", "1,0", "0,1", "1,1"}));
}

// A slide that catches a unit mid-hop lands it first: it keeps its collider and can be scanned.
TEST_F(BeltTest, ASlideFinishesALandingUnitsHop) {
  CheckoutBelt* b = TestBelt(2, 3, 3);
  ItemQuantity first = Cart({{kPasta, 1, 1.0f}});
  b->PlaceProducts(first);
  std::vector<Product*> units = Land(b);
  ItemQuantity second = Cart({{kBeans, 1, 2.0f}});
  b->PlaceProducts(second);  // line 1, still in the air
  Product* beans = b->Products().at(1);
  ASSERT_EQ(beans->BaseGrid(), (tw::Vec2i{0, 1}));
  b->ProductScanned(units[0]);
  EXPECT_EQ(beans->BaseGrid(), (tw::Vec2i{0, 0}));
  EXPECT_TRUE(b->Scannable(beans));
  EXPECT_TRUE(beans->GetGameObject()->GetComponent<tw::Collider>()->Enabled());
}

// Every product of the catalogue fits the store's checkout belt, the pizza (4 x 4) too.
TEST_F(BeltTest, EveryProductFitsTheStoresBelt) {
  EXPECT_GE(belt->m_LineSize.x, 4);
  EXPECT_GE(belt->m_VisibleLineLength, 4);
  for (const auto& p : IDManager::Instance()->Products()) {
    EXPECT_LE(p->ItemGridSize.x, belt->m_LineSize.x) << p->ProductName;
    EXPECT_LE(p->ItemGridSize.y, belt->m_VisibleLineLength) << p->ProductName;
  }
}

}  // namespace
}  // namespace tillwick::test
