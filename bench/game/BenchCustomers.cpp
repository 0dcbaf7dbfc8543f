// Customers in "Main Scene", headless: the store's frame with 60 customers walking the street
// and the same frame without them, the crowd's own step with the 60 in it (so the customers'
// own share is the difference of the frames less the crowd step); the same with 60 and 100
// customers shopping in a stocked store; and building one shopping list from pools the size of
// the whole range.
#include <benchmark/benchmark.h>

#include <numeric>

#include "bench/game/StreetBench.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Random.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerGenerator.h"
#include "game/customers/CustomerManager.h"
#include "game/days/StoreStatus.h"

namespace {

using tillwick::bench::Street;
using tillwick::bench::StreetScene;

// The still store (no walkers, no cars), with `customers` sent from the street to the door and
// given a few seconds to spread out along the pavement.
struct CustomerStore {
  StreetScene Scene;
  tw::Engine Engine;
  explicit CustomerStore(int customers) {
    tw::Log::SetStderrLevel(tw::LogLevel::ERROR);
    tw::InstallSystems(Engine);
    Scene.Load(Engine);
    StreetScene::Prepare(Engine, Street::OFF, 1 / 60.f);
    for (int i = 0; i < customers; ++i) tillwick::CustomerManager::Instance()->SpawnCustomer();
    for (int i = 0; i < 180; ++i) Engine.Step(1 / 60.f);
  }
};

void StoreFrame(benchmark::State& state, int customers) {
  CustomerStore store(customers);
  for (auto _ : state) store.Engine.Step(1 / 60.f);
  state.counters["customers"] = tillwick::CustomerGenerator::Instance()->ActiveCount();
}

void BM_StoreFrameWithoutCustomers(benchmark::State& state) { StoreFrame(state, 0); }
void BM_StoreFrameWith60WalkingCustomers(benchmark::State& state) { StoreFrame(state, 60); }
BENCHMARK(BM_StoreFrameWithoutCustomers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreFrameWith60WalkingCustomers)->Unit(benchmark::kMillisecond);

void BM_CrowdStepWith60WalkingCustomers(benchmark::State& state) {
  CustomerStore store(60);
  tw::NavigationWorld* nav = tw::NavigationWorld::Current();
  for (auto _ : state) nav->Step(1 / 60.f);
  state.counters["agents"] = nav->AgentCount();
}
BENCHMARK(BM_CrowdStepWith60WalkingCustomers)->Unit(benchmark::kMillisecond);

// Every slot of the three shelves filled, the store open, and `customers` let in at once across
// the shop floor, given a while to spread over the aisles, the checkout and the awaiting list.
struct ShoppingStore {
  StreetScene Scene;
  tw::Engine Engine;
  explicit ShoppingStore(int customers) {
    tw::Log::SetStderrLevel(tw::LogLevel::ERROR);
    tw::InstallSystems(Engine);
    Scene.Load(Engine);
    StreetScene::Prepare(Engine, Street::OFF, 1 / 60.f);
    auto& console = tw::CommandRegistry::Get();
    for (int d = 0; d < 3; ++d)
      for (int s = 0; s < 8; ++s)
        console.Execute("displays.fill " + std::to_string(d) + " " + std::to_string(s) + " " + std::to_string(1 + (d * 8 + s) % 4) + " 12");
    tillwick::StoreStatus::Instance()->SetIsOpen(true);
    tillwick::CustomerManager* manager = tillwick::CustomerManager::Instance();
    manager->SetCanSpawnCustomer(false);
    for (int i = 0; i < customers; ++i) {
      tw::Vec3 at{-6.5f + 13.0f * float(i % 10) / 9.0f, 0, 1.2f + 0.6f * float(i / 10)};
      if (tillwick::Customer* c = manager->SpawnCustomer(at)) c->StartShopping();
    }
    for (int i = 0; i < 600; ++i) Engine.Step(1 / 60.f);
  }
};

void ShoppingFrame(benchmark::State& state) {
  ShoppingStore store(int(state.range(0)));
  for (auto _ : state) store.Engine.Step(1 / 60.f);
  state.counters["customers"] = tillwick::CustomerGenerator::Instance()->ActiveCount();
}
BENCHMARK(ShoppingFrame)->Name("BM_StoreFrameWithShoppers")->Arg(0)->Arg(60)->Arg(100)->Unit(benchmark::kMillisecond);

void CrowdStepWithShoppers(benchmark::State& state) {
  ShoppingStore store(int(state.range(0)));
  tw::NavigationWorld* nav = tw::NavigationWorld::Current();
  for (auto _ : state) nav->Step(1 / 60.f);
  state.counters["agents"] = nav->AgentCount();
}
BENCHMARK(CrowdStepWithShoppers)->Name("BM_CrowdStepWithShoppers")->Arg(60)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_CreateShoppingListFrom41ProductPools(benchmark::State& state) {
  CustomerStore store(0);
  std::vector<int> pool(41);
  std::iota(pool.begin(), pool.end(), 1);
  auto strategy = std::make_shared<tillwick::CustomerStrategySO>();
  strategy->DisplayedProductsRate = 55;
  strategy->UnlockedProductsRate = 25;
  strategy->ExpectedProductsRate = 20;
  strategy->MaxProductVariantsCountToBuy = 5;
  strategy->MaxProductCountToBuy = 4;
  tillwick::CustomerManager* manager = tillwick::CustomerManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(manager->CreateShoppingList(strategy, pool, pool, pool));
}
BENCHMARK(BM_CreateShoppingListFrom41ProductPools)->Unit(benchmark::kMicrosecond);

}  // namespace
