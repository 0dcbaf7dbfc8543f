// Pools: reuse, placement, what returning stops and resets, and pools going with their scene.
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Tween.h"

using namespace tw;

namespace {

// Exercises the object pool through an engine that also runs tweens and routines. The fixture
// registers a template that builds a crate with a lid below it, and counts the builds to tell a
// reused instance from a new one. Tests take an instance with Get, change it or start work on it,
// give it back with Return, and run frames to see whether anything is still acting on it. Crate
// counts its enables and disables and clears Opened when disabled. LateFlag is not cleared there,
// so it exposes a routine that outlived the return.
struct Crate : Component {
  int Enables = 0, Disables = 0;
  bool Opened = false;    // reset when pooled
  bool LateFlag = false;  // set by a routine one second after Open
  void OnEnable() override { ++Enables; }
  void OnDisable() override {
    ++Disables;
    Opened = false;
  }
  void Open() {
    Opened = true;
    StartRoutine(SetFlagLater());
  }
  Routine SetFlagLater() {
    co_await WaitForSeconds(1.0f);
    LateFlag = true;
  }
};

// The engine owns both systems, and pool is a plain pointer into it. The pool must be added before
// Current can return it.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSystem(std::make_unique<TweenManager>());
    engine.AddSystem(std::make_unique<ObjectPool>());
    pool = ObjectPool::Current();
    pool->AddTemplate("Crate", [this](Scene& scene, Transform* parent) {
      // Goes up only when the template builds, so it stays put when an instance is reused.
      ++made;
      GameObject* o = scene.CreateObject("Crate", parent);
      o->AddComponent<Crate>();
      // A scale other than 1, so that restoring the authored scale differs from resetting to a
      // default.
      o->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
      GameObject* lid = scene.CreateObject("Lid", &o->GetTransform());
      // The lid has its own Crate, to show that a return reaches the children as well.
      lid->AddComponent<Crate>();
      return o;
    });
    shelf = engine.GetScene().CreateObject("Shelf");
    shelf->GetTransform().SetPosition({10, 0, 0});
  }
  void Run(float seconds) {
    // Steps are 0.1 s long. Adding 0.5 rounds the count instead of cutting it, so 1.5 s gives 15
    // steps even if the product falls just short.
    for (int i = 0; i < int(seconds * 10 + 0.5f); ++i) engine.Step(0.1f);
  }

  Engine engine;
  ObjectPool* pool = nullptr;
  GameObject* shelf = nullptr;
  int made = 0;
};

TEST_F(PoolTest, ReturnedInstancesAreReusedAndPlacedAnew) {
  GameObject* a = pool->Get("Crate", &shelf->GetTransform(), {11, 2, 0}, Quat::Euler(0, 90, 0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(a->GetTransform().Parent(), &shelf->GetTransform());
  EXPECT_NEAR(a->GetTransform().Position().x, 11, 1e-4f);
  // Get takes a world position: x = 11 under a shelf at x = 10 is local x = 1.
  EXPECT_NEAR(a->GetTransform().LocalPosition().x, 1, 1e-4f);
  EXPECT_TRUE(pool->IsInWorld(a));

  pool->Return(a);
  EXPECT_FALSE(pool->IsInWorld(a));
  EXPECT_TRUE(pool->IsPooled(a));
  EXPECT_FALSE(a->ActiveInHierarchy());
  // A parked instance leaves its parent, so it would not be lost along with the shelf.
  EXPECT_NE(a->GetTransform().Parent(), &shelf->GetTransform());
  pool->Return(a);  // twice: harmless, listed once
  EXPECT_EQ(pool->PooledCount("Crate"), 1);

  GameObject* again = pool->Get("Crate", nullptr, {0, 0, 5}, Quat::Identity());
  EXPECT_EQ(again, a);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(again->GetTransform().Parent(), nullptr);
  EXPECT_NEAR(again->GetTransform().Position().z, 5, 1e-4f);
  EXPECT_TRUE(again->ActiveInHierarchy());
  // Enabled once for each time it was handed out.
  EXPECT_EQ(a->GetComponent<Crate>()->Enables, 2);
  EXPECT_EQ(pool->PooledCount("Crate"), 0);

  GameObject* second = pool->Get("Crate");  // the pool is empty: a new one
  EXPECT_NE(second, a);
  EXPECT_EQ(made, 2);
}

TEST_F(PoolTest, ReturningStopsRoutinesAndTweensAndRunsTheDisableReset) {
  GameObject* c = pool->Get("Crate", &shelf->GetTransform());
  Crate* crate = c->GetComponent<Crate>();
  GameObject* lid = c->FindChild("Lid");
  Crate* lidCrate = lid->GetComponent<Crate>();
  // Both one-second routines are still waiting when the crate goes back after half a second.
  crate->Open();
  lidCrate->Open();
  // The three tweens cover the object's own transform, a child's transform and a component on the
  // child. Returning the crate must stop them all.
  auto move = Tweens::LocalMove(c->GetTransform(), {0, 3, 0}, 1);
  auto spin = Tweens::LocalRotate(lid->GetTransform(), Vec3{0, 90, 0}, 1);
  auto fade = Tweens::Float(lidCrate, 0, 1, 1, [](float) {});
  Run(0.5f);

  pool->Return(c);
  EXPECT_EQ(crate->Disables, 1);
  EXPECT_FALSE(crate->Opened);
  EXPECT_FALSE(move->IsActive());
  EXPECT_FALSE(spin->IsActive());
  EXPECT_FALSE(fade->IsActive());
  Vec3 parked = c->GetTransform().LocalPosition();
  // In total two seconds have passed since Open, well beyond the routine's wait and the length of
  // the tweens.
  Run(1.5f);
  EXPECT_FALSE(crate->LateFlag);
  EXPECT_FALSE(lidCrate->LateFlag);
  EXPECT_EQ(c->GetTransform().LocalPosition(), parked);

  // Taken again, the old routine stays dead.
  ASSERT_EQ(pool->Get("Crate"), c);
  // Activating the instance again must not resume the wait that was cut off.
  Run(1.5f);
  EXPECT_FALSE(crate->LateFlag);
}

TEST_F(PoolTest, ReusedInstanceGetsItsAuthoredPoseAndScaleBack) {
  GameObject* c = pool->Get("Crate", &shelf->GetTransform());
  c->GetTransform().SetLocalPosition({3, 3, 3});
  // The return comes from the tween's own completion callback, so the pool must cope with being
  // called while that tween is finishing.
  Tweens::ScaleUniform(c->GetTransform(), 0, 0.2f)->OnComplete([&] { pool->Return(c); });
  Run(0.5f);
  ASSERT_TRUE(pool->IsPooled(c));
  GameObject* again = pool->Get("Crate", &shelf->GetTransform());
  ASSERT_EQ(again, c);
  // The scale from the template, neither the 0 the tween ended on nor 1.
  EXPECT_EQ(c->GetTransform().LocalScale(), Vec3(0.5f, 0.5f, 0.5f));
  // Get without a position gives the authored local one, so the move to (3, 3, 3) is undone.
  EXPECT_EQ(c->GetTransform().LocalPosition(), Vec3());
}

TEST_F(PoolTest, UnknownKeysAndForeignObjects) {
  LogCapture log;
  EXPECT_EQ(pool->Get("Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("No pool template for \"Nothing\""));

  // A placed scene object was never pooled: returning it takes it out for good.
  GameObject* placed = engine.GetScene().CreateObject("Placed");
  Crate* crate = placed->AddComponent<Crate>();
  auto t = Tweens::LocalMove(placed->GetTransform(), {1, 0, 0}, 1);
  pool->Return(placed);
  // Disabled and its tween stopped at once, while the destruction waits for the frame's end. The
  // component must be read before the step that frees it.
  EXPECT_EQ(crate->Disables, 1);
  EXPECT_FALSE(t->IsActive());
  Handle<GameObject> h(placed);
  engine.Step(0.1f);
  EXPECT_FALSE(h);
}

TEST_F(PoolTest, PooledObjectDestroyedBehindThePoolsBackIsNotHandedOut) {
  GameObject* c = pool->Get("Crate");
  pool->Return(c);
  engine.GetScene().DestroyImmediate(c);
  GameObject* fresh = pool->Get("Crate");
  ASSERT_NE(fresh, nullptr);
  // The build count is compared and not the address, as a new object may be given the memory of
  // the old one.
  EXPECT_EQ(made, 2);
  EXPECT_TRUE(pool->IsInWorld(fresh));
}

TEST_F(PoolTest, PoolsGoWithTheirScene) {
  // LoadScene needs a builder, and an empty scene is enough here.
  engine.SetSceneBuilder([](Scene&, const std::string&) { return true; });
  pool->Return(pool->Get("Crate"));
  ASSERT_EQ(pool->PooledCount("Crate"), 1);
  ASSERT_TRUE(engine.LoadScene("Next"));
  // The parked instance belonged to the old scene and went with it, so the pool must forget it or
  // it would hand out a dead object.
  EXPECT_EQ(pool->PooledCount("Crate"), 0);
  GameObject* c = pool->Get("Crate");  // the template stays
  ASSERT_NE(c, nullptr);
  // Built again by the kept template, now in the new scene.
  EXPECT_EQ(made, 2);
  EXPECT_EQ(c->GetScene(), &engine.GetScene());
  pool->Return(c);
  EXPECT_EQ(pool->PooledCount("Crate"), 1);
}

TEST_F(PoolTest, MissingTemplatesComeFromTheSourceOnce) {
  int asked = 0;
  // Asked when a key has no template. A null answer means there is none, and Get then fails as it
  // does without a source.
  pool->SetTemplateSource([&](const PoolKey& key) -> PoolFactory {
    ++asked;
    if (key.Name != "Coin") return nullptr;
    return [](Scene& scene, Transform* parent) { return scene.CreateObject("Coin", parent); };
  });
  GameObject* coin = pool->Get("Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->Name, "Coin");
  // The first coin is still out, so this call has to build another, using the template the source
  // gave before.
  pool->Get("Coin");
  EXPECT_EQ(asked, 1);
  LogCapture log;
  EXPECT_EQ(pool->Get("Note"), nullptr);
  EXPECT_TRUE(log.Contains("No pool template for \"Note\""));
}

TEST_F(PoolTest, KeysByAddress) {
  // The key is the address and the value plays no part. Being static keeps that address valid and
  // unique as long as the pool may use it.
  static const int definition = 0;
  pool->AddTemplate(&definition, [](Scene& scene, Transform* parent) { return scene.CreateObject("Def", parent); });
  GameObject* o = pool->Get(&definition);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Name, "Def");
  pool->Return(o);
  EXPECT_EQ(pool->PooledCount(&definition), 1);
  // Keys by address and by name have separate counts.
  EXPECT_EQ(pool->PooledCount("Crate"), 0);
}

}  // namespace

namespace {

// To the world a returned object is gone: an InWorld handle stays none even after the pool hands
// the object out again (a mode must not find its binned box come back as someone else's), its
// subscriptions wait while it does, and a plain handle (its own parts') still reads it.
TEST_F(PoolTest, AReturnedObjectIsGoneToHandlesInWorldAndToEvents) {
  // The shelf has no parent, so this puts the crate at the top of the scene.
  GameObject* crate = pool->Get("Crate", shelf->GetTransform().Parent());
  auto* c = crate->GetComponent<Crate>();
  auto* lid = crate->FindChild("Lid")->GetComponent<Crate>();
  Handle<Crate> held = Handle<Crate>::InWorld(c);
  Handle<Crate> lidHeld = Handle<Crate>::InWorld(lid);
  Handle<Crate> own(c);
  Event<> ping;
  int calls = 0;
  // Subscribed in the name of the lid, so the test also covers parts below the returned object.
  ping.Add(lid, [&] { ++calls; });
  ping.Invoke();
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(held);

  pool->Return(crate);
  EXPECT_FALSE(held);
  EXPECT_FALSE(lidHeld);  // everything below the returned object goes with it
  EXPECT_TRUE(own);
  ping.Invoke();
  EXPECT_EQ(calls, 1);

  ASSERT_EQ(pool->Get("Crate"), crate);
  EXPECT_FALSE(held);  // handed out again: the old holder's handle stays none
  // A handle taken after the object was handed out again belongs to its new stay in the world and
  // is valid.
  EXPECT_TRUE(Handle<Crate>::InWorld(c));
  ping.Invoke();  // back in the world, its subscriptions are called again
  EXPECT_EQ(calls, 2);
}

}  // namespace
