// The shipped store scene: every spot the game looks up is there and stands on the floor, people
// can walk from the street into the shop, and the walls of the zones still to be bought keep
// walkers out until they go.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/UICanvas.h"
#include "engine/ui/UIText.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreLightManager.h"
#include "game/days/StreetLightManager.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/graphics/Renderables.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Layers.h"
#include "tests/content/StoreSceneFixture.h"

using namespace tw;

namespace {

using Spot = std::pair<std::string, std::string>;  // root, name

std::vector<Spot> NumberedSpots(const std::string& root, const std::string& prefix, int count) {
  std::vector<Spot> out;
  for (int i = 1; i <= count; ++i) out.push_back({root, prefix + std::to_string(i)});
  return out;
}

std::vector<Spot> AllSpots() {
  std::vector<Spot> s = {{"Spots", "PlayerStart"},    {"Spots", "PlayerResetPoint"}, {"Spots", "ComputerDefault"},
                         {"Spots", "DefaultCheckout"}, {"Spots", "RackArea"},         {"Spots", "TrashBin"},
                         {"Spots", "DeliveryPoint"},   {"Spots", "MysteryBoxSpot"},   {"Spots", "LightSwitch"},
                         {"Spots", "StoreSign"},       {"Spots", "DoorPoint"},        {"CarLanes", "LaneA_Start"},
                         {"CarLanes", "LaneA_End"},    {"CarLanes", "LaneB_Start"},   {"CarLanes", "LaneB_End"}};
  for (auto& list : {NumberedSpots("Spots", "DefaultDisplay_", 3), NumberedSpots("Spots", "StreetSpawn_", 4),
                     NumberedSpots("Waypoints", "WP_", 18), NumberedSpots("Waypoints", "Crossing_", 4),
                     NumberedSpots("Waypoints", "Entrance_", 6)})
    s.insert(s.end(), list.begin(), list.end());
  return s;
}

// Spots where a person stands: they must be on the walkable mesh, reachable from the street.
std::vector<Spot> StandingSpots() {
  std::vector<Spot> s = {{"Spots", "PlayerStart"}, {"Spots", "PlayerResetPoint"}, {"Spots", "DeliveryPoint"},
                         {"Spots", "MysteryBoxSpot"}, {"Spots", "DoorPoint"}};
  for (auto& list : {NumberedSpots("Spots", "StreetSpawn_", 4), NumberedSpots("Waypoints", "WP_", 18),
                     NumberedSpots("Waypoints", "Crossing_", 4), NumberedSpots("Waypoints", "Entrance_", 6)})
    s.insert(s.end(), list.begin(), list.end());
  return s;
}

size_t CatalogueCount(const std::string& file, const std::string& key) {
  std::ifstream in(std::string(TW_CONTENT_DIR) + "/catalogue/" + file);
  return nlohmann::json::parse(in, nullptr, true, true).at(key).size();
}

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

bool PathReaches(Vec3 from, Vec3 to, float tolerance = 0.4f) {
  std::vector<Vec3> corners;
  bool complete = NavigationWorld::Current()->CalculatePath(from, to, corners);
  return complete && !corners.empty() && Distance(Flat(corners.back()), Flat(to)) < tolerance;
}

}  // namespace

class MainSceneTest : public test::StoreSceneTest {
 protected:
  Vec3 At(const Spot& s) { return Object(s.first, s.second)->GetTransform().Position(); }
  // Where a customer stands to take from a display: a metre in front of it.
  Vec3 AisleOf(const std::string& display) {
    Transform& t = Object("Spots", display)->GetTransform();
    return t.Position() + t.Forward() * 1.0f;
  }
};

TEST_F(MainSceneTest, BuildsCleanlyWithEveryNamedSpotLightAndZone) {
  for (const Spot& s : AllSpots()) EXPECT_NE(Object(s.first, s.second), nullptr) << s.first << "/" << s.second;

  // Fixtures replace placeholders by name, so every shape under Spots is a placeholder or part
  // of a fixture placed there (the sign, the light switch, the computer, the bin and the checkout
  // so far).
  const std::set<std::string> fixtures = {"Sign", "Switch", "Computer", "Bin", "Checkout_Manual"};
  for (Transform* spot : Object("Spots")->GetTransform().Children())
    for (Transform* holder : spot->Children()) {
      if (fixtures.count(holder->GetGameObject()->Name)) continue;
      for (ShapeRenderer* r : holder->GetGameObject()->GetComponentsInChildren<ShapeRenderer>(true))
        EXPECT_EQ(r->GetGameObject()->Name.rfind("Placeholder_", 0), 0u) << spot->GetGameObject()->Name;
    }

  auto* sun = Object("Sun")->GetComponent<Light>();
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->Type, LightType::DIRECTIONAL);
  EXPECT_TRUE(sun->IsSun && sun->UseColorTemperature && sun->Shadows);
  Camera* eyes = Camera::Main(GetScene());
  ASSERT_NE(eyes, nullptr);
  EXPECT_TRUE(eyes->GetTransform().IsChildOf(&Object("Player")->GetTransform())) << "the player brings the camera";

  GameObject* ceiling = Object("CeilingLights");
  ASSERT_NE(ceiling, nullptr);
  EXPECT_GE(ceiling->GetTransform().ChildCount(), 12);
  for (Transform* t : ceiling->GetTransform().Children()) {
    GameObject* lamp = t->GetGameObject();
    EXPECT_EQ(lamp->Name.rfind("CeilingLight_", 0), 0u);
    auto* light = lamp->GetComponentInChildren<Light>(true);
    ASSERT_NE(light, nullptr) << lamp->Name;
    // Panels light the room below them, not the ceiling they hang from.
    EXPECT_EQ(light->Type, LightType::SPOT);
    EXPECT_LT(light->GetTransform().Forward().y, -0.9f) << lamp->Name;
    EXPECT_NEAR(light->Range, 8, 2);
    bool glows = false;
    for (ShapeRenderer* r : lamp->GetComponentsInChildren<ShapeRenderer>(true))
      glows |= r->EmissiveColor->r + r->EmissiveColor->g + r->EmissiveColor->b > 0.5f;
    EXPECT_TRUE(glows) << lamp->Name;
  }
  Step();  // the light managers gather their lamps when they start
  ASSERT_NE(tillwick::StoreLightManager::Instance(), nullptr);
  EXPECT_EQ(tillwick::StoreLightManager::Instance()->Lights().size(), size_t(ceiling->GetTransform().ChildCount()));
  GameObject* street = Object("StreetLights");
  ASSERT_NE(street, nullptr);
  EXPECT_GE(street->GetTransform().ChildCount(), 4);
  ASSERT_NE(tillwick::StreetLightManager::Instance(), nullptr);
  EXPECT_EQ(tillwick::StreetLightManager::Instance()->Lights().size(), size_t(street->GetTransform().ChildCount()));
  for (Transform* t : street->GetTransform().Children()) {
    auto* light = t->GetGameObject()->GetComponentInChildren<Light>();
    ASSERT_NE(light, nullptr) << t->GetGameObject()->Name;
    if (light->Type == LightType::SPOT) {
      EXPECT_LT(light->GetTransform().Forward().y, -0.9f) << "shines down";
    }
  }

  // One closed zone per catalogue section: its wall stands, its floor waits hidden.
  size_t sections = CatalogueCount("sections.json", "Sections");
  size_t storage = CatalogueCount("storage.json", "StorageSections");
  ASSERT_GE(sections, 3u);
  for (size_t k = 1; k <= sections; ++k) {
    GameObject* wall = Object("Building", "Growth/SectionWall_" + std::to_string(k));
    GameObject* zone = Object("Building", "Growth/Section_" + std::to_string(k));
    ASSERT_TRUE(wall && zone) << k;
    EXPECT_TRUE(wall->ActiveSelf());
    EXPECT_FALSE(zone->ActiveSelf());
  }
  for (size_t k = 1; k <= storage; ++k) {
    GameObject* wall = Object("Building", "Growth/StorageWall_" + std::to_string(k));
    GameObject* zone = Object("Building", "Growth/Storage_" + std::to_string(k));
    ASSERT_TRUE(wall && zone) << k;
    EXPECT_TRUE(wall->ActiveSelf());
    EXPECT_FALSE(zone->ActiveSelf());
  }
  EXPECT_NE(Object("Building", "StorageDoor"), nullptr);
}

TEST_F(MainSceneTest, EverySpotStandsAboveTheFloorOrPavement) {
  PhysicsWorld* physics = PhysicsWorld::Current();
  ASSERT_NE(physics, nullptr);
  const LayerMask ground = Layers::Mask({"Ground"});
  for (const Spot& s : AllSpots()) {
    Vec3 p = At(s);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(p + Vec3{0, 0.5f, 0}, {0, -1, 0}, 10, ground, false, hit)) << s.second;
    // The building's slab, a pavement or the road: not the lawn under everything.
    EXPECT_GT(hit.Point.y, -0.2f) << s.second << " over " << hit.Object->Name;
    EXPECT_LT(hit.Point.y, p.y + 0.01f) << s.second;
    if (p.y < 0.05f) {
      EXPECT_LT(p.y - hit.Point.y, 0.2f) << s.second << " floats";
    }
  }
  // Rays from above reach the floor only inside the building's walls, never through the ceiling.
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast({0, 1, 6}, {0, 1, 0}, 10, PhysicsWorld::kDefaultRaycastLayers, false, hit));
  EXPECT_EQ(hit.Object->Name, "Ceiling");
}

TEST_F(MainSceneTest, StandingSpotsAndAislesAreReachableFromTheStreet) {
  SettleNavigation();
  NavigationWorld* nav = NavigationWorld::Current();
  ASSERT_TRUE(nav->IsBuilt());
  Vec3 spawn = At({"Spots", "StreetSpawn_1"});
  for (const Spot& s : StandingSpots()) {
    Vec3 p = At(s), onMesh;
    ASSERT_TRUE(nav->SamplePosition(p, 0.5f, onMesh)) << s.second;
    EXPECT_LT(Distance(Flat(onMesh), Flat(p)), 0.15f) << s.second << " is off the walkable area";
    EXPECT_TRUE(PathReaches(spawn, p)) << s.second;
  }
  for (std::string d : {"DefaultDisplay_1", "DefaultDisplay_2", "DefaultDisplay_3"})
    EXPECT_TRUE(PathReaches(spawn, AisleOf(d))) << d;
  // Customers queue on the counter's front side.
  Transform& checkout = Object("Spots", "DefaultCheckout")->GetTransform();
  EXPECT_TRUE(PathReaches(spawn, checkout.Position() + checkout.Forward() * 0.9f));
  // The computer is used from its front.
  Transform& computer = Object("Spots", "ComputerDefault")->GetTransform();
  EXPECT_TRUE(PathReaches(spawn, computer.Position() + computer.Forward() * 0.9f));
  // The road itself is not for walking; the zebra crossings are.
  Vec3 out;
  EXPECT_FALSE(nav->SamplePosition({5, -0.15f, -8}, 0.3f, out));
  EXPECT_TRUE(nav->SamplePosition({-14, -0.15f, -8}, 0.3f, out));
}

TEST_F(MainSceneTest, CustomerWalksFromTheStreetIntoTheSecondShelfsAisle) {
  SettleNavigation();
  Vec3 goal = AisleOf("DefaultDisplay_2");
  GameObject* walker = GetScene().CreateObject("Customer");
  walker->GetTransform().SetPosition(At({"Spots", "StreetSpawn_1"}));
  auto* agent = walker->AddComponent<NavMeshAgent>();
  agent->StoppingDistance = 0.3f;
  Step();
  ASSERT_TRUE(agent->IsOnNavMesh());
  ASSERT_TRUE(agent->SetDestination(goal));
  int frames = 0;
  bool enteredThroughTheDoor = false;
  const int budget = int(60 / kDt);
  for (; frames < budget && !agent->HasArrived(); ++frames) {
    Step();
    Vec3 p = walker->GetTransform().Position();
    if (std::fabs(p.z - 0.1f) < 0.3f) enteredThroughTheDoor |= std::fabs(p.x) < 1.0f;
  }
  EXPECT_TRUE(agent->HasArrived()) << "after " << frames << " frames";
  EXPECT_LT(Distance(Flat(walker->GetTransform().Position()), Flat(goal)), 0.8f);
  EXPECT_TRUE(enteredThroughTheDoor);
}

TEST_F(MainSceneTest, ClosedZonesOpenToWalkersOnlyWhenTheirWallsGo) {
  SettleNavigation();
  Vec3 inShop = At({"Spots", "PlayerResetPoint"});
  Vec3 section1{10, 0, 6};
  Vec3 section2{14, 0, 6};
  Vec3 rackArea = At({"Spots", "RackArea"}) + Vec3{0, 0, -0.8f};
  Vec3 storage1{3.5f, 0, 15};
  EXPECT_FALSE(PathReaches(inShop, section1));
  EXPECT_FALSE(PathReaches(inShop, rackArea));

  Object("Building", "Growth/SectionWall_1")->SetActive(false);
  Object("Building", "Growth/Section_1")->SetActive(true);
  SettleNavigation();
  EXPECT_TRUE(PathReaches(inShop, section1));
  EXPECT_FALSE(PathReaches(inShop, section2)) << "the next section stays shut";

  // Buying the storage room turns its door open.
  Object("Building", "StorageDoor")->GetTransform().SetLocalEulerAngles({0, -94, 0});
  SettleNavigation();
  EXPECT_TRUE(PathReaches(inShop, rackArea));
  EXPECT_FALSE(PathReaches(inShop, storage1));
  Object("Building", "Growth/StorageWall_1")->SetActive(false);
  SettleNavigation();
  EXPECT_TRUE(PathReaches(inShop, storage1));
}

TEST_F(MainSceneTest, DoorwaysAreAtLeastOnePointFourMetresWide) {
  PhysicsWorld* physics = PhysicsWorld::Current();
  // The clear width across an opening at a point inside it, from rays to either side.
  auto clearWidth = [&](Vec3 at, Vec3 across) {
    float least = PhysicsWorld::kInfinity;
    for (float y : {0.2f, 1.0f, 1.9f}) {
      Vec3 p{at.x, y, at.z};
      RaycastHit a, b;
      float left = physics->Raycast(p, across * -1.0f, 5, PhysicsWorld::kDefaultRaycastLayers, false, a) ? a.Distance : 5;
      float right = physics->Raycast(p, across, 5, PhysicsWorld::kDefaultRaycastLayers, false, b) ? b.Distance : 5;
      least = std::min(least, left + right);
    }
    return least;
  };
  // The entrance lies between the door point outside and the reset spot inside.
  Vec3 outside = At({"Spots", "DoorPoint"}), inside = At({"Spots", "PlayerResetPoint"});
  Vec3 entrance = outside + (inside - outside) * (-outside.z / (inside.z - outside.z));
  EXPECT_GE(clearWidth(entrance + Vec3{0, 0, 0.1f}, {1, 0, 0}), 1.4f);

  // The storage doorway, with its door open as buying the room leaves it.
  Transform& door = Object("Building", "StorageDoor")->GetTransform();
  Vec3 hinge = door.Position();
  door.SetLocalEulerAngles({0, -94, 0});
  Vec3 along = door.Parent()->Right();
  EXPECT_GE(clearWidth(hinge + along * 0.7f, along), 1.4f);
}

// Walking on and on toward either end of the street, into the neighbours and past the far
// facades: the invisible bounds stop the player on the playable street.
TEST_F(MainSceneTest, ThePlayerStopsAtTheWorldsBounds) {
  GameObject* player = Object("Player");
  ASSERT_NE(player, nullptr);
  Step(2);
  struct Walk {
    const char* Where;
    Vec3 From;
    float Yaw;  // degrees; 0 walks +z, 90 walks +x
    int Axis;   // 0 x, 2 z
    float Limit;
  };
  const Walk walks[] = {
      {"east end of the street", {40, 0.05f, -2}, 90, 0, 46.5f},
      {"west end of the street", {-40, 0.05f, -2}, -90, 0, -46.5f},
      {"east end on the far pavement", {40, 0.05f, -14}, 90, 0, 46.5f},
      {"into the left neighbour, toward the back of the block", {-20, 0.05f, -2}, 0, 2, 0.0f},
      {"round the corner past the street's east end, toward the back", {45.5f, 0.05f, -2}, 0, 2, 0.0f},
      {"past the far facades", {5, 0.05f, -13}, 180, 2, -16.0f},
  };
  tw::Input* input = tw::Input::Current();
  ASSERT_NE(input, nullptr);
  for (const Walk& w : walks) {
    player->GetTransform().SetPositionAndRotation(w.From, Quat::Euler({0, w.Yaw, 0}));
    Step(2);
    input->QueueAxis("Vertical", 1);
    Step(int(8 / kDt));  // eight seconds: at a walk that is 32 m
    input->QueueAxis("Vertical", 0);
    Step(2);
    Vec3 p = player->GetTransform().Position();
    float along = w.Axis == 0 ? p.x : p.z;
    bool forward = (w.Axis == 0 ? std::sin(w.Yaw * kDeg2Rad) : std::cos(w.Yaw * kDeg2Rad)) > 0;
    if (forward)
      EXPECT_LT(along, w.Limit) << w.Where;
    else
      EXPECT_GT(along, w.Limit) << w.Where;
    EXPECT_GT(p.y, -0.5f) << w.Where << ": fell off the world";
    // It did walk: the bounds, not something near the start, stopped it.
    EXPECT_GT(Distance(Flat(p), Flat(w.From)), 0.4f) << w.Where;
  }
}

// Faces a few millimetres apart and facing the same way fight over the depth buffer once they
// are some way off (road markings, kerbs, decals on facades): every overlapping pair keeps at
// least a centimetre between them, or lies in exactly the same plane as part of one surface.
TEST_F(MainSceneTest, NoFacesCloseEnoughToFlickerFarOff) {
  struct Face {
    int Axis;
    float Sign, At;
    Vec3 Lo, Hi;
    const ShapeRenderer* Shape;
  };
  std::vector<Face> faces;
  for (ShapeRenderer* r : GetScene().FindObjectsOfType<ShapeRenderer>()) {
    if (!r->Visible || !r->GetGameObject()->ActiveInHierarchy()) continue;
    if (r->Kind != ShapeKind::BOX && r->Kind != ShapeKind::PLANE && r->Kind != ShapeKind::BEVEL_BOX) continue;
    const Transform& t = r->GetTransform();
    // Only shapes square to the world (turned by whole quarter turns) have faces to compare.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    Vec3 h = (r->Kind == ShapeKind::PLANE ? Vec3{r->Size->x, 0, r->Size->z} : r->Size) * 0.5f;
    for (int i = 0; i < 8; ++i) {
      Vec3 c{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
      Vec3 w = t.TransformPoint(r->Offset + r->Rotation * c);
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], w[k]);
        hi[k] = std::max(hi[k], w[k]);
      }
    }
    Vec3 wantedExtent = Scale(r->Kind == ShapeKind::PLANE ? Vec3{r->Size->x, 0, r->Size->z} : r->Size, t.LossyScale());
    float given = (hi - lo).x + (hi - lo).y + (hi - lo).z;
    float wanted = std::fabs(wantedExtent.x) + std::fabs(wantedExtent.y) + std::fabs(wantedExtent.z);
    if (std::fabs(given - wanted) > 0.01f && r->Kind != ShapeKind::PLANE) continue;  // turned at an angle
    for (int axis = 0; axis < 3; ++axis) {
      if (r->Kind == ShapeKind::PLANE && axis != 1) continue;
      faces.push_back({axis, 1, hi[axis], lo, hi, r});
      if (r->Kind != ShapeKind::PLANE) faces.push_back({axis, -1, lo[axis], lo, hi, r});
    }
  }
  int close = 0;
  for (size_t i = 0; i < faces.size(); ++i)
    for (size_t j = i + 1; j < faces.size(); ++j) {
      const Face &a = faces[i], &b = faces[j];
      if (a.Axis != b.Axis || a.Sign != b.Sign || a.Shape->GetGameObject() == b.Shape->GetGameObject()) continue;
      float gap = std::fabs(a.At - b.At);
      if (gap < 1e-4f || gap >= 0.008f) continue;
      bool overlap = true;
      for (int k = 0; k < 3; ++k)
        if (k != a.Axis && std::min(a.Hi[k], b.Hi[k]) - std::max(a.Lo[k], b.Lo[k]) < 0.01f) overlap = false;
      if (!overlap) continue;
      ++close;
      ADD_FAILURE() << a.Shape->GetGameObject()->Name << " and " << b.Shape->GetGameObject()->Name << ": faces "
                    << gap * 1000 << " mm apart along axis " << a.Axis;
      if (close > 10) return;
    }
}

// The shipped quality table: levels from cheapest to best, the lowest without sun shadows.
TEST_F(MainSceneTest, TheLowestQualityLevelHasNoSunShadows) {
  const auto& levels = RenderQuality::Levels();
  ASSERT_GE(levels.size(), 3u);
  EXPECT_EQ(levels.front().ShadowResolution, 0);
  EXPECT_GT(levels.back().ShadowResolution, 0);
  for (size_t i = 1; i < levels.size(); ++i) {
    EXPECT_GE(levels[i].LightsPerPixel, levels[i - 1].LightsPerPixel) << levels[i].Name;
    EXPECT_GE(levels[i].ShadowResolution, levels[i - 1].ShadowResolution) << levels[i].Name;
  }
}

// Finishing the day on a laptop: at closing time the day's panel shows, names its key and takes
// a click; Return works as Keypad Enter does. On the touch layout only its own button shows.
class FinishTheDayOnALaptop : public MainSceneTest {
 protected:
  UIElement* AtClosingTime() {
    Step(2);
    auto* day = tillwick::DayCycleManager::Instance();
    if (!day) return nullptr;
    day->SetCurrentTime(12 * 3600 - 2);
    day->StartDayCycle();
    for (int i = 0; i < 120 && !day->EndOfDay(); ++i) Step();
    Step(3);
    return UICanvas::Current()->Find("DayCycle/FinishTheDay");
  }
};

TEST_F(FinishTheDayOnALaptop, ThePanelNamesItsKeyAndAClickFinishesTheDay) {
  UIElement* panel = AtClosingTime();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->ActiveInHierarchy()) << "the panel shows once the day may be finished";
  auto* key = panel->Find<UIText>("Key/Text");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->Text, "Enter");
  int day = tillwick::DayCycleManager::Instance()->CurrentDay();
  ASSERT_TRUE(UICanvas::Current()->Click(panel));
  Step(4);
  EXPECT_EQ(tillwick::DayCycleManager::Instance()->CurrentDay(), day + 1) << "the day was finished";
}

TEST_F(FinishTheDayOnALaptop, ReturnFinishesTheDayLikeKeypadEnter) {
  ASSERT_NE(AtClosingTime(), nullptr);
  int day = tillwick::DayCycleManager::Instance()->CurrentDay();
  tw::Input::Current()->QueueKey(KeyCode::RETURN, true);
  tw::Input::Current()->QueueKey(KeyCode::RETURN, false);
  Step(4);
  EXPECT_EQ(tillwick::DayCycleManager::Instance()->CurrentDay(), day + 1) << "the day was finished";
}

TEST_F(FinishTheDayOnALaptop, OnTheTouchLayoutOnlyItsOwnButtonShows) {
  tw::Input::Current()->SetTouchDevice(true);  // a touch screen: the touch setting's Auto follows it
  tw::Input::Current()->SetTouchMode(true);
  UIElement* panel = AtClosingTime();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->ActiveInHierarchy());
  UIElement* button = UICanvas::Current()->Find("PlayerHUD/TouchControls/FinishDay");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->ActiveInHierarchy());
}
