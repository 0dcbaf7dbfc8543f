// The street's content checks: bad ranges, curves and stopping distances stop the load with the
// field named; a broken waypoint network is reported link by link.
#include <nlohmann/json.hpp>

#include "engine/content/ContentLibrary.h"
#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "game/street/BuildingEnterence.h"
#include "game/street/StreetChecks.h"
#include "game/street/Waypoint.h"
#include "tests/game/street/StreetFixture.h"

namespace tillwick::test {
namespace {

using Json = nlohmann::json;

class ContentChecks : public StreetFixture {};

TEST_F(ContentChecks, BadValuesStopTheLoadNamingTheField) {
  struct Case {
    const char* what;
    Json components;
    const char* field;
  };
  const Json walker = {{"type", "NPCTrafficManager"}};
  // Takes the component by value, so the key is set on a copy and the shared walker stays as it
  // was for the next case.
  auto with = [&](Json base, const char* key, Json value) {
    base[key] = std::move(value);
    return Json::array({base});
  };
  // Two cases need more than a glance. Trip lengths are drawn from x up to but not y, so {4, 4}
  // holds no length at all. The dipping curve is 1 at both keys; its outgoing slope of -30 at t 0
  // pulls it below 0, so testing the keys alone would let it through.
  const Case cases[] = {
      {"speeds the wrong way round", with(walker, "m_SpeedRange", {1.6, 1.1}), "m_SpeedRange"},
      {"an empty trip range", with(walker, "m_TripLengthRange", {4, 4}), "m_TripLengthRange"},
      {"a spawn wait of 0", with(walker, "m_DailySpawnRate", {{0, 3}, {1, 0}}), "m_DailySpawnRate"},
      {"a curve dipping below 0 between its keys",
       with(walker, "m_DailySpawnRate", {{{"t", 0}, {"v", 1}, {"out", -30}}, {{"t", 1}, {"v", 1}}}), "m_DailySpawnRate"},
      {"an unknown template", with(walker, "m_NPCPrefabs", {"Nobody"}), "m_NPCPrefabs"},
      {"car speeds the wrong way round", with({{"type", "CarTraffic"}}, "m_SpeedRange", {11, 7}), "m_SpeedRange"},
      {"a car wait below 0", with({{"type", "CarTraffic"}}, "m_SpawnRate", {{0, 4}, {1, -1}}), "m_SpawnRate"},
      {"a walker that must reach its goal exactly",
       Json::array({{{"type", "NavMeshAgent"}, {"StoppingDistance", 0}}, {{"type", "NPC"}}}), "StoppingDistance"},
  };
  for (const Case& c : cases) {
    // A new scene for each case, so nothing a failed build leaves in it can reach the next case or
    // the fixture's own scene.
    tw::Scene scratch("check");
    Json entry = {{"name", "Street"}, {"components", c.components}};
    try {
      tw::ContentLibrary::Get().Build(entry, scratch, nullptr, "test.json");
      // Reached only when Build returns without throwing. The failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const tw::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST_F(ContentChecks, BrokenNetworkLinksAreEachReported) {
  Waypoint* a = AddWaypoint("A", {0, 0, 0});
  Waypoint* crossing = AddWaypoint("Crossing", {5, 0, 0});
  Waypoint* dead = AddWaypoint("DeadEnd", {10, 0, 0});
  Waypoint* lone = AddWaypoint("Lone", {20, 0, 0});
  Chain({a, crossing});
  dead->m_PreviousWaypoint = crossing;  // crossing does not lead on to it
  crossing->m_IsIntersection = true;
  crossing->m_IntersectionExits = {a, dead};  // DeadEnd has no way forward
  AddEntrance("HalfDoor", {2, 0, 2}, crossing, nullptr);
  (void)lone;
  std::vector<std::string> problems = CheckWaypointNetwork(GetScene());
  const std::vector<std::string> expected = {
      "waypoint DeadEnd, an exit of crossing Crossing, has no next waypoint",
      "waypoint DeadEnd: its previous waypoint Crossing does not have it as next",
      "waypoint Lone has neither a next nor a previous waypoint",
      "entrance HalfDoor names no previous waypoint",
  };
  // The whole list is compared, so order counts and an extra report fails too. A has no previous
  // waypoint and Crossing no next one, yet neither is listed: a route may end on one side.
  EXPECT_EQ(problems, expected);
}

}  // namespace
}  // namespace tillwick::test
