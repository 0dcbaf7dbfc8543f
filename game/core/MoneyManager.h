#pragma once
// The money ledger: every change of the balance goes through here, tagged with what it was for,
// and is announced so that displays, purchase buttons and the day's statistics stay current.
// The balance itself lives in the progression container of the save game.
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/Singleton.h"

namespace tillwick {

class MoneyManager : public tw::Singleton<MoneyManager> {
 public:
  enum class TransitionType {
    NONE = 0,
    CHECKOUT_INCOME = 1,
    SUPPLY_COSTS = 2,
    UPGRADE_COSTS = 3,
    RENT = 4,
    BILLS = 5,
    LOAN_INCOME = 6,
    LOAN_PAYMENT = 7,
    STAFF = 8,
    FURNITURE_SALE = 9,
    // Money added or taken by the game console (tests and bug reports), kept apart so the day's
    // figures stay the player's own.
    CONSOLE = 10
  };

  tw::Event<float, TransitionType> onMoneyTransition;
  // Raised when the ledger is disabled (the scene goes); its listeners are dropped right after,
  // so nobody has to remove itself.
  tw::Event<> onDisabled;

  // The balance; setting it raises no event and starts the ledger's tally afresh from it.
  float Money() const;
  void SetMoney(float value);

  bool HasMoney(float amount) const { return amount <= Money(); }

  // Applies a signed change (income positive, costs negative) and announces it. A charge is
  // refused only when the balance is already below the (negative) amount; false then. A zero
  // amount changes nothing, announces nothing and counts as accepted.
  bool MoneyTransition(float amount, TransitionType type);
  // The same change applied whatever the balance, and announced like any other: for what the
  // game charges on its own (overdue bills and rents, loan instalments, wages), which may push
  // the balance below zero; the day's end judges bankruptcy.
  void MoneyTransitionByForce(float amount, TransitionType type);
  // Announces a change applied elsewhere, without touching the balance or booking it again.
  void RecordMoneyTransitionAs(float amount, TransitionType type);

  // The ledger's invariant: the balance equals what it started from (the last load, new game or
  // direct set) plus every transition booked since, within the float rounding of those bookings.
  // Debug builds assert it after every booking; tests call it after a day. On failure `why` gets
  // the figures.
  bool LedgerBalances(std::string* why = nullptr) const;
  // The reward button: asks for a video and credits 100 whatever the answer.
  void WatchVideoToGetCoins();

  static constexpr float kVideoReward = 100.0f;

 protected:
  void OnDisable() override {
    onDisabled.Invoke();
    onMoneyTransition.Clear();
    onDisabled.Clear();
  }
  bool WantsUpdates() const override { return false; }

 private:
  void Apply(float amount, TransitionType type);
};

const char* TransitionTypeName(MoneyManager::TransitionType type);

}  // namespace tillwick
