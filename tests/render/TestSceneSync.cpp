// The scene graph follows the scene: grouping into instanced batches, transform and field
// changes, objects that go away or come back. Runs without a GL context.
#include <gtest/gtest.h>
#include <osg/Geometry>

#include "engine/graphics/RenderRegistry.h"
#include "engine/graphics/Renderables.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"
#include "render/SceneRenderer.h"
#include "render/InstancedMesh.h"
#include "tests/render/DemoScene.h"

using namespace tw;
using namespace tw::render;

namespace {

std::vector<const InstancedMesh*> Meshes(osg::Group* group) {
  std::vector<const InstancedMesh*> out;
  for (unsigned i = 0; i < group->getNumChildren(); ++i)
    if (auto* m = dynamic_cast<const InstancedMesh*>(group->getChild(i)); m && m->getNodeMask() != 0) out.push_back(m);
  return out;
}

osg::Group* FindGroup(osg::Group* root, const std::string& name) {
  for (unsigned i = 0; i < root->getNumChildren(); ++i)
    if (root->getChild(i)->getName() == name) return root->getChild(i)->asGroup();
  return nullptr;
}

// The translations of every drawn instance under a group, as the shader will read them.
std::vector<osg::Vec3> Translations(osg::Group* group) {
  std::vector<osg::Vec3> out;
  for (unsigned i = 0; i < group->getNumChildren(); ++i) {
    auto* m = dynamic_cast<InstancedMesh*>(group->getChild(i));
    if (!m || m->getNodeMask() == 0) continue;
    for (size_t k = 0; k < m->Size(); ++k) out.push_back({m->At(k).World[0][3], m->At(k).World[1][3], m->At(k).World[2][3]});
  }
  return out;
}

struct SyncFixture : ::testing::Test {
  Scene scene{"Test"};
  SceneRenderer renderer;

  ShapeRenderer* AddShape(const char* name, ShapeKind kind, Vec3 pos, Color color = Color::White(), Vec3 size = {1, 1, 1}) {
    GameObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition(pos);
    auto* r = o->AddComponent<ShapeRenderer>();
    r->Kind = kind;
    r->BaseColor = color;
    r->Size = size;
    return r;
  }
  osg::Group* Opaque() { return FindGroup(renderer.Root(), "tw_opaque"); }
};

}  // namespace

TEST_F(SyncFixture, ShapesOfOneKindShareOneDrawWhateverTheirCount) {
  demo::BuildStore(scene, 500);
  renderer.Sync(scene);
  size_t smallCalls = renderer.Stats().DrawCalls;

  Scene big{"Big"};
  SceneRenderer bigRenderer;
  demo::BuildStore(big, 5000);
  bigRenderer.Sync(big);
  const RenderStats& s = bigRenderer.Stats();
  EXPECT_GT(s.Shapes, 5000u);
  // Box, cylinder, transparent box, sphere, capsule, cone, plane; the outline's own batch.
  EXPECT_LE(s.Batches, 8u);
  EXPECT_EQ(s.DrawCalls, smallCalls);
}

TEST_F(SyncFixture, GroupsSplitByKindBlendingAndCapsuleBuild) {
  AddShape("a", ShapeKind::BOX, {0, 0, 0}, {1, 0, 0});
  AddShape("b", ShapeKind::BOX, {1, 0, 0}, {0, 1, 0});                  // other colour, same batch
  AddShape("c", ShapeKind::BOX, {2, 0, 0}, {0, 1, 0, 0.4f});            // blended
  AddShape("d", ShapeKind::CAPSULE, {3, 0, 0}, {1, 1, 1}, {0.5f, 1.8f, 0.5f});
  AddShape("e", ShapeKind::CAPSULE, {4, 0, 0}, {1, 1, 1}, {0.25f, 0.9f, 0.25f});  // same ratio
  AddShape("f", ShapeKind::CAPSULE, {5, 0, 0}, {1, 1, 1}, {0.5f, 1.0f, 0.5f});   // rounder
  renderer.Sync(scene);
  EXPECT_EQ(renderer.Stats().Shapes, 6u);
  EXPECT_EQ(renderer.Stats().Batches, 4u);
}

TEST_F(SyncFixture, MovedObjectsMoveAndStillOnesStay) {
  ShapeRenderer* r = AddShape("a", ShapeKind::BOX, {1, 2, 3});
  renderer.Sync(scene);
  ASSERT_EQ(Translations(Opaque()).size(), 1u);
  EXPECT_EQ(Translations(Opaque())[0], osg::Vec3(1, 2, 3));

  // A parent's move reaches the child through the transform version.
  GameObject* parent = scene.CreateObject("parent");
  r->GetTransform().SetParent(&parent->GetTransform(), true);
  parent->GetTransform().SetPosition({10, 0, 0});
  renderer.Sync(scene);
  EXPECT_EQ(Translations(Opaque())[0], osg::Vec3(11, 2, 3));

  // Fields count too: an offset moves the shape without its object moving.
  r->Offset = {0, 1, 0};
  renderer.Sync(scene);
  EXPECT_EQ(Translations(Opaque())[0], osg::Vec3(11, 3, 3));
}

TEST_F(SyncFixture, DestroyedHiddenAndInactiveShapesLeaveAndComeBack) {
  ShapeRenderer* keep = AddShape("keep", ShapeKind::BOX, {0, 0, 0});
  ShapeRenderer* gone = AddShape("gone", ShapeKind::BOX, {1, 0, 0});
  ShapeRenderer* hidden = AddShape("hidden", ShapeKind::BOX, {2, 0, 0});
  ShapeRenderer* sleeper = AddShape("sleeper", ShapeKind::BOX, {3, 0, 0});
  renderer.Sync(scene);
  EXPECT_EQ(renderer.Stats().Shapes, 4u);

  scene.Destroy(gone->GetGameObject());
  scene.FlushDestroyed();
  hidden->Visible = false;
  sleeper->GetGameObject()->SetActive(false);
  renderer.Sync(scene);
  std::vector<osg::Vec3> left = Translations(Opaque());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], osg::Vec3(0, 0, 0));

  sleeper->GetGameObject()->SetActive(true);
  hidden->Visible = true;
  renderer.Sync(scene);
  EXPECT_EQ(renderer.Stats().Shapes, 3u);
  (void)keep;

  // A fresh renderer at the address of a destroyed one is a new shape, not the old one.
  scene.Destroy(sleeper->GetGameObject());
  scene.FlushDestroyed();
  AddShape("new", ShapeKind::SPHERE, {7, 7, 7});
  renderer.Sync(scene);
  EXPECT_EQ(renderer.Stats().Shapes, 3u);
}

TEST_F(SyncFixture, OutlinedShapesGetTheTwoOutlinePasses) {
  ShapeRenderer* r = AddShape("a", ShapeKind::BOX, {0, 0, 0});
  renderer.Sync(scene);
  size_t calls = renderer.Stats().DrawCalls;
  r->Outlined = true;
  renderer.Sync(scene);
  EXPECT_EQ(renderer.Stats().DrawCalls, calls + 2);
  EXPECT_EQ(Translations(FindGroup(renderer.Root(), "tw_outline_shell")).size(), 1u);
  r->Outlined = false;
  renderer.Sync(scene);
  EXPECT_EQ(renderer.Stats().DrawCalls, calls);
}

TEST_F(SyncFixture, WorldTextsFollowTheirComponents) {
  GameObject* o = scene.CreateObject("tag");
  auto* t = o->AddComponent<WorldText>();
  t->Text = "<b>$1</b>.99";
  scene.CreateObject("empty")->AddComponent<WorldText>();  // no text, nothing to draw
  renderer.Sync(scene);
  EXPECT_EQ(renderer.Stats().Texts, 1u);
  t->SetEnabled(false);
  renderer.Sync(scene);
  EXPECT_EQ(renderer.Stats().Texts, 0u);
}

// A still scene is not looked at again: nothing waits for the renderer after a sync. A colour
// written on its own, a shape that leaves and comes back, a camera that takes over: each shows
// after the next sync, and only those touch their instances.
TEST_F(SyncFixture, OnlyWhatChangedIsLookedAt) {
  demo::BuildStore(scene, 500);
  ShapeRenderer* r = AddShape("watched", ShapeKind::SPHERE, {1, 2, 3});
  renderer.Sync(scene);
  RenderRegistry* reg = RenderRegistry::Find(&scene);
  ASSERT_NE(reg, nullptr);
  EXPECT_TRUE(reg->ShapeChanges().Empty());
  size_t shapes = renderer.Stats().Shapes;

  r->BaseColor = Color{0, 0, 1, 1};
  EXPECT_EQ(reg->ShapeChanges().Size(), 1u);
  renderer.Sync(scene);
  EXPECT_TRUE(reg->ShapeChanges().Empty());
  bool blue = false;
  for (const InstancedMesh* m : Meshes(Opaque()))
    for (size_t i = 0; i < m->Size(); ++i) blue |= m->At(i).Color[2] == 1 && m->At(i).Color[0] == 0;
  EXPECT_TRUE(blue);

  r->GetGameObject()->SetActive(false);
  renderer.Sync(scene);
  EXPECT_EQ(renderer.Stats().Shapes, shapes - 1);
  r->GetGameObject()->SetActive(true);
  r->GetTransform().SetPosition({5, 0, 0});
  renderer.Sync(scene);
  EXPECT_EQ(renderer.Stats().Shapes, shapes);

  // The main camera is the registry's: a second one tagged later does not take over, the first
  // one disabled hands over.
  Camera* first = Camera::Main(scene);
  ASSERT_NE(first, nullptr);
  GameObject* other = scene.CreateObject("Other Camera");
  other->Tag = "MainCamera";
  other->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(scene), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(scene), other->GetComponent<Camera>());
}

// Objects that outlive their scene are drawn in the next one.
TEST(SceneSync, SurvivorsOfASceneLoadAreDrawnInTheNext) {
  Engine engine;
  SceneRenderer renderer;
  engine.SetSceneBuilder([](Scene& s, const std::string& name) {
    if (name == "First") {
      GameObject* keep = s.CreateObject("Kept");
      keep->DontDestroyOnLoad = true;
      keep->AddComponent<ShapeRenderer>();
    }
    s.CreateObject("Own")->AddComponent<ShapeRenderer>();
    return true;
  });
  ASSERT_TRUE(engine.LoadScene("First"));
  renderer.Sync(engine.GetScene());
  EXPECT_EQ(renderer.Stats().Shapes, 2u);
  renderer.Clear();
  ASSERT_TRUE(engine.LoadScene("Second"));
  renderer.Sync(engine.GetScene());
  EXPECT_EQ(renderer.Stats().Shapes, 2u);  // its own and the survivor
}
