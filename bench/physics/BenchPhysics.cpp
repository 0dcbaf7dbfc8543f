// Queries in a store-sized scene: ~300 box colliders (floor, walls, shelf rows with their boards
// and a few boxes on them), as the crosshair ray and the ground check see it every frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

namespace tw {
namespace {

struct Store {
  Engine engine;
  PhysicsWorld* world;
  CharacterController* player;

  Store() {
    auto w = std::make_unique<PhysicsWorld>();
    world = w.get();
    engine.AddSystem(std::move(w));
    Scene& s = engine.GetScene();
    auto box = [&](Vec3 p, Vec3 size, int layer = Layers::DEFAULT) {
      GameObject* o = s.CreateObject("Box");
      o->Layer = layer;
      o->GetTransform().SetPosition(p);
      o->AddComponent<BoxCollider>()->Size = size;
    };
    box({0, -0.5f, 0}, {30, 1, 20});
    for (float x : {-15.0f, 15.0f}) box({x, 1.5f, 0}, {0.2f, 3, 20});
    for (float z : {-10.0f, 10.0f}) box({0, 1.5f, z}, {30, 3, 0.2f});
    // 8 rows of 6 shelves, each shelf a frame and 4 boards, with a product box on 2 boards.
    for (int row = 0; row < 8; ++row)
      for (int i = 0; i < 6; ++i) {
        Vec3 base{-12.0f + float(i) * 2.2f + 1.0f, 0, -8.0f + float(row) * 2.2f};
        box(base + Vec3{0, 1, 0}, {2, 2, 0.05f});
        for (int b = 0; b < 4; ++b) box(base + Vec3{0, 0.3f + 0.45f * float(b), 0.25f}, {2, 0.04f, 0.5f});
        box(base + Vec3{-0.5f, 0.45f, 0.25f}, {0.3f, 0.25f, 0.3f}, Layers::NameToLayer("Interactable"));
      }
    GameObject* p = s.CreateObject("Player");
    p->Layer = Layers::NameToLayer("Player");
    p->GetTransform().SetPosition({0, 0.1f, -9});
    player = p->AddComponent<CharacterController>();
    player->Center = {0, 1, 0};
    engine.Step(0.02f);
  }
};

// Each query runs against a still scene, or with one product box moved before every query (a
// restocker carrying it), which makes the world look at every collider's transform stamp.
enum Scenario { STILL = 0, ONE_MOVING = 1 };

struct Mover {
  GameObject* Object;
  float Step = 0;
  void operator()(Scenario s) {
    if (s != ONE_MOVING) return;
    Step += 0.01f;
    Object->GetTransform().SetPosition({std::sin(Step) * 0.5f, 0.45f, 3.0f});
  }
};

GameObject* CarriedBox(Store& store) {
  GameObject* o = store.engine.GetScene().CreateObject("Carried");
  o->Layer = Layers::NameToLayer("Interactable");
  o->GetTransform().SetPosition({0, 0.45f, 3.0f});
  o->AddComponent<BoxCollider>()->Size = {0.3f, 0.25f, 0.3f};
  store.engine.Step(0.02f);
  return o;
}

void BM_RaycastInStore(benchmark::State& state) {
  Store store;
  Mover move{CarriedBox(store)};
  auto scenario = Scenario(state.range(0));
  LayerMask mask = PhysicsWorld::kDefaultRaycastLayers & ~Layers::MaskOf(Layers::NameToLayer("Player"));
  int hits = 0;
  float angle = 0;
  for (auto _ : state) {
    move(scenario);
    angle += 0.7f;
    Vec3 dir = Quat::Euler(10, angle, 0) * Vec3::Forward();
    RaycastHit hit;
    hits += store.world->Raycast({0, 1.6f, -9}, dir, 3.0f, mask, false, hit);
  }
  benchmark::DoNotOptimize(hits);
  state.counters["colliders"] = double(store.world->ColliderCount());
}
BENCHMARK(BM_RaycastInStore)->ArgName("moving")->Arg(STILL)->Arg(ONE_MOVING);

void BM_GroundCheckInStore(benchmark::State& state) {
  Store store;
  Mover move{CarriedBox(store)};
  auto scenario = Scenario(state.range(0));
  LayerMask ground = Layers::MaskOf(Layers::DEFAULT);
  int found = 0;
  for (auto _ : state) {
    move(scenario);
    found += store.world->CheckSphere({0, -0.04f, -9}, 0.28f, ground, false);
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_GroundCheckInStore)->ArgName("moving")->Arg(STILL)->Arg(ONE_MOVING);

// The character itself moves, so every move after the first sees a changed transform.
void BM_CharacterMoveInStore(benchmark::State& state) {
  Store store;
  float side = 0.06f;
  for (auto _ : state) {
    side = -side;  // back and forth along the front wall
    store.player->Move({side, -0.04f, 0});
  }
}
BENCHMARK(BM_CharacterMoveInStore);

// The player standing still: each frame's move is only the pull of gravity into the floor.
void BM_StandingCharacterMove(benchmark::State& state) {
  Store store;
  for (int i = 0; i < 5; ++i) store.player->Move({0, -1.0f / 60, 0});
  for (auto _ : state) benchmark::DoNotOptimize(store.player->Move({0, -1.0f / 60, 0}));
}
BENCHMARK(BM_StandingCharacterMove);

// What a query pays before it starts, and what a step pays.
void BM_QuerySyncInStore(benchmark::State& state) {
  Store store;
  Mover move{CarriedBox(store)};
  auto scenario = Scenario(state.range(0));
  for (auto _ : state) {
    move(scenario);
    store.world->SyncForQuery();
  }
}
BENCHMARK(BM_QuerySyncInStore)->ArgName("moving")->Arg(STILL)->Arg(ONE_MOVING);

// Fifty customers (capsules that move through their Transforms, as navigation agents move them)
// walking in the back of the store while the player's crosshair ray looks along the front: a
// still crowd against a walking one. Each iteration is one frame's walk and one ray; the time is
// the ray's alone (with what it has to bring up to date first), the walk is not counted.
void BM_RaycastWithWalkingAgents(benchmark::State& state) {
  Store store;
  std::vector<GameObject*> agents;
  for (int i = 0; i < 50; ++i) {
    GameObject* o = store.engine.GetScene().CreateObject("Customer");
    o->GetTransform().SetPosition({-12.0f + float(i % 10) * 2.5f, 0, 4.0f + float(i / 10) * 1.1f});
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->Center = {0, 0.9f, 0};
    capsule->Radius = 0.3f;
    capsule->Height = 1.8f;
    agents.push_back(o);
  }
  store.engine.Step(0.02f);
  bool walking = state.range(0) != 0;
  LayerMask mask = PhysicsWorld::kDefaultRaycastLayers & ~Layers::MaskOf(Layers::NameToLayer("Player"));
  int hits = 0;
  float angle = 0, t = 0;
  for (auto _ : state) {
    if (walking) {
      t += 1.0f / 60;
      for (size_t i = 0; i < agents.size(); ++i) {
        Transform& tr = agents[i]->GetTransform();
        Vec3 p = tr.Position();
        tr.SetPositionAndRotation({p.x + std::sin(t + float(i)) * 0.02f, 0, p.z},
                                  Quat::Euler(0, std::sin(t + float(i)) * 90, 0));
      }
    }
    angle += 0.7f;
    Vec3 dir = Quat::Euler(10, std::sin(angle) * 40, 0) * Vec3::Right();
    RaycastHit hit;
    auto start = std::chrono::steady_clock::now();
    hits += store.world->Raycast({-8, 1.6f, -9}, dir, 3.0f, mask, false, hit);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastWithWalkingAgents)->ArgName("walking")->Arg(0)->Arg(1)->UseManualTime();

void BM_FullSyncInStore(benchmark::State& state) {
  Store store;
  for (auto _ : state) store.world->SyncTransforms();
}
BENCHMARK(BM_FullSyncInStore);

}  // namespace
}  // namespace tw
