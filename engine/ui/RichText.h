#pragma once
// Rich text as labels use it: <size=N> (N in pixels, may be fractional, or a percentage of the
// label's size like 80%), <color=#RRGGBB> or <color=#RRGGBBAA>, <b>, each closed by </size>,
// </color>, </b> or left open to the end; <sprite=N> places sprite N of the label's sprite sheet.
// Anything else in angle brackets is plain text.
#include <string>
#include <vector>

#include "engine/runtime/Math.h"

namespace tw {

struct RichTextRun {
  std::string Text;  // empty for a sprite
  float FontSize = 0;
  Color TextColor;
  int SpriteIndex = -1;  // -1: text
  bool Bold = false;
  bool operator==(const RichTextRun&) const = default;
};

class RichText {
 public:
  // Runs of uniform style in reading order; neighbours with the same style are merged.
  static std::vector<RichTextRun> Parse(const std::string& text, float baseFontSize,
                                        Color baseColor, bool baseBold = false);
  // The text without its tags (sprites vanish, unknown tags stay).
  static std::string StripTags(const std::string& text);
};

}  // namespace tw
