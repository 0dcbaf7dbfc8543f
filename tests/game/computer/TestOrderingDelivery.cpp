// Deliveries land as tidy stacks at the delivery point: two full orders in a row, the first left
// where it landed, come to rest inside the store, none in another box or in the ceiling; their
// poses and an unpaid cart come back after a reload.
#include <gtest/gtest.h>

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/stock/Box.h"
#include "tests/game/computer/OrderingFixture.h"

namespace tillwick::test {
namespace {

class OrderingDeliveryTest : public OrderingSceneTest {
 protected:
  struct Placed {
    tw::Vec3 Position, Size;
    bool Sleeping;
  };
  std::vector<Placed> Delivered() {
    std::vector<Placed> out;
    for (Box* box : GetScene().FindObjectsOfType<Box>()) {
      if (!box->GetGameObject()->ActiveInHierarchy() || box->ProductID() < 0) continue;
      auto* c = box->GetGameObject()->GetComponent<tw::BoxCollider>();
      auto* body = box->GetGameObject()->GetComponent<tw::Rigidbody>();
      out.push_back({box->GetTransform().Position(), c ? tw::Vec3(c->Size) : tw::Vec3{}, body && body->IsSleeping()});
    }
    return out;
  }
};

TEST_F(OrderingDeliveryTest, TwoFullOrdersComeToRestInsideTheStoreAndSurviveAReload) {
  MoneyManager::Instance()->SetMoney(1000);
  size_t before = Delivered().size();
  cart->AddProduct(Line(1, 10), SalesType::PRODUCT);
  cart->AddProduct(Line(3, 10), SalesType::PRODUCT);
  ASSERT_TRUE(cart->Purchase());
  Seconds(1);
  cart->AddProduct(Line(5, 20), SalesType::PRODUCT);
  ASSERT_TRUE(cart->Purchase());
  Seconds(3);

  std::vector<Placed> boxes = Delivered();
  ASSERT_EQ(boxes.size(), before + 40);
  const float ceiling = 3.275f;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Placed& a = boxes[i];
    EXPECT_TRUE(a.Sleeping) << i << " still moves at " << a.Position.x << " " << a.Position.y << " " << a.Position.z;
    EXPECT_GT(a.Position.x, -8.1f);
    EXPECT_LT(a.Position.x, 28.1f);
    EXPECT_GT(a.Position.z, 0.0f);
    EXPECT_LT(a.Position.z, 12.1f);
    EXPECT_GT(a.Position.y, -0.02f);
    EXPECT_LT(a.Position.y + a.Size.y, ceiling) << i;
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Placed& b = boxes[j];
      // Upright boxes overlap when all three axes overlap by more than a touch.
      bool overlap = std::fabs(a.Position.x - b.Position.x) < (a.Size.x + b.Size.x) / 2 - 0.02f &&
                     std::fabs(a.Position.z - b.Position.z) < (a.Size.z + b.Size.z) / 2 - 0.02f &&
                     std::fabs((a.Position.y + a.Size.y / 2) - (b.Position.y + b.Size.y / 2)) < (a.Size.y + b.Size.y) / 2 - 0.02f;
      EXPECT_FALSE(overlap) << i << " and " << j;
    }
  }

  // An unpaid cart and the boxes' poses come back.
  cart->AddProduct(Line(2, 4), SalesType::PRODUCT);
  cart->AddProduct(Line(9, 1), SalesType::SHELF);
  ASSERT_TRUE(SaveManager::Instance()->Save());
  std::vector<tw::Vec3> poses;
  for (const auto& r : Progression().BoxDatas) poses.push_back(r->Transform.Position);
  Reload();
  ASSERT_EQ(Progression().BoxDatas.size(), poses.size());
  for (size_t i = 0; i < poses.size(); ++i) EXPECT_LT(tw::Distance(Progression().BoxDatas[i]->Transform.Position, poses[i]), 0.01f);
  ASSERT_EQ(cart->CartItems().size(), 2u);
  EXPECT_EQ(cart->RowFor(2, SalesType::PRODUCT)->Count(), 4);
  EXPECT_EQ(cart->RowFor(9, SalesType::SHELF)->Count(), 1);
  EXPECT_FLOAT_EQ(cart->OrderTotalPrice(), tw::RoundMoney(1.4f * 8 * 4) + 60);
  EXPECT_EQ(cart->m_CartItemCountText->Text, "5/20");
}

TEST_F(OrderingDeliveryTest, ASavedLineTheCatalogueNoLongerHasIsDroppedAtLoad) {
  m_Log.Expect("dropped a saved cart line of product 999");
  LoadSave(nlohmann::json::parse(R"({"Progression": {"CurrentDay": 2, "CartData": {"ProductInCarts": [
      {"Products": {"999": 2}}, {"Products": {"1": 3}}]}}})"));
  ASSERT_EQ(cart->CartItems().size(), 1u);
  EXPECT_EQ(cart->CartItems()[0]->ProductID(), 1);
  EXPECT_EQ(cart->Data().ProductInCarts.size(), 1u);
  EXPECT_FLOAT_EQ(cart->OrderTotalPrice(), 3 * 38.4f);
}

}  // namespace
}  // namespace tillwick::test
