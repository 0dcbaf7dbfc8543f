/*
 * Turns tagged label text into styled runs, or strips the tags from it. Both entry points share
 * one scanner, which cuts the string into plain pieces and recognised tags and hands them on in
 * order. Parsing keeps a stack of sizes, a stack of colours and a bold depth; tags change these,
 * and a text piece or sprite takes the style current when it arrives.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cmath>

namespace tw {

namespace {

enum class TagKind { NONE, SIZE, SIZE_END, COLOR, COLOR_END, BOLD, BOLD_END, SPRITE };

struct Tag {
  TagKind Kind = TagKind::NONE;
  float Size = 0;
  bool Percent = false;
  Color Value;
  int Sprite = -1;
};

// The whole string must be one finite number: `12a` fails on the end pointer, and `inf`, which
// from_chars accepts, fails on isfinite.
bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

std::string Unquote(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// `body` is what stands between '<' and '>'.
Tag ReadTag(const std::string& body) {
  // A malformed value leaves Kind at NONE, and the scanner then keeps the tag as plain text.
  Tag t;
  if (body == "/size") t.Kind = TagKind::SIZE_END;
  else if (body == "/color") t.Kind = TagKind::COLOR_END;
  else if (body == "b") t.Kind = TagKind::BOLD;
  else if (body == "/b") t.Kind = TagKind::BOLD_END;
  else if (body.rfind("size=", 0) == 0) {
    std::string v = Unquote(body.substr(5));
    if (!v.empty() && v.back() == '%') {
      t.Percent = true;
      v.pop_back();
    } else if (v.size() > 2 && v.compare(v.size() - 2, 2, "px") == 0) {
      // `18px` becomes `18`; a bare `px` is left alone and fails as a number.
      v.resize(v.size() - 2);
    }
    if (ParseFloat(v, t.Size) && t.Size >= 0) t.Kind = TagKind::SIZE;
  } else if (body.rfind("color=", 0) == 0) {
    if (Color::FromHex(Unquote(body.substr(6)), t.Value)) t.Kind = TagKind::COLOR;
  } else if (body.rfind("sprite=", 0) == 0) {
    std::string v = Unquote(body.substr(7));
    int n = -1;
    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    if (!v.empty() && r.ec == std::errc() && r.ptr == v.data() + v.size() && n >= 0) {
      t.Kind = TagKind::SPRITE;
      t.Sprite = n;
    }
  }
  return t;
}

// Calls text(piece) for plain text and tag(Tag) for each recognised tag, in order.
template <class TextFn, class TagFn>
void Scan(const std::string& s, TextFn&& text, TagFn&& tag) {
  size_t i = 0;
  std::string plain;
  while (i < s.size()) {
    if (s[i] == '<') {
      size_t close = s.find('>', i + 1);
      if (close != std::string::npos) {
        Tag t = ReadTag(s.substr(i + 1, close - i - 1));
        if (t.Kind != TagKind::NONE) {
          if (!plain.empty()) text(plain);
          plain.clear();
          tag(t);
          i = close + 1;
          continue;
        }
      }
    }
    // After a failed tag only the `<` is taken as text, so a tag further on is still found: in `a
    // < b <b>c` the first try reads ` b <b`, fails, and scanning goes on to the real `<b>`.
    plain += s[i++];
  }
  if (!plain.empty()) text(plain);
}

}  // namespace

std::vector<RichTextRun> RichText::Parse(const std::string& text, float baseFontSize,
                                         Color baseColor, bool baseBold) {
  std::vector<float> sizes{baseFontSize};
  std::vector<Color> colors{baseColor};
  int boldDepth = 0;
  std::vector<RichTextRun> runs;
  auto style = [&] {
    RichTextRun r;
    r.FontSize = sizes.back();
    r.TextColor = colors.back();
    r.Bold = baseBold || boldDepth > 0;
    return r;
  };
  Scan(
      text,
      [&](const std::string& piece) {
        RichTextRun r = style();
        // Tags that cancel out leave no seam: `a<b></b>b` gives one run `ab`. A sprite run never
        // takes text.
        if (!runs.empty() && runs.back().SpriteIndex < 0 && runs.back().FontSize == r.FontSize &&
            runs.back().TextColor == r.TextColor && runs.back().Bold == r.Bold) {
          runs.back().Text += piece;
          return;
        }
        r.Text = piece;
        runs.push_back(std::move(r));
      },
      [&](const Tag& t) {
        switch (t.Kind) {
          // Percentages go by the label's size, not the enclosing tag: at base 20, 50% inside 50%
          // is still 10.
          case TagKind::SIZE: sizes.push_back(t.Percent ? baseFontSize * t.Size / 100.0f : t.Size); break;
          // The base entry stays, so a stray closing tag changes nothing and back() has a value.
          case TagKind::SIZE_END: if (sizes.size() > 1) sizes.pop_back(); break;
          case TagKind::COLOR: colors.push_back(t.Value); break;
          case TagKind::COLOR_END: if (colors.size() > 1) colors.pop_back(); break;
          case TagKind::BOLD: ++boldDepth; break;
          case TagKind::BOLD_END: if (boldDepth > 0) --boldDepth; break;
          case TagKind::SPRITE: {
            RichTextRun r = style();
            r.SpriteIndex = t.Sprite;
            runs.push_back(std::move(r));
            break;
          }
          case TagKind::NONE: break;
        }
      });
  return runs;
}

std::string RichText::StripTags(const std::string& text) {
  std::string out;
  Scan(text, [&](const std::string& piece) { out += piece; }, [](const Tag&) {});
  return out;
}

}  // namespace tw
