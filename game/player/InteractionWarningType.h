#pragma once
// The notices the interaction warning panel shows, and what customers say in speech bubbles.
#include <string>

namespace tillwick {

enum class InteractionWarningType {
  INSUFFICIENT_CHANGE = 0,
  PRODUCT_PLACEMENT_DISPLAY_TYPE = 1,
  PRODUCTS_MUSTBE_SAME = 2,
  FULL_DISPLAY = 3,
  FULL_BOX = 4,
  BOX_DOESNT_MATCH = 5,
  CANT_THROW = 6,
  INCORRECT_PAYMENT_AMOUNT_ON_POS_TERMINAL = 7,
  FULL_RACK = 8,
  DISPLAY_HAS_PRODUCT = 9,
  CHECKOUT_IS_CLOSED = 10,
};

enum class CustomerSpeechType {
  THIS_IS_THEFT = 0,
  EXPENSIVE = 1,
  EXPENSIVE_FOR_ME = 2,
  CANT_FIND_ANYTHING = 3,
  CANT_FIND_SOMETHING = 4,
  CHANGE_PRICE_WHILE_SHOPPING = 5,
  FULL_CHECKOUTS = 6,
  FULL_RACKS = 7,
};

const char* InteractionWarningName(InteractionWarningType type);
const char* CustomerSpeechName(CustomerSpeechType type);
// The name with every underscore turned into a space: FULL_BOX -> "FULL BOX".
std::string SpacedName(const char* name);

}  // namespace tillwick
