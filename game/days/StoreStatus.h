#pragma once
// The store's open/closed status, kept in the save game. Opening the store starts the day clock
// once the tutorial allows it; each new day starts closed.
#include <memory>

#include "engine/runtime/Event.h"
#include "engine/runtime/Singleton.h"

namespace tillwick {

class StoreStatus : public tw::Singleton<StoreStatus> {
 public:
  tw::Event<bool> onStoreStatusChaned;

  bool IsOpen() const;
  void SetIsOpen(bool open);

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void CloseForNewDay() { SetIsOpen(false); }
  static bool TutorialAllowsDayCycle();

  bool m_LocalOpen = false;  // without a save game
};

}  // namespace tillwick
