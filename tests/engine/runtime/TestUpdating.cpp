// Components leaving and rejoining the per-frame lists: the order of the calls stays the start
// order whatever leaves when, changes made during a phase are safe, and a component resting until
// its object moves is brought back by any move, its own or an ancestor's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/ExecutionOrder.h"

using namespace tw;

namespace {

std::vector<std::string> g_Calls;

struct Ticker : Component {
  std::string Name;
  int Fixed = 0;
  std::function<void()> OnUpdate;  // runs inside its Update
  void Update() override {
    g_Calls.push_back("U" + Name);
    if (OnUpdate) OnUpdate();
  }
  void LateUpdate() override { g_Calls.push_back("L" + Name); }
  void FixedUpdate() override { ++Fixed; }
};
struct EarlyTicker : Ticker {};

struct Store {
  Engine engine;
  Scene& scene = engine.GetScene();
  Ticker* Add(const std::string& name, Transform* parent = nullptr) {
    Ticker* t = scene.CreateObject(name, parent)->AddComponent<Ticker>();
    t->Name = name;
    return t;
  }
  std::vector<std::string> Frame() {
    g_Calls.clear();
    engine.Step(1 / 60.f);
    return g_Calls;
  }
};

using Calls = std::vector<std::string>;

TEST(Updating, ARejoinedComponentTakesItsOldPlaceInTheStartOrder) {
  ExecutionOrder::Set<EarlyTicker>(-50);
  Store s;
  Ticker* a = s.Add("a");
  Ticker* b = s.Add("b");
  Ticker* c = s.Add("c");
  auto* early = s.scene.CreateObject("e")->AddComponent<EarlyTicker>();
  early->Name = "e";
  EXPECT_EQ(s.Frame(), (Calls{"Ue", "Ua", "Ub", "Uc", "Le", "La", "Lb", "Lc"}));

  a->SetUpdating(false);
  early->SetUpdating(false);
  EXPECT_FALSE(a->Updating());
  int aFixed = a->Fixed, bFixed = b->Fixed;
  EXPECT_EQ(s.Frame(), (Calls{"Ub", "Uc", "Lb", "Lc"}));
  for (int i = 0; i < 5; ++i) s.Frame();
  EXPECT_EQ(a->Fixed, aFixed);
  EXPECT_GT(b->Fixed, bFixed);

  // Back in creation order, not at the end; rejoining twice or leaving twice changes nothing.
  a->SetUpdating(true);
  a->SetUpdating(true);
  c->SetUpdating(false);
  c->SetUpdating(false);
  early->SetUpdating(true);
  EXPECT_EQ(s.Frame(), (Calls{"Ue", "Ua", "Ub", "Le", "La", "Lb"}));
  c->SetUpdating(true);
  EXPECT_EQ(s.Frame(), (Calls{"Ue", "Ua", "Ub", "Uc", "Le", "La", "Lb", "Lc"}));
}

TEST(Updating, ChangesDuringAPhaseTakeEffectSafely) {
  Store s;
  Ticker* a = s.Add("a");
  Ticker* b = s.Add("b");
  Ticker* c = s.Add("c");
  Ticker* d = s.Add("d");
  s.Frame();

  // Leaving is at once (c is skipped in this very phase, b leaves from inside its own Update);
  // joining waits for the next phase (the LateUpdate of the same frame).
  a->OnUpdate = [&] { c->SetUpdating(false); };
  b->OnUpdate = [&] { b->SetUpdating(false); };
  EXPECT_EQ(s.Frame(), (Calls{"Ua", "Ub", "Ud", "La", "Ld"}));
  b->OnUpdate = nullptr;
  a->OnUpdate = [&] { b->SetUpdating(true); };
  EXPECT_EQ(s.Frame(), (Calls{"Ua", "Ud", "La", "Lb", "Ld"}));

  // Leaving and rejoining within one phase: skipped for the rest of it, called once afterwards.
  a->OnUpdate = [&] {
    d->SetUpdating(false);
    d->SetUpdating(true);
  };
  EXPECT_EQ(s.Frame(), (Calls{"Ua", "Ub", "La", "Lb", "Ld"}));
  // Rejoining then leaving before the merge leaves it out.
  a->OnUpdate = [&] {
    c->SetUpdating(true);
    c->SetUpdating(false);
  };
  EXPECT_EQ(s.Frame(), (Calls{"Ua", "Ub", "Ud", "La", "Lb", "Ld"}));

  // A component destroyed while out of the lists, and one destroyed after leaving them mid-phase.
  a->OnUpdate = nullptr;
  s.scene.Destroy(c->GetGameObject());
  b->OnUpdate = [&] {
    d->SetUpdating(false);
    s.scene.Destroy(d->GetGameObject());
  };
  EXPECT_EQ(s.Frame(), (Calls{"Ua", "Ub", "La", "Lb"}));
  b->OnUpdate = nullptr;
  EXPECT_EQ(s.Frame(), (Calls{"Ua", "Ub", "La", "Lb"}));
}

TEST(Updating, TheChoiceOutlivesDisablingAndWaitsForWaking) {
  Store s;
  Ticker* a = s.Add("a");
  Ticker* b = s.Add("b");
  s.Frame();
  b->SetUpdating(false);
  b->SetEnabled(false);
  b->SetEnabled(true);
  b->GetGameObject()->SetActive(false);
  b->GetGameObject()->SetActive(true);
  EXPECT_EQ(s.Frame(), (Calls{"Ua", "La"}));

  // Told before it wakes (inside a batch): it starts but gets no per-frame calls.
  s.scene.BeginBatch();
  Ticker* late = s.Add("n");
  late->SetUpdating(false);
  s.scene.EndBatch();
  EXPECT_EQ(s.Frame(), (Calls{"Ua", "La"}));
  EXPECT_TRUE(late->HasStarted());
  late->SetUpdating(true);
  b->SetUpdating(true);
  EXPECT_EQ(s.Frame(), (Calls{"Ua", "Ub", "Un", "La", "Lb", "Ln"}));
  (void)a;
}

TEST(Updating, RestingUntilMovedWakesOnAnyMoveOfTheObject) {
  Store s;
  GameObject* shelf = s.scene.CreateObject("shelf");
  Ticker* box = s.Add("box", &shelf->GetTransform());
  s.Frame();
  Transform& t = box->GetTransform();

  struct Move {
    const char* what;
    std::function<void()> move;
  };
  std::vector<Move> moves = {
      {"its own position", [&] { t.SetPosition(t.Position() + Vec3{0, 0.1f, 0}); }},
      {"its rotation", [&] { t.Rotate({0, 15, 0}); }},
      {"its scale", [&] { t.SetLocalScale(t.LocalScale() * 2.0f); }},
      {"its parent", [&] { shelf->GetTransform().SetPosition(shelf->GetTransform().Position() + Vec3{1, 0, 0}); }},
      {"a new parent", [&] { t.SetParent(nullptr); }},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    box->RestUntilMoved();
    EXPECT_EQ(s.Frame(), Calls{});
    EXPECT_EQ(s.Frame(), Calls{});
    m.move();
    EXPECT_TRUE(box->Updating());
    EXPECT_EQ(s.Frame(), (Calls{"Ubox", "Lbox"}));
  }

  // A pose changed before it rested that nobody looked at since still lets the next move reach it.
  t.SetParent(&shelf->GetTransform());
  shelf->GetTransform().SetPosition({5, 0, 0});
  box->RestUntilMoved();
  shelf->GetTransform().SetPosition({6, 0, 0});
  EXPECT_TRUE(box->Updating());

  // Told to rejoin, it no longer listens for moves; told to leave for good, neither.
  box->RestUntilMoved();
  box->SetUpdating(false);
  t.SetPosition({0, 3, 0});
  EXPECT_FALSE(box->Updating());
  EXPECT_EQ(s.Frame(), Calls{});

  // Destroyed while resting: moving what is left is harmless.
  box->RestUntilMoved();
  GameObject* object = box->GetGameObject();
  s.scene.Destroy(box);
  s.Frame();
  object->GetTransform().SetPosition({1, 1, 1});
  EXPECT_EQ(s.Frame(), Calls{});
}

}  // namespace
