/*
 * Converts text between UTF-8 bytes and code points, and steps through a string by character. The
 * stepping functions only look for continuation bytes and do not check that a sequence is well
 * formed, whereas Utf8Decode verifies that the bytes a lead byte announces are there.
 */
#include "engine/input/Utf8.h"

namespace tw {

namespace {
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

// The lead byte gives the first bits and the number of bytes to follow, each adding six bits: C3
// A9 starts as 3, then (3 << 6) | 0x29 is 0xE9.
std::vector<char32_t> Utf8Decode(const std::string& text) {
  std::vector<char32_t> out;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) { c = b; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; extra = 3; }
    else { out.push_back(0xFFFD); ++i; continue; }
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= n || !IsContinuation(static_cast<unsigned char>(text[i + k]))) ok = false;
      else c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    // Only one byte is skipped, so a valid character right after a broken lead byte is still
    // decoded.
    if (!ok) { out.push_back(0xFFFD); ++i; continue; }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

// Values from 0x110000 up lie outside Unicode and give an empty string.
std::string Utf8Encode(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

size_t Utf8Next(const std::string& text, size_t offset) {
  if (offset >= text.size()) return text.size();
  ++offset;
  while (offset < text.size() && IsContinuation(static_cast<unsigned char>(text[offset]))) ++offset;
  return offset;
}

// For a two-byte character ending at offset 2, byte 1 is a continuation, so the result is 0.
size_t Utf8Prev(const std::string& text, size_t offset) {
  if (offset > text.size()) offset = text.size();
  if (offset == 0) return 0;
  --offset;
  while (offset > 0 && IsContinuation(static_cast<unsigned char>(text[offset]))) --offset;
  return offset;
}

size_t Utf8Length(const std::string& text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); i = Utf8Next(text, i)) ++n;
  return n;
}

}  // namespace tw
