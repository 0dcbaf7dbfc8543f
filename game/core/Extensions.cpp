#include "game/core/Extensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/runtime/Rounding.h"

namespace tillwick {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The power of ten of the leading digit of digits[.digits][e[sign]digits]: "123.4" gives 2,
// "0.05e-3" gives -5.
long long LeadingPower(const std::string& body) {
  constexpr long long kFar = std::numeric_limits<long long>::max() / 4;
  size_t e = body.find('e');
  std::string mantissa = body.substr(0, e);
  long long exponent = 0;
  if (e != std::string::npos) {
    size_t start = e + 1 + (body[e + 1] == '+' ? 1 : 0);
    auto r = std::from_chars(body.data() + start, body.data() + body.size(), exponent);
    if (r.ec == std::errc::result_out_of_range) exponent = body[e + 1] == '-' ? -kFar : kFar;
  }
  size_t point = std::min(mantissa.find('.'), mantissa.size());
  size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string::npos) return -kFar;  // zero
  long long position = first < point ? (long long)(point - first - 1) : -(long long)(first - point);
  return position + exponent;
}

// The en-US "any number" style: white space, a leading or trailing sign, parentheses for a
// negative amount, a "$" before or after, a decimal point and an exponent.
bool ParseAnyNumber(const std::string& text, double& out) {
  size_t b = 0, e = text.size();
  bool sign = false, negative = false, currency = false, open = false, close = false;
  // Leading decorations, in any order, each at most once.
  for (;;) {
    // "- 5" is not a number, but "-$ 5" is: white space may not follow a sign or "(" directly.
    if (b < e && IsSpace(text[b]) && (currency || !(sign || open))) { ++b; continue; }
    if (b < e && !sign && !open && (text[b] == '+' || text[b] == '-')) {
      sign = true;
      negative = text[b] == '-';
      ++b;
      continue;
    }
    if (b < e && !currency && text[b] == '$') { currency = true; ++b; continue; }
    if (b < e && !open && !sign && text[b] == '(') { open = true; ++b; continue; }
    break;
  }
  // Trailing decorations.
  for (;;) {
    if (e > b && IsSpace(text[e - 1])) { --e; continue; }
    if (e > b && !sign && !open && (text[e - 1] == '+' || text[e - 1] == '-')) {
      sign = true;
      negative = text[e - 1] == '-';
      --e;
      continue;
    }
    if (e > b && !currency && text[e - 1] == '$') { currency = true; --e; continue; }
    if (e > b && open && !close && text[e - 1] == ')') { close = true; --e; continue; }
    break;
  }
  if (open != close) return false;
  // The number itself: digits (with group separators in the integer part), a point, digits,
  // then an optional exponent.
  std::string body;
  size_t i = b;
  int digits = 0;
  while (i < e && (IsDigit(text[i]) || (text[i] == ',' && digits > 0))) {
    if (text[i] != ',') { body += text[i]; ++digits; }
    ++i;
  }
  if (i < e && text[i] == '.') {
    body += '.';
    ++i;
    while (i < e && IsDigit(text[i])) { body += text[i++]; ++digits; }
  }
  if (digits == 0) return false;
  if (i < e && (text[i] == 'e' || text[i] == 'E')) {
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < e && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    size_t start = j;
    while (j < e && IsDigit(text[j])) exponent += text[j++];
    if (j == start) return false;
    body += exponent;
    i = j;
  }
  if (i != e) return false;
  double value = 0;
  auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond double range either way: a tiny number is 0, a huge one is no amount at all.
    if (LeadingPower(body) > 0) return false;
    value = 0;
  } else if (result.ec != std::errc() || result.ptr != body.data() + body.size()) {
    return false;
  }
  // An amount too large for a float is refused rather than read as infinity.
  if (value >= std::ldexp(1.0, 128) - std::ldexp(1.0, 103)) return false;
  out = (negative || open) ? -value : value;
  return true;
}

}  // namespace

std::string Extensions::FormatGeneral(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The shortest digits that read back as the float, and the power of ten of the first one.
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string scientific(buf, result.ptr);
  bool negative = scientific[0] == '-';
  size_t e = scientific.find('e');
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (scientific[i] != '.') digits += scientific[i];
  int exponent = 0;
  std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0), scientific.data() + scientific.size(),
                  exponent);
  std::string text = negative ? "-" : "";
  if (value == 0) return text + "0";
  // Plain digits while the point lies no more than three zeros before the first digit and no
  // further right than nine digits (or the digit count); scientific beyond that.
  int scale = exponent + 1;
  int width = int(digits.size());
  if (scale > std::max(width, 9) || scale < -3) {
    text += digits[0];
    if (width > 1) text.append(".").append(digits, 1);
    int magnitude = std::abs(exponent);
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (scale <= 0) {
    text.append("0.").append(size_t(-scale), '0').append(digits);
  } else if (scale >= width) {
    text += digits + std::string(size_t(scale - width), '0');
  } else {
    text += digits.substr(0, size_t(scale)) + "." + digits.substr(size_t(scale));
  }
  return text;
}

std::string Extensions::ToMoneyText(float money, float fontSize) {
  // The sign is in the prefix only: a negative zero must not print "$-0.00".
  float rounded = std::fabs(tw::RoundMoney(money));
  std::string text = money < 0 ? "-$" : "$";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", double(rounded));
  text += buf;
  for (char& c : text)
    if (c == ',') c = '.';
  size_t point = text.find('.');
  if (point == std::string::npos) return text;
  float cents = fontSize * 20.0f / 25.0f;
  // Built by concatenation: std::string::insert trips a false -Wrestrict in GCC 12's optimiser.
  return text.substr(0, point + 1) + "<size=" + FormatGeneral(cents) + ">" + text.substr(point + 1);
}

bool Extensions::TryParseMoney(const std::string& input, float& out) {
  out = 0;
  if (input.empty()) return false;
  std::string text = input;
  for (char& c : text)
    if (c == ',') c = '.';
  if (!text.empty() && text[0] == '$') text.erase(0, 1);
  // Drop one markup tag: the last "<" before the first ">".
  size_t open = std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') open = i;
    if (text[i] == '>') {
      if (open != std::string::npos) text.erase(open, i - open + 1);
      break;
    }
  }
  double value = 0;
  if (!ParseAnyNumber(text, value)) return false;
  float f = float(value);
  if (!std::isfinite(f)) return false;
  out = f;
  return true;
}

float Extensions::TryParseToFloat(const std::string& input) {
  float value = 0;
  TryParseMoney(input, value);
  return value;
}

}  // namespace tillwick
