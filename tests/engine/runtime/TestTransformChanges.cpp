// World poses kept between reads and brought up to date by changes anywhere up the chain; the
// change counter of each transform; components watched on a change queue.
#include <gtest/gtest.h>

#include <functional>

#include "engine/runtime/ChangeQueue.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Watched.h"

using namespace tw;

namespace {

// The world pose worked out from the local values, walking up the chain on every call.
struct Pose {
  Vec3 Position;
  Quat Rotation;
  Vec3 Scale;
};
Pose Walk(const Transform& t) {
  if (!t.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  Pose p = Walk(*t.Parent());
  return {p.Position + p.Rotation * tw::Scale(p.Scale, t.LocalPosition()), (p.Rotation * t.LocalRotation()).Normalized(),
          tw::Scale(p.Scale, t.LocalScale())};
}

void ExpectPose(const Transform& t) {
  Pose want = Walk(t);
  EXPECT_EQ(t.Position(), want.Position);
  EXPECT_EQ(t.Rotation(), want.Rotation);
  EXPECT_EQ(t.LossyScale(), want.Scale);
}

class Probe : public Component {
 public:
  Watched<float> Size{this, 1.0f};

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace

// Every kind of change, at every level of a chain, shows in the world poses read after it: the
// same numbers as walking the chain.
TEST(TransformCache, WorldPosesFollowEveryChangeUpTheChain) {
  Scene scene;
  Transform& root = scene.CreateObject("root")->GetTransform();
  Transform& mid = scene.CreateObject("mid", &root)->GetTransform();
  Transform& leaf = scene.CreateObject("leaf", &mid)->GetTransform();
  Transform& other = scene.CreateObject("other")->GetTransform();
  mid.SetLocalPosition({1, 0, 0});
  leaf.SetLocalPosition({0, 2, 0.5f});
  other.SetPosition({5, 5, 5});
  other.SetEulerAngles({0, 90, 0});
  std::vector<std::function<void()>> changes = {
      [&] { root.SetPosition({3, 1, -2}); },
      [&] { root.SetEulerAngles({10, 40, 0}); },
      [&] { mid.SetLocalScale({2, 1, 0.5f}); },
      [&] { mid.Rotate({0, 30, 0}); },
      [&] { leaf.SetPosition({0, 0, 0}); },
      [&] { leaf.SetRotation(Quat::Euler(5, 5, 5)); },
      [&] { mid.SetParent(&other, true); },
      [&] { mid.SetParent(&root, false); },
      [&] { root.SetPositionAndRotation({-1, 0, 4}, Quat::Euler(0, -20, 0)); },
      [&] { leaf.LookAt({10, 0, 10}); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    changes[i]();
    for (const Transform* t : {&root, &mid, &leaf, &other}) ExpectPose(*t);
  }
  // Points go through the kept pose both ways.
  Vec3 w = leaf.TransformPoint({1, 2, 3});
  Vec3 back = leaf.InverseTransformPoint(w);
  EXPECT_NEAR(back.x, 1, 1e-4f);
  EXPECT_NEAR(back.y, 2, 1e-4f);
  EXPECT_NEAR(back.z, 3, 1e-4f);
}

TEST(TransformCache, VersionMovesWithTheWorldPoseOnly) {
  Scene scene;
  Transform& parent = scene.CreateObject("parent")->GetTransform();
  Transform& child = scene.CreateObject("child", &parent)->GetTransform();
  Transform& sibling = scene.CreateObject("sibling")->GetTransform();
  auto versions = [&] { return std::vector<unsigned long>{parent.Version(), child.Version(), sibling.Version()}; };
  auto before = versions();
  parent.SetPosition({1, 0, 0});
  auto after = versions();
  EXPECT_NE(after[0], before[0]);
  EXPECT_NE(after[1], before[1]);  // moved with its parent
  EXPECT_EQ(after[2], before[2]);
  child.SetLocalRotation(Quat::Euler(0, 10, 0));
  EXPECT_EQ(parent.Version(), after[0]);
  EXPECT_NE(child.Version(), after[1]);
  // Writing what is already there is no change.
  auto still = versions();
  unsigned long global = Transform::GlobalVersion();
  parent.SetPosition({1, 0, 0});
  child.SetLocalRotation(Quat::Euler(0, 10, 0));
  sibling.SetLocalScale({1, 1, 1});
  parent.SetPositionAndRotation(parent.Position(), parent.Rotation());
  EXPECT_EQ(versions(), still);
  EXPECT_EQ(Transform::GlobalVersion(), global);
}

// A watched component goes on its queue once, however often it changes before the queue is
// drained; a move of an ancestor counts for those that watch their pose; a destroyed one leaves.
TEST(ChangeQueue, QueuesEachChangedComponentOnceAndForgetsTheDestroyed) {
  Scene scene;
  GameObject* root = scene.CreateObject("root");
  GameObject* a = scene.CreateObject("a", &root->GetTransform());
  GameObject* b = scene.CreateObject("b");
  auto* pa = a->AddComponent<Probe>();
  auto* pb = b->AddComponent<Probe>();
  auto* fieldsOnly = b->AddComponent<Probe>();
  ChangeQueue queue;
  queue.Watch(pa, true);
  queue.Watch(pb, true);
  queue.Watch(fieldsOnly, false);
  auto drain = [&] {
    std::vector<Component*> got;
    queue.Drain([&](Component* c) { got.push_back(c); });
    return got;
  };
  EXPECT_EQ(drain(), (std::vector<Component*>{pa, pb, fieldsOnly}));  // newly watched: seen once
  EXPECT_TRUE(drain().empty());

  root->GetTransform().SetPosition({1, 0, 0});
  root->GetTransform().SetPosition({2, 0, 0});
  b->GetTransform().SetPosition({0, 1, 0});
  pa->Size = 3;
  EXPECT_EQ(queue.Size(), 2u);
  EXPECT_EQ(drain(), (std::vector<Component*>{pa, pb}));

  fieldsOnly->Size = 2;
  fieldsOnly->Size = 2;  // the same value is no change
  EXPECT_EQ(drain(), (std::vector<Component*>{fieldsOnly}));
  fieldsOnly->Size = 2;
  EXPECT_TRUE(queue.Empty());

  // Changed while draining: waits for the next drain.
  queue.Drain([&](Component*) {});
  pa->Size = 4;
  queue.Drain([&](Component* c) { static_cast<Probe*>(c)->Size = 5; });
  EXPECT_EQ(drain(), (std::vector<Component*>{pa}));

  b->GetTransform().SetPosition({0, 2, 0});
  scene.DestroyImmediate(b);
  EXPECT_TRUE(drain().empty());
  // Another queue takes a component over; the first no longer hears of it.
  ChangeQueue other;
  other.Watch(pa, true);
  a->GetTransform().SetPosition({9, 9, 9});
  EXPECT_TRUE(drain().empty());
  EXPECT_EQ(other.Size(), 1u);
  other.Unwatch(pa);
  EXPECT_TRUE(other.Empty());
}

// A change into a subtree that is already stale goes no further, unless someone looked in
// between: a version read or a watcher drained anywhere below, even on an object made after
// the subtree went stale, hears the next move of an ancestor.
TEST(TransformCache, ALookBetweenTwoMovesHearsTheSecond) {
  Scene scene;
  Transform& root = scene.CreateObject("root")->GetTransform();
  Transform& mid = scene.CreateObject("mid", &root)->GetTransform();
  Transform& leaf = scene.CreateObject("leaf", &mid)->GetTransform();
  GameObject* watched = scene.CreateObject("watched", &mid);
  auto* probe = watched->AddComponent<Probe>();
  ChangeQueue queue;
  queue.Watch(probe, true);
  auto drained = [&] {
    size_t n = 0;
    queue.Drain([&](Component*) { ++n; });
    return n;
  };
  EXPECT_EQ(drained(), 1u);

  root.SetPosition({1, 0, 0});
  mid.SetLocalRotation(Quat::Euler(0, 30, 0));  // into a stale subtree nobody looked at
  unsigned long seen = leaf.Version();
  root.SetPosition({2, 0, 0});
  EXPECT_NE(leaf.Version(), seen);
  EXPECT_EQ(drained(), 1u);
  mid.SetLocalPosition({0, 1, 0});
  EXPECT_EQ(drained(), 1u);  // drained before: queued again

  // Made under a stale parent and looked at at once.
  root.SetPosition({3, 0, 0});
  Transform& late = scene.CreateObject("late", &mid)->GetTransform();
  seen = late.Version();
  root.SetPosition({4, 0, 0});
  EXPECT_NE(late.Version(), seen);
  for (const Transform* t : {&root, &mid, &leaf, &late, &watched->GetTransform()}) ExpectPose(*t);
}
