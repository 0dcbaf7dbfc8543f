/*
 * Registers the level manager and the point slider under their content names, with the functions
 * that read their fields.
 */
#include "game/growth/GrowthRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/growth/StoreLevelManager.h"
#include "game/growth/StorePointSlider.h"

namespace tillwick {

void RegisterGrowthComponents() {
  using tw::ComponentRegistry;
  using tw::FieldReader;
  ComponentRegistry::Register<StoreLevelManager>("StoreLevelManager", [](StoreLevelManager& c, FieldReader& f) {
    // Empty: the catalogue's levels.json.
    std::vector<int> points;
    f.Read("m_LevelRequirements", points);
    // An empty list is not passed on, so it cannot replace the manager's own requirements with
    // nothing.
    if (!points.empty()) c.SetLevelRequirements(points);
  });
  ComponentRegistry::Register<StorePointSlider>("StorePointSlider", [](StorePointSlider& c, FieldReader& f) { c.Configure(f); });
}

}  // namespace tillwick
