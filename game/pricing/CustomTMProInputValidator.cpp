#include "game/pricing/CustomTMProInputValidator.h"

#include <algorithm>

namespace tillwick {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The byte length of the UTF-8 character starting text[0].
size_t FirstCharacterLength(const std::string& text) {
  size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Takes [from, from + length) out of the text; a caret behind it moves back by what was removed
// before it (all of it, or up to the caret when the caret sat inside).
void Remove(std::string& text, size_t& pos, size_t from, size_t length) {
  text.erase(from, length);
  if (pos > from) pos -= std::min(pos - from, length);
}

}  // namespace

char32_t CustomTMProInputValidator::Validate(std::string& text, size_t& pos, char32_t ch) {
  if (ch == U',') ch = U'.';
  bool point = ch == U'.';
  if (!IsDigit(ch) && !point) return 0;
  if (point && text.find_first_of(".,") != std::string::npos) return 0;

  std::string result = text;
  size_t caret = std::min(pos, result.size());
  if (!result.empty() && !IsDigit(char32_t(static_cast<unsigned char>(result[0]))))
    Remove(result, caret, 0, FirstCharacterLength(result));
  size_t open = result.find('<');
  if (open != std::string::npos) {
    size_t close = result.find('>', open);
    if (close != std::string::npos) Remove(result, caret, open, close - open + 1);
  }
  caret = std::min(caret, result.size());
  result.insert(caret, 1, char(ch));

  size_t points = std::count_if(result.begin(), result.end(), [](char c) { return c == '.' || c == ','; });
  if (points > 1) return 0;
  size_t at = result.find_first_of(".,");
  auto digits = [](auto b, auto e) { return size_t(std::count_if(b, e, [](char c) { return c >= '0' && c <= '9'; })); };
  size_t whole = digits(result.begin(), at == std::string::npos ? result.end() : result.begin() + long(at));
  size_t decimals = at == std::string::npos ? 0 : digits(result.begin() + long(at) + 1, result.end());
  if (whole > 4 || decimals > 2) return 0;

  text = std::move(result);
  pos = caret + 1;
  return ch;
}

}  // namespace tillwick
