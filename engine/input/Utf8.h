#pragma once
// UTF-8 helpers for typed text: decoding into code points, encoding one back, and stepping over
// whole characters inside a string (a caret never sits inside a multi-byte character).
#include <string>
#include <vector>

namespace tw {

// Malformed bytes decode to U+FFFD, one per bad byte, so broken input never stops the decoder.
std::vector<char32_t> Utf8Decode(const std::string& text);
std::string Utf8Encode(char32_t c);
// Byte offset of the character boundary after / before `offset` (clamped to the string).
size_t Utf8Next(const std::string& text, size_t offset);
size_t Utf8Prev(const std::string& text, size_t offset);
// Number of code points.
size_t Utf8Length(const std::string& text);

}  // namespace tw
