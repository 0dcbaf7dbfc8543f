#pragma once
// The time between two customers, by store level: a setting per band of levels, read from the
// catalogue (customers.json), the wait drawn anew for every spawn.
#include <memory>
#include <vector>

#include "engine/runtime/Singleton.h"
#include "game/core/SettingsSO.h"

namespace tillwick {

class CustomerSpawnSettingManager : public tw::Singleton<CustomerSpawnSettingManager> {
 public:
  std::vector<std::shared_ptr<const CustomerSpawnSettingSO>> m_SpawnSettings;

  // The setting of the current store level.
  std::shared_ptr<const CustomerSpawnSettingSO> CurrentSetting() const;
  // Seconds of game time until the next customer: uniform in the band's range, both ends possible.
  float GetCustomerSpawningTime() const;

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
