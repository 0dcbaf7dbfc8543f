#pragma once
// The bank in the game console: the "loans" member of the state report (each offer with its
// status and term, each outstanding repayment with its due day and fee, and the payments tab's
// summaries), and loan.take / loan.payoff, which press the loans tab's buttons.
namespace tw {
class CommandRegistry;
}

namespace tillwick {
void RegisterBankCommands(tw::CommandRegistry& registry);
}  // namespace tillwick
