// Customers in "Main Scene", headless: the store's frame with 60 customers walking the street
// and the same frame without them, the crowd's own step with the 60 in it (so the customers'
// own share is the difference of the frames less the crowd step), and building one shopping
// list from pools the size of the whole range.
#include <benchmark/benchmark.h>

#include <numeric>

#include "bench/game/StreetBench.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/runtime/Random.h"
#include "game/customers/CustomerGenerator.h"
#include "game/customers/CustomerManager.h"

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
