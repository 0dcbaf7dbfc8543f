#pragma once
// How customers build their shopping lists, by store level: a strategy per band of levels, read
// from the catalogue (customers.json).
#include <memory>
#include <vector>

#include "engine/runtime/Singleton.h"
#include "game/core/SettingsSO.h"

namespace tillwick {

class CustomerStrategiesManager : public tw::Singleton<CustomerStrategiesManager> {
 public:
  std::vector<std::shared_ptr<const CustomerStrategySO>> m_CustomerStrategies;

  std::shared_ptr<const CustomerStrategySO> CurrentStrategy() const;

 protected:
  void Awake() override;
  bool WantsUpdates() const override { return false; }
};

}  // namespace tillwick
