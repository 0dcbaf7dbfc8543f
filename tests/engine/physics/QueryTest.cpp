// Rays and overlaps against colliders of a live scene.
#include "PhysicsFixture.h"
#include <functional>

#include "engine/graphics/Renderables.h"

namespace tw {
namespace {

TEST_F(PhysicsTest, RayWithoutIgnoreRaycastPassesThatObjectAndHitsTheOneBehind) {
  GameObject* front = MakeBox("Front", {0, 1, 3}, {2, 2, 0.2f}, Layers::IGNORE_RAYCAST);
  GameObject* back = MakeBox("Back", {0, 1, 6}, {2, 2, 0.2f});
  Frames(1);
  RaycastHit hit;
  ASSERT_TRUE(world->Raycast({0, 1, 0}, {0, 0, 1}, 20, PhysicsWorld::kDefaultRaycastLayers, false, hit));
  EXPECT_EQ(hit.Object, back);
  EXPECT_EQ(hit.Collider, back->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.Distance, 5.9f, 1e-3f);
  EXPECT_NEAR(hit.Normal.z, -1, 1e-3f);
  // A mask that names the layer is honoured exactly.
  ASSERT_TRUE(world->Raycast({0, 1, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  EXPECT_EQ(hit.Object, front);
  EXPECT_FALSE(world->Raycast({0, 1, 0}, {0, 0, 1}, 5, PhysicsWorld::kDefaultRaycastLayers, false, hit))
      << "the one behind is beyond the distance";

  auto all = world->RaycastAll({0, 1, 0}, {0, 0, 1}, 20, kAllLayers, false);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Object, front);
  EXPECT_EQ(all[1].Object, back);
}

TEST_F(PhysicsTest, RaysSeeTheSceneAsItIsNow) {
  GameObject* box = MakeBox("Box", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));

  // Moved without a step in between: the ray finds it where it went.
  box->GetTransform().SetPosition({3, 0, 5});
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  ASSERT_TRUE(world->Raycast({3, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  EXPECT_EQ(hit.Object, box);

  // Scale grows the shape; a changed size is picked up too.
  box->GetTransform().SetLocalScale({1, 1, 4});
  ASSERT_TRUE(world->Raycast({3, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  EXPECT_NEAR(hit.Distance, 3.0f, 1e-3f);
  box->GetComponent<BoxCollider>()->Size = {1, 1, 2};
  ASSERT_TRUE(world->Raycast({3, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  EXPECT_NEAR(hit.Distance, 1.0f, 1e-3f);

  // Triggers only when asked; inactive objects and disabled colliders not at all.
  box->GetComponent<BoxCollider>()->IsTrigger = true;
  EXPECT_FALSE(world->Raycast({3, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  EXPECT_TRUE(world->Raycast({3, 0, 0}, {0, 0, 1}, 20, kAllLayers, true, hit));
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(world->Raycast({3, 0, 0}, {0, 0, 1}, 20, kAllLayers, true, hit));
  box->GetComponent<BoxCollider>()->SetEnabled(true);
  box->SetActive(false);
  EXPECT_FALSE(world->Raycast({3, 0, 0}, {0, 0, 1}, 20, kAllLayers, true, hit));
  box->SetActive(true);
  EXPECT_TRUE(world->Raycast({3, 0, 0}, {0, 0, 1}, 20, kAllLayers, true, hit));
  scene().DestroyImmediate(box);
  EXPECT_FALSE(world->Raycast({3, 0, 0}, {0, 0, 1}, 20, kAllLayers, true, hit));
  EXPECT_EQ(world->ColliderCount(), 0u);
}

TEST_F(PhysicsTest, CameraRayHitsWhatIsUnderThePointer) {
  GameObject* cam = scene().CreateObject("Camera");
  auto* camera = cam->AddComponent<Camera>();
  cam->GetTransform().SetPosition({0, 1.6f, 0});
  MakeBox("Left", {-2, 1.6f, 4}, {1, 1, 1});
  GameObject* centre = MakeBox("Centre", {0, 1.6f, 4}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(world->RaycastFromCamera(*camera, {400, 300}, {800, 600}, 10, kAllLayers, false, hit));
  EXPECT_EQ(hit.Object, centre);
}

TEST_F(PhysicsTest, SphereOverlapFindsOnlyTheColliderInside) {
  GameObject* inside = MakeBox("Inside", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  MakeBox("Near", {1.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
  MakeBox("Trigger", {0, 0.3f, 0}, {0.2f, 0.2f, 0.2f}, Layers::DEFAULT, true);
  MakeBox("Masked", {0, -0.3f, 0}, {0.2f, 0.2f, 0.2f}, Layers::IGNORE_RAYCAST);
  auto found = world->OverlapSphere({0.4f, 0, 0}, 0.3f, PhysicsWorld::kDefaultRaycastLayers, false);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->GetGameObject(), inside);
  EXPECT_EQ(world->OverlapSphere({0, 0, 0}, 1.0f, PhysicsWorld::kDefaultRaycastLayers, true).size(), 2u);
  EXPECT_EQ(world->OverlapSphere({0, 0, 0}, 1.0f, kAllLayers, true).size(), 3u);
  EXPECT_FALSE(world->CheckSphere({0, 5, 0}, 1.0f, kAllLayers, true));
  EXPECT_TRUE(world->CheckSphere({0, 0.4f, 0}, 0.2f, kAllLayers, false)) << "reaches into the top of the box";
}

TEST_F(PhysicsTest, CollidersOfEveryShapeAreHitOnTheirSurface) {
  struct Case {
    const char* Name;
    std::function<void(GameObject*)> Add;
    float Distance;  // from 5 m in front of the centre
  };
  std::vector<Case> cases = {
      {"box", [](GameObject* o) { o->AddComponent<BoxCollider>()->Size = {2, 2, 2}; }, 4.0f},
      {"sphere", [](GameObject* o) { o->AddComponent<SphereCollider>()->Radius = 0.5f; }, 4.5f},
      {"capsule from the side",
       [](GameObject* o) {
         auto* c = o->AddComponent<CapsuleCollider>();
         c->Radius = 0.3f;
         c->Height = 2;
       },
       4.7f},
      {"hull", [](GameObject* o) {
         o->AddComponent<MeshCollider>()->Vertices = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                                       {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
       }, 4.0f},
  };
  for (auto& c : cases) {
    GameObject* o = scene().CreateObject(c.Name);
    o->GetTransform().SetPosition({0, 0, 5});
    c.Add(o);
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit)) << c.Name;
    EXPECT_NEAR(hit.Distance, c.Distance, 0.01f) << c.Name;
    scene().DestroyImmediate(o);
  }
}

// Queries after a still spell skip most of the bookkeeping; edits in between must still count.
TEST_F(PhysicsTest, EditsBetweenQueriesOfAStillSceneCount) {
  GameObject* box = MakeBox("Box", {0, 0, 5}, {1, 1, 1});
  GameObject* child = MakeBox("Child", {0, 0, 0}, {1, 1, 1});
  child->GetTransform().SetParent(&box->GetTransform(), false);
  child->GetTransform().SetLocalPosition({0, 3, 0});
  Frames(2);
  RaycastHit hit;
  LayerMask notIgnored = PhysicsWorld::kDefaultRaycastLayers;
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, 20, notIgnored, false, hit));
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, 20, notIgnored, false, hit));

  // A layer set straight on the object, with no step in between.
  box->Layer = Layers::IGNORE_RAYCAST;
  EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, 1}, 20, notIgnored, false, hit));
  EXPECT_TRUE(world->CheckSphere({0, 0, 5}, 0.1f, kAllLayers, false));
  EXPECT_FALSE(world->CheckSphere({0, 0, 5}, 0.1f, notIgnored, false));
  box->Layer = Layers::DEFAULT;
  EXPECT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, 20, notIgnored, false, hit));

  // Moving the parent carries the child's collider along.
  box->GetTransform().SetPosition({4, 0, 5});
  EXPECT_TRUE(world->Raycast({4, 3, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  EXPECT_EQ(hit.Object, child);
  EXPECT_FALSE(world->Raycast({0, 3, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));

  // A radius edited on a still scene.
  GameObject* ball = scene().CreateObject("Ball");
  ball->GetTransform().SetPosition({-4, 0, 5});
  auto* sphere = ball->AddComponent<SphereCollider>();
  ASSERT_TRUE(world->Raycast({-4, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);
  sphere->Radius = 2;
  ASSERT_TRUE(world->Raycast({-4, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  EXPECT_NEAR(hit.Distance, 3.0f, 1e-3f);
}

// Nothing moving: neither steps nor queries hand the space anything. A collider moved far from a
// ray waits; the ray that can reach where it went, or the next step, takes it there.
TEST_F(PhysicsTest, MovesWaitForTheQueryOrStepThatCanMeetThem) {
  MakeBox("Near", {0, 0, 5}, {1, 1, 1});
  GameObject* far = MakeBox("Far", {50, 0, 5}, {1, 1, 1});
  Frames(2);
  RaycastHit hit;
  unsigned long still = world->Space().Revision();
  Frames(5);
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  EXPECT_TRUE(world->CheckSphere({0, 0, 5}, 0.2f, kAllLayers, false));
  EXPECT_EQ(world->Space().Revision(), still);

  far->GetTransform().SetPosition({60, 0, 5});
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  EXPECT_EQ(hit.Object->Name, "Near");
  EXPECT_EQ(world->Space().Revision(), still);  // the far box is not placed yet
  ASSERT_TRUE(world->Raycast({60, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  EXPECT_EQ(hit.Object, far);
  EXPECT_FALSE(world->Raycast({50, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));

  // Moved next to the ray's path: the ray sees it there at once.
  far->GetTransform().SetPosition({0, 0, 3});
  ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  EXPECT_EQ(hit.Object, far);
  // And the step places whatever still waits.
  far->GetTransform().SetPosition({80, 0, 5});
  Frames(1);
  unsigned long placed = world->Space().Revision();
  ASSERT_TRUE(world->Raycast({80, 0, 0}, {0, 0, 1}, 20, kAllLayers, false, hit));
  EXPECT_EQ(world->Space().Revision(), placed);
}

}  // namespace
}  // namespace tw
