#pragma once
// Brings customers in while the store is open: one at a time at street points, at intervals set
// by the store level, until the latest hour (when a lone customer each hour keeps a broke store
// going). Hands each customer that reaches the open store a shopping list drawn from what is on
// the shelves, what is licensed and what the level leads customers to expect.
#include <memory>
#include <vector>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Singleton.h"
#include "game/core/SaveDataCommon.h"
#include "game/core/SettingsSO.h"

namespace tw {
class FieldReader;
class Transform;
}  // namespace tw

namespace tillwick {

class Customer;
class CustomerSpawnSettingManager;

class CustomerManager : public tw::Singleton<CustomerManager> {
 public:
  CustomerSpawnSettingManager* m_SpawnSetting = nullptr;  // the scene's, when not set
  tw::Transform* m_StoreDoor = nullptr;
  // From this hour of the half of the day m_AM names, no more customers come (12 reads as 0).
  int m_LatestTimeToSpawnCustomer = 7;
  bool m_AM = false;

  bool CanSpawnCustomer() const { return m_SpawnCustomer; }
  // True starts the generation routine unless it is too late (a second true changes nothing);
  // false stops it.
  void SetCanSpawnCustomer(bool value);

  // A customer at a random street point, sent to the door and tracked for the day's end.
  Customer* SpawnCustomer();
  // A customer at the point, sent to the door, not tracked (the tutorial's customers).
  Customer* SpawnCustomer(tw::Vec3 position);

  // A new shopping list, the caller's own copy.
  ItemQuantity CreateShoppingList();
  // The same with the strategy and the three pools given.
  ItemQuantity CreateShoppingList(std::shared_ptr<const CustomerStrategySO> strategy, const std::vector<int>& displayed,
                                  const std::vector<int>& unlocked, const std::vector<int>& expected);
  // amount distinct draws from the pool, in draw order; the pool is left as it was.
  static std::vector<int> GetRandomProducts(const std::vector<int>& pool, int amount);

  bool TooLateToSpawnCustomers() const;

  // What the last list was built from.
  int TotalProductCountToBuy() const { return m_TotalProductCount_ToBuy; }
  int DisplayedShare() const { return m_ProductCount_ToBePickedFrom_DisplayedProducts; }
  int UnlockedShare() const { return m_ProductCount_ToBePickedFrom_UnlockedProducts; }
  int ExpectedShare() const { return m_ProductCount_ToBePickedFrom_ExpectedProducts; }
  const std::shared_ptr<const CustomerStrategySO>& LastStrategy() const { return m_CurrentStrategy; }

  // Customers spawned by the routine (some may be back in the pool).
  const std::vector<tw::Handle<Customer>>& ActiveCustomers() const { return m_ActiveCustomers; }
  // Tracked customers still in the world.
  int CustomersInWorld() const;
  // Game seconds until the routine's next customer; negative when it does not run.
  float SecondsToNextSpawn() const;
  bool Generating() const { return m_Generation.IsRunning(); }

  void Configure(tw::FieldReader& fields);

 protected:
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdates() const override { return false; }

 private:
  tw::Routine CustomerGeneration();
  void onStoreStatusChaned(bool open);
  void OnFullHour();
  void OnDayFinished();
  void OnDisabled();
  CustomerSpawnSettingManager* SpawnSetting() const;
  static bool TutorialAllowsSpawning();

  ItemQuantity m_ShoppingList;
  int m_TotalProductCount_ToBuy = 0;
  int m_ProductCount_ToBePickedFrom_DisplayedProducts = 0;
  int m_ProductCount_ToBePickedFrom_UnlockedProducts = 0;
  int m_ProductCount_ToBePickedFrom_ExpectedProducts = 0;
  std::shared_ptr<const CustomerStrategySO> m_CurrentStrategy;
  std::vector<int> m_ProductsToBuy;  // a set in draw order
  bool m_SpawnCustomer = false;
  std::vector<tw::Handle<Customer>> m_ActiveCustomers;

  tw::RoutineHandle m_Generation;
  double m_NextSpawnAt = -1;  // game time of the routine's next customer
  int m_LastRescueHour = -1;  // day and hour of the last rescue customer
};

}  // namespace tillwick
