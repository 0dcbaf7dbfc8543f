// The runtime's semantics that the game's rules lean on.
#include <gtest/gtest.h>

#include <set>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/ExecutionOrder.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/runtime/Pause.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Singleton.h"
#include "engine/runtime/Time.h"

using namespace tw;

namespace {

// Pins down the runtime rules that game code depends on: event dispatch, component lifecycle,
// transforms, routines, random ranges, rounding, scene loading and pausing. Small components and
// listeners write what happens to them into a list or counter, and the tests compare that with the
// expected order. Tests that need time to pass build an Engine and advance it with Step, which
// runs updates and routines and then carries out deferred destruction and scene loads. The
// lifecycle tests share one trace, so each clears it before use.
struct Listener {
  std::vector<std::string>* Calls;
  std::string Name;
  void OnPing(int) { Calls->push_back(Name); }
};

TEST(Event, RunsInSubscriptionOrderAndIgnoresDuplicates) {
  std::vector<std::string> calls;
  Event<int> ev;
  Listener a{&calls, "a"}, b{&calls, "b"};
  ev.Add(&a, &Listener::OnPing);
  ev.Add(&b, &Listener::OnPing);
  ev.Add(&a, &Listener::OnPing);  // same subscriber and handler: no effect
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  ev.RemoveAll(&a);
  calls.clear();
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

// Additions and removals are treated differently during a dispatch: a new subscriber waits for the
// next Invoke, while a removed one is skipped at once.
TEST(Event, DispatchWorksOnASnapshot) {
  Event<> ev;
  std::vector<int> calls;
  int owner1 = 0, owner2 = 0, owner3 = 0;
  ev.Add(&owner1, [&] {
    calls.push_back(1);
    ev.Add(&owner3, [&] { calls.push_back(3); });  // added during dispatch: not called now
    ev.Remove(&owner2);                              // removed during dispatch: not called after
  });
  ev.Add(&owner2, [&] { calls.push_back(2); });
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  calls.clear();
  ev.Invoke();
  // The handler of owner1 adds owner3 again in this second run, and that does not show up in the
  // same dispatch either.
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

// A component that subscribed and was destroyed without removing itself is never called: the
// handler would reach freed memory (ASan watches this test).
TEST(Event, ADestroyedSubscriberIsNeverCalled) {
  struct Counter : Component {
    int* Calls = nullptr;
    void Count(int n) { *Calls += n; }
  };
  Scene scene;
  int calls = 0;
  Event<int> ev;
  auto make = [&] {
    auto* c = scene.CreateObject("listener")->AddComponent<Counter>();
    c->Calls = &calls;
    return c;
  };
  Counter* first = make();
  ev.Add(first, &Counter::Count);
  // The lambda holds a raw pointer the event cannot see into. Passing first as the owner is what
  // ties the handler to the component's life.
  ev.Add(first, [first](int n) { first->Count(10 * n); }, 1);
  ev.Invoke(1);
  // 1 from Count plus 10 from the lambda.
  ASSERT_EQ(calls, 11);
  ASSERT_TRUE(ev.Contains(first));
  scene.DestroyImmediate(first->GetGameObject());
  // Checked before the next Invoke: a dead subscriber already counts as none, without a dispatch
  // to clear it out.
  EXPECT_FALSE(ev.HasSubscribers());
  ev.Invoke(1);
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(ev.Count(), 0u);

  // Subscriptions of plain objects (not engine objects) are kept until removed.
  Listener plain{nullptr, "plain"};
  std::vector<std::string> log;
  plain.Calls = &log;
  ev.Add(&plain, &Listener::OnPing);
  Counter* second = make();
  ev.Add(second, &Counter::Count);
  ev.Invoke(2);
  // 11 from before plus 2 from the second counter. The first one's handlers add nothing.
  EXPECT_EQ(calls, 13);
  EXPECT_EQ(log.size(), 1u);
  ev.Remove(second, &Counter::Count);  // removal stays available
  ev.Invoke(2);
  EXPECT_EQ(calls, 13);
  // The plain listener is what remains.
  EXPECT_EQ(ev.Count(), 1u);
}

// ---- lifecycle ----

std::vector<std::string> g_Trace;

struct Early : Component {
  void Awake() override { g_Trace.push_back("Early.Awake"); }
  void Start() override { g_Trace.push_back("Early.Start"); }
};
// Records its whole lifecycle, while Early leaves out OnEnable and Update. That is why the
// expected traces hold more entries for Late.
struct Late : Component {
  void Awake() override { g_Trace.push_back("Late.Awake"); }
  void OnEnable() override { g_Trace.push_back("Late.OnEnable"); }
  void Start() override { g_Trace.push_back("Late.Start"); }
  void Update() override { g_Trace.push_back("Late.Update"); }
  void OnDisable() override { g_Trace.push_back("Late.OnDisable"); }
  void OnDestroy() override { g_Trace.push_back("Late.OnDestroy"); }
};

TEST(Lifecycle, BatchWakesInStartOrderThenStartsBeforeFirstUpdate) {
  // The lower order goes first, so Early wakes and starts before Late although it is created after
  // it.
  ExecutionOrder::Set<Early>(-100);
  g_Trace.clear();
  Engine engine;
  Scene& s = engine.GetScene();
  s.BeginBatch();
  s.CreateObject("late")->AddComponent<Late>();
  s.CreateObject("early")->AddComponent<Early>();
  // Inside a batch AddComponent holds Awake back, so objects can be wired together before any of
  // them wakes.
  EXPECT_TRUE(g_Trace.empty());
  s.EndBatch();
  EXPECT_EQ(g_Trace, (std::vector<std::string>{"Early.Awake", "Late.Awake", "Late.OnEnable"}));
  g_Trace.clear();
  // Start waits for the first step. Both Starts run before the first Update.
  engine.Step(1 / 60.f);
  EXPECT_EQ(g_Trace, (std::vector<std::string>{"Early.Start", "Late.Start", "Late.Update"}));
}

TEST(Lifecycle, DeactivationAndDeferredDestruction) {
  g_Trace.clear();
  Engine engine;
  Scene& s = engine.GetScene();
  GameObject* parent = s.CreateObject("parent");
  GameObject* child = s.CreateObject("child", &parent->GetTransform());
  Late* late = child->AddComponent<Late>();
  engine.Step(1 / 60.f);
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(g_Trace.back(), "Late.OnDisable");
  // Active again, so that the destruction below has an OnDisable to send.
  parent->SetActive(true);

  Handle<Late> handle(late);
  Handle<GameObject> childHandle(child);
  // Destroying the parent takes the child and its components along.
  s.Destroy(parent);
  EXPECT_TRUE(handle);  // still there until the frame ends
  g_Trace.clear();
  engine.Step(1 / 60.f);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(handle.Get(), nullptr);
  // There is no Late.Update in the trace: once marked for destruction the component is not updated
  // in its last frame, but it is still disabled before OnDestroy.
  EXPECT_EQ(g_Trace, (std::vector<std::string>{"Late.OnDisable", "Late.OnDestroy"}));
  EXPECT_EQ(s.Find("child"), nullptr);
}

TEST(Transform, ReparentingKeepsOrResetsTheWorldPose) {
  Engine engine;
  Scene& s = engine.GetScene();
  GameObject* a = s.CreateObject("a");
  a->GetTransform().SetPosition({1, 0, 0});
  a->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
  GameObject* b = s.CreateObject("b");
  b->GetTransform().SetPosition({1, 0, 1});
  // With true the world position stays and the local one is recomputed.
  b->GetTransform().SetParent(&a->GetTransform(), true);
  Vec3 p = b->GetTransform().Position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.z, 1, 1e-5);
  // Yaw of 90 degrees turns forward (z) to right (x).
  Vec3 f = a->GetTransform().Forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
  b->GetTransform().SetParent(nullptr, true);
  // With false the local values stay and the world pose changes. Detached, b has the local
  // position (1, 0, 1), so its local z remains 1; keeping the world pose would have given (-1, 0,
  // 0) under the turned parent.
  b->GetTransform().SetParent(&a->GetTransform(), false);
  EXPECT_NEAR(b->GetTransform().LocalPosition().z, 1, 1e-5);
  EXPECT_EQ(a->GetTransform().Find("b"), &b->GetTransform());
}

struct Manager : Singleton<Manager> {};

TEST(Singleton, SetOnWakeClearedOnDestroy) {
  Engine engine;
  GameObject* o = engine.GetScene().CreateObject("m");
  Manager* m = o->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), m);
  engine.GetScene().Destroy(o);
  // Destroy is deferred, so the instance is cleared by the step and not by the call.
  engine.Step(0.01f);
  EXPECT_EQ(Manager::Instance(), nullptr);
}

// ---- routines ----

struct Walker : Component {
  std::vector<std::string> Steps;
  // Waits on time, then on another routine. The outer routine goes on in the same step in which
  // the nested one finishes, so "nested" and "end" arrive together.
  Routine Walk() {
    Steps.push_back("begin");
    co_await WaitForSeconds(1.0f);
    Steps.push_back("after 1s");
    co_await Nested();
    Steps.push_back("end");
  }
  Routine Nested() {
    co_await NextFrame();
    Steps.push_back("nested");
  }
  // Stopping does not cut the body short: it runs on to its next co_await and is not resumed from
  // there. Other routines of the same component are stopped too.
  Routine StopsItself() {
    Steps.push_back("before stop");
    StopAllRoutines();
    co_await NextFrame();
    Steps.push_back("never");
  }
};

TEST(Routine, RunsToFirstWaitAtOnceAndFollowsGameTime) {
  Engine engine;
  auto* w = engine.GetScene().CreateObject("w")->AddComponent<Walker>();
  RoutineHandle h = w->StartRoutine(w->Walk());
  // StartRoutine runs the body up to its first wait, before any step.
  EXPECT_EQ(w->Steps, (std::vector<std::string>{"begin"}));
  Time::SetTimeScale(0);
  // 120 steps of 1/60 s are two seconds of real time but none of game time, so the one-second wait
  // makes no progress.
  for (int i = 0; i < 120; ++i) engine.Step(1 / 60.f);
  EXPECT_EQ(w->Steps.size(), 1u);  // game time frozen
  EXPECT_GE(Time::RealTime(), 1.9);
  Time::SetTimeScale(1);
  int frames = 0;
  // The limit of 200 frames makes a routine that does not wake fail the test instead of hanging
  // it.
  while (w->Steps.size() < 2 && frames < 200) {
    engine.Step(1 / 60.f);
    ++frames;
  }
  // One second at 1/60 s a step is 60 frames. The tolerance of 1 allows for rounding in the summed
  // float steps.
  EXPECT_NEAR(frames, 60, 1);
  EXPECT_EQ(w->Steps.back(), "after 1s");
  engine.Step(1 / 60.f);
  EXPECT_EQ(w->Steps, (std::vector<std::string>{"begin", "after 1s", "nested", "end"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST(Routine, StopFromInsideDoesNotContinue) {
  Engine engine;
  auto* w = engine.GetScene().CreateObject("w")->AddComponent<Walker>();
  w->StartRoutine(w->Walk());
  // Walk is waiting when this routine stops them both, so neither "after 1s" nor "never" may
  // appear in the two seconds that follow.
  w->StartRoutine(w->StopsItself());
  for (int i = 0; i < 120; ++i) engine.Step(1 / 60.f);
  EXPECT_EQ(w->Steps, (std::vector<std::string>{"begin", "before stop"}));
  EXPECT_EQ(RoutineScheduler::Get().CountOwnedBy(w), 0);
}

TEST(Routine, DeactivatingTheObjectStopsItsRoutines) {
  Engine engine;
  GameObject* o = engine.GetScene().CreateObject("w");
  auto* w = o->AddComponent<Walker>();
  w->StartRoutine(w->Walk());
  o->SetActive(false);
  // Activating the object again does not revive the routine, which must be started anew.
  o->SetActive(true);
  for (int i = 0; i < 120; ++i) engine.Step(1 / 60.f);
  EXPECT_EQ(w->Steps, (std::vector<std::string>{"begin"}));
}

// ---- helpers ----

TEST(Random, ThreeRangesHaveTheirEnds) {
  Random::Seed(42);
  std::set<int> excl, incl;
  float lo = 1, hi = 0;
  // With 4000 draws from three or four values, a missing end value points to a wrong range and not
  // to bad luck. The fixed seed keeps the run repeatable.
  for (int i = 0; i < 4000; ++i) {
    excl.insert(Random::RangeExclusive(0, 3));
    incl.insert(Random::RangeInclusive(0, 3));
    float f = Random::Range(2.0f, 3.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
  }
  EXPECT_EQ(excl, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(incl, (std::set<int>{0, 1, 2, 3}));
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::RangeExclusive(5, 5), 5);
  Random::Seed(7);
  // The same seed must give the same first draw.
  int a = Random::RangeInclusive(0, 1000);
  Random::Seed(7);
  EXPECT_EQ(Random::RangeInclusive(0, 1000), a);
}

TEST(OrderedMap, KeepsInsertionOrder) {
  OrderedMap<int, int> m;
  m[5] = 1;
  m[2] = 2;
  m[9] = 3;
  m[5] = 4;  // keeps its place
  EXPECT_EQ(m.Keys(), (std::vector<int>{5, 2, 9}));
  EXPECT_EQ(m.FirstKey(), 5);
  m.Remove(5);
  EXPECT_EQ(m.FirstKey(), 2);
  EXPECT_EQ(m.Get(42, -1), -1);
  // Get with a fallback does not insert the missing key, unlike the square brackets.
  EXPECT_FALSE(m.Contains(42));
}

TEST(Rounding, HalfToEvenOnTheWidenedFloat) {
  EXPECT_FLOAT_EQ(RoundMoney(2.675f), 2.67f);  // 2.675f is 2.67499995... as a double
  EXPECT_FLOAT_EQ(RoundMoney(2.125f), 2.12f);  // exact half: to even
  // 237.5 cents is also an exact half, and here the even neighbour is the upper one, 238.
  EXPECT_FLOAT_EQ(RoundMoney(2.375f), 2.38f);
  EXPECT_FLOAT_EQ(RoundMoney(-3.456f), -3.46f);
  // Scaled by 1000 this is 0.5, which goes to the even 0.
  EXPECT_DOUBLE_EQ(RoundHalfEven(0.0005, 3), 0.0);
}

}  // namespace

namespace {

TEST(SceneLoading, ReplacesTheSceneButKeepsSurvivors) {
  Engine engine;
  int built = 0;
  engine.SetSceneBuilder([&](Scene& scene, const std::string& name) {
    // A builder that returns false makes LoadScene fail.
    if (name == "Nowhere") return false;
    ++built;
    scene.CreateObject(name + " floor");
    return true;
  });
  ASSERT_TRUE(engine.LoadScene("Splash"));
  GameObject* keeper = engine.GetScene().CreateObject("Audio");
  keeper->DontDestroyOnLoad = true;
  Handle<GameObject> keep(keeper);
  // An ordinary object of the old scene, to compare with the survivor.
  Handle<GameObject> floor(engine.GetScene().Find("Splash floor"));
  ASSERT_TRUE(floor);

  // Asked for during a frame, the load happens at the frame's end.
  struct Loader : Component {
    void Update() override { Engine::Current()->LoadScene("Main Menu"); }
  };
  engine.GetScene().CreateObject("loader")->AddComponent<Loader>();
  engine.Step(1 / 60.f);
  EXPECT_EQ(engine.SceneName(), "Main Menu");
  EXPECT_FALSE(floor);
  EXPECT_TRUE(keep);
  // The survivor moves into the new scene, so its scene pointer must follow.
  EXPECT_EQ(keep->GetScene(), &engine.GetScene());
  EXPECT_NE(engine.GetScene().Find("Main Menu floor"), nullptr);
  EXPECT_EQ(built, 2);
  EXPECT_FALSE(engine.LoadScene("Nowhere"));
}

}  // namespace

namespace {

// Pausing by reasons: the game stands still while any is held and comes back to its base scale,
// not to 1, when the last goes; an owner that goes releases its reasons.
TEST(Pause, ReasonsHoldTheGameUntilTheLastIsReleased) {
  Engine engine;
  Scene& scene = engine.GetScene();
  GameObject* statement = scene.CreateObject("Statement");
  GameObject* menu = scene.CreateObject("PauseMenu");
  // Set before any hold, this is the base scale that must come back at the end.
  Time::SetTimeScale(2);
  Pause::Hold(*statement, "statement");
  Pause::Hold(*menu, "pause menu");
  Pause::Hold(*menu, "pause menu");  // held once
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_EQ(Pause::Reasons(), (std::vector<std::string>{"statement", "pause menu"}));
  Pause::Release(*menu, "pause menu");
  EXPECT_EQ(Time::TimeScale(), 0);  // the statement still pauses
  engine.Step(0.1f);
  EXPECT_EQ(Time::DeltaTime(), 0);
  // A reason is matched by owner as well as by text, so the same words from another owner release
  // nothing.
  Pause::Release(*menu, "statement");  // not the menu's to release
  EXPECT_TRUE(Pause::Paused());
  Pause::Release(*statement, "statement");
  EXPECT_EQ(Time::TimeScale(), 2);
  EXPECT_EQ(Time::BaseTimeScale(), 2);

  // A destroyed owner holds nothing from the next frame on.
  Pause::Hold(*menu, "pause menu");
  scene.Destroy(menu);
  // The menu still holds the game during this step. The next one runs at scale 2, so 0.1 s becomes
  // a delta of 0.2.
  engine.Step(0.1f);  // destroyed at this frame's end
  engine.Step(0.1f);
  EXPECT_FALSE(Pause::Paused());
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.2f);
}

// A new scene must not start frozen or fast: the old scene's pauses go with their owners and the
// base scale is back to 1. A survivor's reason stays.
TEST(Pause, ASceneLoadStartsAtTheNewScenesOwnPace) {
  Engine engine;
  engine.SetSceneBuilder([](Scene&, const std::string&) { return true; });
  GameObject* day = engine.GetScene().CreateObject("Day");
  Pause::Hold(*day, "statement");
  // Set during a hold, this changes the base scale while the game stays frozen.
  Time::SetTimeScale(3);
  ASSERT_TRUE(engine.LoadScene("Main Menu"));
  // Neither 0 from Day's hold nor 3 from the old base: both went with the old scene.
  EXPECT_EQ(Time::TimeScale(), 1);
  GameObject* loading = engine.GetScene().CreateObject("Loading");
  loading->DontDestroyOnLoad = true;
  Pause::Hold(*loading, "loading");
  ASSERT_TRUE(engine.LoadScene("Main Scene"));
  EXPECT_EQ(Pause::Reasons(), std::vector<std::string>{"loading"});
  // The survivor's hold crosses the load and keeps the new scene frozen until it is released.
  EXPECT_EQ(Time::TimeScale(), 0);
}

}  // namespace
