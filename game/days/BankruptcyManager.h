#pragma once
// The bankruptcy check of the day's statement: money below zero at the end of a day ends the
// game, and the save game is cleared to a new game at once (exactly zero is not bankruptcy).
namespace tillwick {

class BankruptcyManager {
 public:
  static bool IsBankrupt(float money) { return money < 0; }

  // Checks the balance and, when bankrupt, clears the save game for a new game (the settings
  // stay). True when bankrupt.
  bool CheckBankruptcy(float money);
  bool Bankrupt() const { return m_Bankrupt; }

 private:
  bool m_Bankrupt = false;
};

}  // namespace tillwick
