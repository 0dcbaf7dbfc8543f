/*
 * Adds a "street" entry to the state report, built from the two street managers when the report
 * asks for it.
 */
#include "game/street/StreetCommands.h"

#include "engine/console/CommandRegistry.h"
#include "game/street/CarLane.h"
#include "game/street/CarTraffic.h"
#include "game/street/NPCTrafficManager.h"

namespace tillwick {

using Json = nlohmann::ordered_json;

void RegisterStreetCommands(tw::CommandRegistry& registry) {
  registry.AddStateMember("street", []() -> Json {
    NPCTrafficManager* walkers = NPCTrafficManager::Instance();
    CarTraffic* traffic = CarTraffic::Instance();
    if (!walkers && !traffic) return nullptr;
    Json j = Json::object();
    // A missing manager reports null, which keeps it apart from a street that has a manager but no
    // walkers, reported as 0.
    j["walkers_active"] = walkers ? Json(walkers->ActiveNPCs().size()) : Json(nullptr);
    j["walkers_pooled"] = walkers ? Json(walkers->PooledCount()) : Json(nullptr);
    j["walkers_spawned"] = walkers ? Json(walkers->SpawnCount()) : Json(nullptr);
    Json cars = Json::object();
    if (traffic)
      for (const CarLane* lane : traffic->Lanes()) {
        std::string name = lane->GetGameObject()->Name;
        // "East_Start" is reported as "East"; a lane named just "_Start" keeps its name, since
        // cutting it would leave an empty key.
        if (name.size() > 6 && name.compare(name.size() - 6, 6, "_Start") == 0) name.resize(name.size() - 6);
        cars[name] = lane->Cars().size();
      }
    j["cars"] = traffic ? cars : Json(nullptr);
    return j;
  });
}

}  // namespace tillwick
