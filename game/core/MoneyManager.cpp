// The money ledger: bookings, their announcement and the tally behind the ledger's invariant.
#include "game/core/MoneyManager.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/runtime/Log.h"
#include "game/core/AppServices.h"
#include "game/core/SaveManager.h"

namespace tillwick {

namespace {
// Without a save manager (a scene that has none) the balance lives here, so the ledger still
// works; the first such use is logged.
SaveState& State() {
  if (SaveManager* save = SaveManager::Instance()) return *save;
  static SaveState fallback;
  static bool warned = false;
  if (!warned) {
    warned = true;
    tw::Log::Warning("MoneyManager: no SaveManager in the scene; the balance is not saved");
  }
  return fallback;
}

double Ulp(double magnitude) {
  float f = float(std::fabs(magnitude));
  return double(std::nextafter(f, INFINITY)) - double(f);
}

void Book(LedgerTally& tally, float amount, double rounding) {
  tally.Booked += amount;
  tally.RoundingBound += rounding;
  ++tally.Count;
}

void AssertLedger([[maybe_unused]] const MoneyManager& ledger) {
#ifndef NDEBUG
  std::string why;
  if (!ledger.LedgerBalances(&why)) {
    tw::Log::Error("MoneyManager: " + why);
    assert(!"the balance was changed outside the money ledger");
  }
#endif
}
}  // namespace

float MoneyManager::Money() const { return State().Progression.Money; }
void MoneyManager::SetMoney(float value) {
  State().Progression.Money = value;
  State().Ledger.Restart(value);
}

bool MoneyManager::MoneyTransition(float amount, TransitionType type) {
  if (amount == 0) return true;
  if (amount < 0 && Money() < amount) return false;
  Apply(amount, type);
  return true;
}

void MoneyManager::MoneyTransitionByForce(float amount, TransitionType type) {
  if (amount != 0) Apply(amount, type);
}

void MoneyManager::Apply(float amount, TransitionType type) {
  SaveState& state = State();
  float result = state.Progression.Money + amount;
  state.Progression.Money = result;
  Book(state.Ledger, amount, 0.5 * Ulp(result));  // a float sum is off by at most half a unit
  AssertLedger(*this);
  onMoneyTransition.Invoke(amount, type);
}

// An announcement only: the change it names went through MoneyTransition already, so it is not
// booked twice.
void MoneyManager::RecordMoneyTransitionAs(float amount, TransitionType type) { onMoneyTransition.Invoke(amount, type); }

bool MoneyManager::LedgerBalances(std::string* why) const {
  const SaveState& state = State();
  const LedgerTally& t = state.Ledger;
  double expected = t.StartBalance + t.Booked;
  double off = std::fabs(double(state.Progression.Money) - expected);
  if (off <= t.RoundingBound + 1e-6) return true;
  if (why) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "the balance %.2f is not the start balance %.2f plus the %ld bookings since (%.2f), which give %.2f",
                  double(state.Progression.Money), t.StartBalance, t.Count, t.Booked, expected);
    *why = text;
  }
  return false;
}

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
