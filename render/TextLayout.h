#pragma once
// Lays rich-text runs out in lines: words wrap at the width, runs keep their size, colour and
// weight, sprites sit inline as squares of their run's size. Measuring is handed in, so the
// layout can be checked without fonts.
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/ui/RichText.h"

namespace tw::render {

struct PlacedRun {
  std::string Text;  // empty for a sprite
  int SpriteIndex = -1;
  float FontSize = 0;
  Color TextColor;
  bool Bold = false;
  Vec2 Position;  // top-left, relative to the layout box's top-left
  float Width = 0;
};

struct TextBlock {
  std::vector<PlacedRun> Runs;
  Vec2 Size;  // of the whole block
};

enum class HAlign { LEFT, CENTER, RIGHT };

// Width of `text` at `size` (bold or not).
using MeasureText = std::function<float(const std::string& text, float size, bool bold)>;

// wrapWidth <= 0: no wrapping (only newlines break lines). Lines are aligned within wrapWidth
// (or the widest line when not wrapping).
TextBlock LayoutText(const std::vector<RichTextRun>& runs, float wrapWidth, HAlign align, const MeasureText& measure,
                     float lineSpacing = 1.15f);

}  // namespace tw::render
