/*
 * Turns the two notice enums into the text of their enumerators and makes that text readable by
 * swapping underscores for spaces. The lookups return pointers into static tables, so callers own
 * nothing and may keep them.
 */
#include "game/player/InteractionWarningType.h"

#include <algorithm>

namespace tillwick {

const char* InteractionWarningName(InteractionWarningType type) {
  // Indexed by the enum's value, so the order must match the header's: FULL_BOX is 4 and reads the
  // fifth entry.
  static const char* const names[] = {"INSUFFICIENT_CHANGE",
                                      "PRODUCT_PLACEMENT_DISPLAY_TYPE",
                                      "PRODUCTS_MUSTBE_SAME",
                                      "FULL_DISPLAY",
                                      "FULL_BOX",
                                      "BOX_DOESNT_MATCH",
                                      "CANT_THROW",
                                      "INCORRECT_PAYMENT_AMOUNT_ON_POS_TERMINAL",
                                      "FULL_RACK",
                                      "DISPLAY_HAS_PRODUCT",
                                      "CHECKOUT_IS_CLOSED"};
  int i = int(type);
  // A value outside the table gives an empty string, not null, so SpacedName can build a
  // std::string from the result.
  return i >= 0 && i < int(std::size(names)) ? names[i] : "";
}

const char* CustomerSpeechName(CustomerSpeechType type) {
  static const char* const names[] = {"THIS_IS_THEFT",      "EXPENSIVE",           "EXPENSIVE_FOR_ME",
                                      "CANT_FIND_ANYTHING", "CANT_FIND_SOMETHING", "CHANGE_PRICE_WHILE_SHOPPING",
                                      "FULL_CHECKOUTS",     "FULL_RACKS"};
  int i = int(type);
  return i >= 0 && i < int(std::size(names)) ? names[i] : "";
}

std::string SpacedName(const char* name) {
  std::string s = name;
  std::replace(s.begin(), s.end(), '_', ' ');
  return s;
}

}  // namespace tillwick
