#pragma once
// What may be typed into a price field: digits and one decimal point (a comma counts as one), at
// most 4 whole digits and 2 decimals. The field may still hold the money text it showed ("$2.50"
// with its smaller cents), so the currency sign and the size tag are taken out of the text before
// the character goes in, and the caret follows what was removed before it.
#include <cstddef>
#include <string>

namespace tillwick {

class CustomTMProInputValidator {
 public:
  // The accepted character, or 0 when it is refused (then text and pos are left as they were).
  // On acceptance text holds the new price text and pos (a byte offset) the caret after the
  // character; pos always ends inside [0, text length].
  static char32_t Validate(std::string& text, size_t& pos, char32_t ch);
};

}  // namespace tillwick
