/*
 * Breaks styled runs into lines and gives each stretch of text a position. Split cuts the runs
 * into measured words, spaces, newlines and sprites; LayoutText fills lines with them, then places
 * each line by its alignment and joins neighbours of one style again. Heights come from font
 * sizes, widths from the measuring function passed in.
 */
#include "render/TextLayout.h"

#include <algorithm>

namespace tw::render {
namespace {

struct Piece {
  std::string Text;
  // Points into the caller's runs, which must outlive the pieces.
  const RichTextRun* Run;
  bool Space = false;
  bool Newline = false;
  float Width = 0;
};

// Splits runs into words, spaces and newlines, each keeping its run's style.
std::vector<Piece> Split(const std::vector<RichTextRun>& runs, const MeasureText& measure) {
  std::vector<Piece> out;
  for (const RichTextRun& r : runs) {
    if (r.SpriteIndex >= 0) {
      // A sprite is as wide as its font size and wraps like a word.
      out.push_back({"", &r, false, false, r.FontSize});
      continue;
    }
    size_t i = 0;
    while (i < r.Text.size()) {
      char c = r.Text[i];
      if (c == '\n') {
        out.push_back({"", &r, false, true, 0});
        ++i;
      } else if (c == ' ') {
        size_t j = i;
        while (j < r.Text.size() && r.Text[j] == ' ') ++j;
        std::string s = r.Text.substr(i, j - i);
        out.push_back({s, &r, true, false, measure(s, r.FontSize, r.Bold)});
        i = j;
      } else {
        size_t j = i;
        while (j < r.Text.size() && r.Text[j] != ' ' && r.Text[j] != '\n') ++j;
        std::string s = r.Text.substr(i, j - i);
        out.push_back({s, &r, false, false, measure(s, r.FontSize, r.Bold)});
        i = j;
      }
    }
  }
  return out;
}

}  // namespace

TextBlock LayoutText(const std::vector<RichTextRun>& runs, float wrapWidth, HAlign align, const MeasureText& measure,
                     float lineSpacing) {
  std::vector<Piece> pieces = Split(runs, measure);
  struct Line {
    std::vector<const Piece*> Pieces;
    float Width = 0, Height = 0;
  };
  std::vector<Line> lines(1);
  float baseSize = runs.empty() ? 0 : runs.front().FontSize;
  for (const Piece& p : pieces) {
    Line* line = &lines.back();
    if (p.Newline) {
      // A blank line has no pieces to give it a height, so it takes the size of the newline's run.
      if (line->Height == 0) line->Height = p.Run->FontSize;
      lines.emplace_back();
      continue;
    }
    // A word that does not fit starts a new line (a word longer than the line stays whole);
    // spaces never start a line.
    if (wrapWidth > 0 && !p.Space && line->Width + p.Width > wrapWidth + 0.01f && !line->Pieces.empty()) {
      // Spaces at the break go, so they do not upset the alignment. At width 100, a line of 60 and
      // a space of 5 cannot take a word of 40: the line goes back to 60 and the word starts the
      // next.
      while (!line->Pieces.empty() && line->Pieces.back()->Space) {
        line->Width -= line->Pieces.back()->Width;
        line->Pieces.pop_back();
      }
      lines.emplace_back();
      // Adding a line may move the vector's storage, so the pointer is taken again.
      line = &lines.back();
    }
    // Only the first line keeps its leading spaces.
    if (p.Space && line->Pieces.empty() && lines.size() > 1) continue;
    line->Pieces.push_back(&p);
    line->Width += p.Width;
    line->Height = std::max(line->Height, p.Run->FontSize);
  }
  TextBlock block;
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.Width);
  float boxWidth = wrapWidth > 0 ? wrapWidth : widest;
  float y = 0;
  for (const Line& l : lines) {
    float h = (l.Height > 0 ? l.Height : baseSize);
    float x = align == HAlign::LEFT ? 0 : align == HAlign::CENTER ? (boxWidth - l.Width) * 0.5f : boxWidth - l.Width;
    for (const Piece* p : l.Pieces) {
      PlacedRun r;
      r.Text = p->Text;
      r.SpriteIndex = p->Run->SpriteIndex;
      r.FontSize = p->Run->FontSize;
      r.TextColor = p->Run->TextColor;
      r.Bold = p->Run->Bold;
      // Smaller runs share the line's baseline: they sit lower by the difference.
      r.Position = {x, y + (h - r.FontSize) * 0.8f};
      r.Width = p->Width;
      // Neighbouring words of one style join into one run to draw.
      if (!block.Runs.empty() && r.SpriteIndex < 0) {
        PlacedRun& last = block.Runs.back();
        if (last.SpriteIndex < 0 && last.FontSize == r.FontSize && last.TextColor == r.TextColor && last.Bold == r.Bold &&
            last.Position.y == r.Position.y && std::abs(last.Position.x + last.Width - x) < 1e-3f) {
          last.Text += r.Text;
          last.Width += r.Width;
          x += p->Width;
          continue;
        }
      }
      block.Runs.push_back(r);
      x += p->Width;
    }
    y += h * lineSpacing;
  }
  // No extra spacing below the last line: two lines of 20 at 1.15 give 23 + 23 - 3 = 43.
  if (!lines.empty()) y -= (lines.back().Height > 0 ? lines.back().Height : baseSize) * (lineSpacing - 1);
  block.Size = {widest, y};
  return block;
}

}  // namespace tw::render
