#include "game/core/MoneyManager.h"

#include <iterator>

#include "engine/runtime/Log.h"
#include "game/core/AppServices.h"
#include "game/core/SaveManager.h"

namespace tillwick {

namespace {
// Without a save manager (a scene that has none) the balance lives here, so the ledger still
// works; the first such use is logged.
ProgressionContainer& Progression() {
  if (SaveManager* save = SaveManager::Instance()) return save->Progression;
  static ProgressionContainer fallback;
  static bool warned = false;
  if (!warned) {
    warned = true;
    tw::Log::Warning("MoneyManager: no SaveManager in the scene; the balance is not saved");
  }
  return fallback;
}
}  // namespace

float MoneyManager::Money() const { return Progression().Money; }
void MoneyManager::SetMoney(float value) { Progression().Money = value; }

void MoneyManager::MoneyTransition(float amount, TransitionType type) {
  if (amount == 0) return;
  if (amount < 0 && Money() < amount) return;
  SetMoney(Money() + amount);
  onMoneyTransition.Invoke(amount, type);
}

void MoneyManager::RecordMoneyTransitionAs(float amount, TransitionType type) { onMoneyTransition.Invoke(amount, type); }

void MoneyManager::WatchVideoToGetCoins() {
  try {
    AppServices::Current().ShowRewardedVideo(nullptr);
  } catch (const std::exception& e) {
    tw::Log::Warning(std::string("Rewarded video failed: ") + e.what());
  } catch (...) {
    tw::Log::Warning("Rewarded video failed");
  }
  MoneyTransition(kVideoReward, TransitionType::CHECKOUT_INCOME);
}

const char* TransitionTypeName(MoneyManager::TransitionType type) {
  static const char* const names[] = {"NONE",  "CHECKOUT_INCOME", "SUPPLY_COSTS", "UPGRADE_COSTS", "RENT",   "BILLS",
                                      "LOAN_INCOME", "LOAN_PAYMENT", "STAFF",  "FURNITURE_SALE", "CONSOLE"};
  int i = int(type);
  return i >= 0 && i < int(std::size(names)) ? names[i] : "UNKNOWN";
}

}  // namespace tillwick
