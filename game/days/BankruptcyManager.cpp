/*
 * Tests a balance against zero, keeps the answer for later reading, and on a negative one logs it
 * and clears any save game present.
 */
#include "game/days/BankruptcyManager.h"

#include "engine/runtime/Log.h"
#include "game/core/Extensions.h"
#include "game/core/SaveManager.h"

namespace tillwick {

bool BankruptcyManager::CheckBankruptcy(float money) {
  m_Bankrupt = IsBankrupt(money);
  if (!m_Bankrupt) return false;
  tw::Log::Info("Bankrupt with a balance of " + Extensions::FormatGeneral(money) + ": the game starts anew");
  if (SaveManager* save = SaveManager::Instance()) save->Clear();
  return true;
}

}  // namespace tillwick
