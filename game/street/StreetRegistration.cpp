/*
 * Ties the street's component type names to their classes, together with the Configure call that
 * reads each one's fields where it has any. It has to run before content that names these types is
 * loaded.
 */
#include "game/street/StreetRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/street/BuildingEnterence.h"
#include "game/street/Car.h"
#include "game/street/CarColliderManager.h"
#include "game/street/CarLane.h"
#include "game/street/CarSpawnListener.h"
#include "game/street/CarTraffic.h"
#include "game/street/CrowdDetail.h"
#include "game/street/NPC.h"
#include "game/street/NPCTrafficManager.h"
#include "game/street/PedestrianAccessory.h"
#include "game/street/Waypoint.h"
#include "game/street/WaypointNavigator.h"
#include "game/street/ZebraCrossing.h"

namespace tillwick {

void RegisterStreetComponents() {
  using tw::ComponentRegistry;
  using tw::FieldReader;
  // The string is the name content uses for the type, so renaming a class must leave it alone, odd
  // spelling included, unless the content changes as well.
  ComponentRegistry::Register<Waypoint>("Waypoint", [](Waypoint& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<BuildingEnterence>("BuildingEnterence",
                                                 [](BuildingEnterence& c, FieldReader& f) { c.Configure(f); });
  // Registered without a reader: it takes no fields through a Configure call as the others do.
  ComponentRegistry::Register<WaypointNavigator>("WaypointNavigator");
  ComponentRegistry::Register<NPC>("NPC", [](NPC& c, FieldReader& f) { c.Configure(f); });
  // This Configure looks up walker prefabs in the ContentLibrary, so registering the type is not
  // enough; the prefabs must be known before a manager's fields are read.
  ComponentRegistry::Register<NPCTrafficManager>("NPCTrafficManager",
                                                 [](NPCTrafficManager& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<PedestrianAccessory>("PedestrianAccessory",
                                                   [](PedestrianAccessory& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CarColliderManager>("CarColliderManager",
                                                  [](CarColliderManager& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CarSpawnListener>("CarSpawnListener",
                                                [](CarSpawnListener& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<Car>("Car", [](Car& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CarLane>("CarLane", [](CarLane& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CarTraffic>("CarTraffic", [](CarTraffic& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<CrowdDetail>("CrowdDetail", [](CrowdDetail& c, FieldReader& f) { c.Configure(f); });
  ComponentRegistry::Register<ZebraCrossing>("ZebraCrossing", [](ZebraCrossing& c, FieldReader& f) { c.Configure(f); });
}

}  // namespace tillwick
