#pragma once
// How a selling price is judged: below what the units cost the store, under the optimum mark-up,
// between the optimum and the maximum mark-up, or at or above the maximum.
namespace tillwick {

enum class PricingState { LOSS = 0, CHEAP = 1, EXPENSIVE = 2, MAXED = 3 };

const char* PricingStateName(PricingState state);

}  // namespace tillwick
