// The two level-banded setting managers and the store level they read.
#include "engine/runtime/Random.h"
#include "game/core/IDManager.h"
#include "game/customers/CustomerSpawnSettingManager.h"
#include "game/customers/CustomerStrategiesManager.h"
#include "game/customers/LevelBands.h"
#include "game/growth/StoreLevelManager.h"

namespace tillwick {

namespace {
// Prefers the catalogue of the scene's IDManager and falls back to the default one; both callers
// test the result for null.
std::shared_ptr<const Catalogue> SceneCatalogue() {
  if (IDManager* ids = IDManager::Instance(); ids && ids->GetCatalogue()) return ids->GetCatalogue();
  return IDManager::DefaultCatalogue();
}
}  // namespace

int CurrentStoreLevel() {
  StoreLevelManager* level = StoreLevelManager::Instance();
  return level ? level->CurrentLevel() : 1;
}

// Lists set before waking (tests, tools) are kept; otherwise the catalogue's.
void CustomerSpawnSettingManager::Awake() {
  if (!m_SpawnSettings.empty()) return;
  if (auto catalogue = SceneCatalogue()) m_SpawnSettings = catalogue->SpawnSettings;
}

std::shared_ptr<const CustomerSpawnSettingSO> CustomerSpawnSettingManager::CurrentSetting() const {
  // The level is read on each call, so a new level counts from the next lookup. With bands 1 to 5
  // and 6 to 10, level 7 picks the second, and level 12 fits neither and gets the last entry.
  return EntryForLevel(m_SpawnSettings, CurrentStoreLevel(), [](const CustomerSpawnSettingSO& s) { return s.PlayerLevelRange; });
}

float CustomerSpawnSettingManager::GetCustomerSpawningTime() const {
  auto setting = CurrentSetting();
  // An empty settings list gives a wait of zero rather than an error.
  if (!setting) return 0;
  return tw::Random::Range(setting->SpawnTimeRange.x, setting->SpawnTimeRange.y);
}

void CustomerStrategiesManager::Awake() {
  if (!m_CustomerStrategies.empty()) return;
  if (auto catalogue = SceneCatalogue()) m_CustomerStrategies = catalogue->Strategies;
}

std::shared_ptr<const CustomerStrategySO> CustomerStrategiesManager::CurrentStrategy() const {
  // The strategies carry their own bands, so they may split the levels differently from the spawn
  // settings.
  return EntryForLevel(m_CustomerStrategies, CurrentStoreLevel(), [](const CustomerStrategySO& s) { return s.LevelRange; });
}

}  // namespace tillwick
