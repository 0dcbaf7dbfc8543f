// The start order of the game's components, in one place. It names managers of every subsystem,
// so it sits at the top of the game, beside Game.cpp, rather than in any one subsystem.
#include "game/StartOrder.h"

#include "engine/runtime/ExecutionOrder.h"
#include "game/computer/ComputerInteraction.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveManager.h"
#include "game/customers/CustomerGenerator.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerSpawnSettingManager.h"
#include "game/customers/CustomerStrategiesManager.h"
#include "game/days/BankManager.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreStatus.h"
#include "game/furniture/FurniturePlacer.h"
#include "game/growth/ProductLicenseManager.h"
#include "game/growth/StoreLevelManager.h"
#include "game/player/InputActions.h"
#include "game/player/PlayerHUD.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/pricing/PriceManager.h"
#include "game/stock/DisplayManager.h"
#include "game/stock/RackManager.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/MysteryBox.h"
#include "game/street/CarColliderManager.h"
#include "game/street/CarTraffic.h"
#include "game/street/CrowdDetail.h"
#include "game/street/NPC.h"
#include "game/street/NPCTrafficManager.h"
#include "game/ui/EscapeMenuManager.h"
#include "game/ui/OnboardingManager.h"
#include "game/ui/SettingsMenuManager.h"

namespace tillwick {

void RegisterStartOrder() {
  // The save game loads while it wakes, before anything reads a container.
  tw::ExecutionOrder::Set<SaveManager>(-1000);
  // The registry is filled before anyone looks a definition up.
  tw::ExecutionOrder::Set<IDManager>(-900);
  tw::ExecutionOrder::Set<MoneyManager>(-800);
  // The day's record and the store level are taken (and a saved level out of range repaired)
  // before anyone books points or reads the level.
  tw::ExecutionOrder::Set<DailyStatisticsManager>(-790);
  tw::ExecutionOrder::Set<StoreLevelManager>(-780);
  // The licences build their product lists from the store level while they wake, before anyone
  // reads them; the prices fill their market costs from those lists.
  tw::ExecutionOrder::Set<ProductLicenseManager>(-770);
  tw::ExecutionOrder::Set<PriceManager>(-760);
  // The bank's records, their repairs and today's late fees are ready before its tabs read them.
  tw::ExecutionOrder::Set<BankManager>(-750);
  // The displays stand with their contents before the inventory counts them and before anyone
  // looks a product up on the shelves; their tags read the prices.
  tw::ExecutionOrder::Set<DisplayManager>(-745);
  // The inventory counts the shelves once they stand and binds the save game's box lists; the gift
  // comes after it, or its records would go into a list the inventory then drops.
  tw::ExecutionOrder::Set<InventoryManager>(-740);
  tw::ExecutionOrder::Set<MysteryBox>(-735);
  // The racks come after the inventory has bound its lists and brought the loose boxes back: the
  // boxes a damaged rack record sets down beside its rack are listed and made once.
  tw::ExecutionOrder::Set<RackManager>(-730);
  // The player's screen exists before the hint, warning and outline managers look for it, and
  // this frame's input is sampled before anything reads it.
  tw::ExecutionOrder::Set<PlayerHUD>(-700);
  tw::ExecutionOrder::Set<InputActions>(-600);
  // The clock is set up before anything reads it; the tutorial may start it at its own start-up,
  // so it comes after the clock and the store status.
  tw::ExecutionOrder::Set<DayCycleManager>(-500);
  tw::ExecutionOrder::Set<StoreStatus>(-490);
  // Customers listen to the store's opening before the tutorial, which may let them in at its own
  // start-up; the level bands and the street points are there before the first spawn.
  tw::ExecutionOrder::Set<CustomerSpawnSettingManager>(-430);
  tw::ExecutionOrder::Set<CustomerStrategiesManager>(-430);
  tw::ExecutionOrder::Set<CustomerGenerator>(-425);
  tw::ExecutionOrder::Set<CustomerManager>(-420);
  tw::ExecutionOrder::Set<OnboardingManager>(-400);
  // The dispatcher wakes before its modes (which keep the default 0 or a later place): it switches
  // them off while it wakes, and a mode coming on subscribes to its events.
  tw::ExecutionOrder::Set<PlayerInteraction>(-300);
  // The pause menu takes Escape before any mode can come on and subscribe (a mode's cancel then
  // runs after it); the settings apply to the input and the camera rig, which exist by then.
  tw::ExecutionOrder::Set<EscapeMenuManager>(-295);
  tw::ExecutionOrder::Set<SettingsMenuManager>(-280);
  // The computer's mode wakes right after the dispatcher, still switched off, so its Instance is
  // there for the screens that listen to it at their own start-up.
  tw::ExecutionOrder::Set<ComputerInteraction>(-290);
  // The street: colliders are handed out before any car wakes and asks for one; the walkers and
  // the cars read the day's fraction, so they start after the clock. A walker sets its walk
  // cycle's speed before its animator steps.
  tw::ExecutionOrder::Set<CarColliderManager>(-250);
  tw::ExecutionOrder::Set<NPCTrafficManager>(-200);
  tw::ExecutionOrder::Set<CarTraffic>(-190);
  tw::ExecutionOrder::Set<NPC>(-10);
  // The street's level of detail follows the camera after the player has turned it.
  tw::ExecutionOrder::Set<CrowdDetail>(100);
  // The hologram follows the crosshair after the view has turned in the frame (the movement's
  // late update, at the default place).
  tw::ExecutionOrder::Set<PlayerObjectHolder>(100);
  tw::ExecutionOrder::Set<FurniturePlacer>(100);
}

}  // namespace tillwick
