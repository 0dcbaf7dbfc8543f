#pragma once
// "Main Scene" with the Market's ordering cart and listings at hand: the cart, the two viewers,
// the part's own shipping table, and a way to start from a written save.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/computer/DeliveryManager.h"
#include "game/computer/MarketShoppingCart.h"
#include "game/computer/ProductViewer.h"
#include "game/computer/SalesItem.h"
#include "game/core/MoneyManager.h"
#include "engine/runtime/Rounding.h"
#include "game/core/SaveManager.h"
#include "tests/game/computer/ComputerFixture.h"

namespace tillwick::test {

class OrderingSceneTest : public ComputerSceneTest {
 protected:
  void SetUp() override {
    ComputerSceneTest::SetUp();
    Fetch();
  }
  void Fetch() {
    cart = MarketShoppingCart::Instance();
    products = GetScene().FindObjectOfType<ProductViewer>();
    furniture = GetScene().FindObjectOfType<FurnituresViewer>();
    ASSERT_TRUE(cart && products && furniture);
    // The table the tests reason with: (1-5: 10), (6-10: 20).
    cart->m_ShippingCosts = {{{1, 5}, 10}, {{6, 10}, 20}};
    cart->UpdateTotalPrice();
  }
  // Starts from a save holding these containers (merged over a finished tutorial).
  void LoadSave(const nlohmann::json& document) {
    namespace fs = std::filesystem;
    fs::path dir = SaveManager::DataFolder();
    for (auto& f : fs::directory_iterator(dir)) fs::remove_all(f.path());
    nlohmann::json doc = {{"Onboarding", {{"Step", 18}, {"LightsTutorial", true}}}};
    doc.update(document);
    std::ofstream(dir / "01-01-2026-08-00-00.es3") << doc.dump();
    fs::last_write_time(dir / "01-01-2026-08-00-00.es3", fs::file_time_type::clock::now() - std::chrono::hours(24));
    Reload();
  }
  void Reload() {
    if (ComputerInteraction::Instance()) ComputerInteraction::Instance()->onComputerInteractionStopped.RemoveAll(this);
    ASSERT_TRUE(m_Engine.LoadScene("Main Scene"));
    Step(2);
    Refetch();
    Fetch();
  }
  std::shared_ptr<ItemQuantity> Line(int id, int count) {
    auto q = std::make_shared<ItemQuantity>();
    q->Products[id] = count;
    return q;
  }
  ProgressionContainer& Progression() { return SaveManager::Instance()->Progression; }

  MarketShoppingCart* cart = nullptr;
  ProductViewer* products = nullptr;
  FurnituresViewer* furniture = nullptr;
};

}  // namespace tillwick::test
