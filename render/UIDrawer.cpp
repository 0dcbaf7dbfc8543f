/*
 * Paints a laid-out canvas into an ImGui draw list, one element after another in the order the
 * canvas gives them. For each element, Draw sets the clip, notes how many vertices the list holds,
 * lets DrawElement add the geometry unturned, then rotates just the new vertices. The focus ring
 * comes last, so it lies over everything. Boxes arrive in reference pixels and are multiplied by
 * the window's scale, while lengths inside an element, such as radii, padding and font sizes, also
 * take its world scale. The canvas is only read, never changed.
 */
#include "render/UIDrawer.h"

#include <imgui.h>
#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "render/TextLayout.h"
#include "render/UIShapes.h"
#include "render/Window.h"

namespace tw::render {
namespace {

// In window pixels and applied after scaling: a run of size 20 at a scale of 0.5 would come to 10
// and is drawn at 14.
constexpr float kMinTextPixels = 14.0f;

// Alpha is multiplied in before the clamp. The clamp matters because IM_COL32 only shifts and ORs
// its arguments, so a value above 255 would spill into the next channel. An example of the
// rounding: 0.5 becomes 127.5 and then 128.
ImU32 Col(Color c, float alpha) {
  auto b = [](float v) { return int(std::lround(Clamp01(v) * 255.0f)); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alpha));
}
// Alpha is kept, so a shaded rim is as transparent as the face it belongs to.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

struct Box {
  ImVec2 Min, Max;
  float W() const { return Max.x - Min.x; }
  float H() const { return Max.y - Min.y; }
  ImVec2 Centre() const { return {(Min.x + Max.x) * 0.5f, (Min.y + Max.y) * 0.5f}; }
};

// From position and size to two corners, y down, so Min is the top left. A rect at (10, 20) of 100
// by 50 at scale 1.5 becomes (15, 30) to (165, 105).
Box ToBox(const Rect& r, float s) { return {{r.x * s, r.y * s}, {(r.x + r.w) * s, (r.y + r.h) * s}}; }

// A pie from the top, clockwise or not, filled as convex wedges of at most a quarter turn.
void RadialFill(ImDrawList* dl, ImVec2 c, float radius, float amount, bool clockwise, ImU32 col, float innerRadius) {
  amount = Clamp01(amount);
  if (amount <= 0) return;
  // Angles start at the right and grow clockwise on screen because y points down, so minus a
  // quarter turn is the top and a positive sweep runs clockwise.
  const float start = -kPi / 2;
  float sweep = 2 * kPi * amount * (clockwise ? 1.0f : -1.0f);
  if (innerRadius > 0) {
    // A ring (the hold ring): a thick arc stroke.
    dl->PathClear();
    // A stroke is centred on its path, so the path runs midway through the band: radius 50 and
    // inner radius 36 give an arc at 43 with a thickness of 14, covering 36 to 50 exactly.
    dl->PathArcTo(c, (radius + innerRadius) * 0.5f, start, start + sweep, std::max(12, int(64 * amount)));
    dl->PathStroke(col, 0, radius - innerRadius);
    return;
  }
  // PathFillConvex needs a convex outline, which a pie of more than half a turn isn't. An amount
  // of 0.6 is a sweep of 216 degrees, 2.4 quarter turns, so it is cut into 3 wedges of 72 degrees
  // each.
  int pieces = int(std::ceil(std::fabs(sweep) / (kPi / 2)));
  for (int i = 0; i < pieces; ++i) {
    // The end of one wedge and the start of the next come from the same expression, so neighbours
    // share their edge.
    float a0 = start + sweep * float(i) / float(pieces), a1 = start + sweep * float(i + 1) / float(pieces);
    dl->PathClear();
    dl->PathLineTo(c);
    dl->PathArcTo(c, radius, a0, a1, 16);
    dl->PathFillConvex(col);
  }
}

// Turns the vertices drawn since `start` by the rotation of the element and of each ancestor, the
// innermost first, each about its own pivot (the layout is unturned, so the pivots are too).
void Turn(ImDrawList* dl, int start, const UIElement& e, float scale) {
  for (const UIElement* a = &e; a; a = a->Parent()) {
    if (a->Rotation == 0) continue;
    // The pivot is in reference pixels but the vertices are already in window pixels, hence the
    // scale.
    Vec2 p = a->PivotPoint();
    TurnVertices(dl, start, {p.x * scale, p.y * scale}, a->Rotation);
  }
}

// Looks up the whole parent chain, since an element with no rotation of its own still turns with
// its ancestors.
bool Turned(const UIElement& e) {
  for (const UIElement* a = &e; a; a = a->Parent())
    if (a->Rotation != 0) return true;
  return false;
}

}  // namespace

// Runs to the end of the vertex buffer, so it has to be called before anything that should stay
// upright is added. Only positions change; colours and texture coordinates stay with their
// vertices. With 90 degrees, a vertex 10 pixels right of the pivot (dx 10, dy 0) ends up 10 pixels
// above it.
void TurnVertices(ImDrawList* dl, int start, Vec2 pivot, float degrees) {
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  for (int i = start; i < dl->VtxBuffer.Size; ++i) {
    ImVec2& v = dl->VtxBuffer[i].pos;
    float dx = v.x - pivot.x, dy = v.y - pivot.y;
    // Counter-clockwise as seen, with y pointing down.
    v = ImVec2(pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c);
  }
}

void UIDrawer::Draw(const UICanvas& canvas, ImDrawList* dl, double time) {
  float scale = UIScale(canvas.WindowSize());
  for (const UIDrawItem& item : canvas.DrawList()) {
    const UIElement& e = *item.Element;
    bool clip = e.Clipped();
    if (clip) {
      Box b = ToBox(e.ClipRect(), scale);
      // True intersects this clip with the one already on the list, so an element can't draw
      // outside an enclosing clip. Each push is matched by the pop below.
      dl->PushClipRect(b.Min, b.Max, true);
    }
    // Taken before the element draws: it marks where this element's vertices begin, so earlier
    // elements aren't turned again.
    int start = dl->VtxBuffer.Size;
    DrawElement(e, item.Alpha, dl, scale, time);
    if (Turned(e)) Turn(dl, start, e, scale);
    if (clip) dl->PopClipRect();
  }
  // A controller's focus: an amber ring round the focused element, over everything.
  const UIFocusNavigator& nav = canvas.Navigator();
  if (const UIElement* f = nav.Shown() ? nav.Focused() : nullptr) {
    Box b = ToBox(f->CanvasRect(), scale);
    bool clip = f->Clipped();
    if (clip) {
      Box c = ToBox(f->ClipRect(), scale);
      // The ring lies outside the element, so the clip is widened or a focused row at the edge of
      // a list would lose part of it. At scale 1 the amber stroke reaches about 7.5 pixels out,
      // the pad of 5 plus half its width, which fits within the 8.
      dl->PushClipRect({c.Min.x - 8 * scale, c.Min.y - 8 * scale}, {c.Max.x + 8 * scale, c.Max.y + 8 * scale}, true);
    }
    float pad = 5 * scale, width = std::max(2.0f, 5 * scale);
    ImVec2 lo(b.Min.x - pad, b.Min.y - pad), hi(b.Max.x + pad, b.Max.y + pad);
    // The dark stroke is wider and goes first, so it shows as a thin edge on both sides of the
    // amber one and keeps the ring visible on light backgrounds.
    dl->AddRect(lo, hi, Col({0.11f, 0.13f, 0.16f, 0.55f}, 1), 14 * scale, 0, width + 3 * scale);
    dl->AddRect(lo, hi, Col({0.949f, 0.769f, 0.427f, 1}, 1), 14 * scale, 0, width);
    if (clip) dl->PopClipRect();
  }
}

void UIDrawer::DrawElement(const UIElement& e, float alpha, ImDrawList* dl, float scale, double time) {
  if (alpha <= 0) return;
  Box b = ToBox(e.CanvasRect(), scale);
  // The scale for lengths inside the element. A negative world scale is cut to zero, so radii and
  // font sizes can't go below zero.
  float s = scale * std::max(e.WorldScale().y, 0.0f);
  // Shared text path: split into runs, scale them, lay them out with real font widths, place the
  // block in the box, then draw each run. Sizes passed in are unscaled.
  auto text = [&](const std::string& str, float size, Color color, bool bold, HAlign h, UITextAlignV v, bool wrap,
                  bool rich, const Box& box) {
    // Plain text skips the parser and becomes a single run, so any markup in it is drawn as typed.
    std::vector<RichTextRun> runs = rich ? RichText::Parse(str, size, color, bold)
                                         : std::vector<RichTextRun>{RichTextRun{str, size, color, -1, bold}};
    // Scaled with the window, but never below what a phone held at arm's length still reads.
    for (RichTextRun& r : runs) r.FontSize = std::max(r.FontSize * s, kMinTextPixels);
    // Picks the font by the same call as the drawing below, so measured and drawn widths agree.
    // The huge width limit and the wrap width of 0 keep ImGui from breaking lines itself; that is
    // left to LayoutText.
    MeasureText measure = [&](const std::string& t, float px, bool b2) {
      ImFont* f = m_Window.Font(px, b2);
      return f ? f->CalcTextSizeA(px, 1e9f, 0, t.c_str()).x : 0.0f;
    };
    TextBlock block = LayoutText(runs, wrap ? box.W() : 0, h, measure);
    float x0 = box.Min.x;
    // A wrapped block was laid out with the box's width and the alignment, so only the left edge
    // is added. An unwrapped one is aligned here as a whole: a block 80 wide in a box from 100 to
    // 300 starts at 160 when centred and at 220 when right-aligned.
    if (!wrap) x0 = h == HAlign::LEFT ? box.Min.x : h == HAlign::CENTER ? box.Centre().x - block.Size.x * 0.5f : box.Max.x - block.Size.x;
    // A block taller than its box runs over the bottom when top-aligned, the top when
    // bottom-aligned, and both equally in the middle.
    float y0 = v == UITextAlignV::TOP ? box.Min.y : v == UITextAlignV::MIDDLE ? box.Centre().y - block.Size.y * 0.5f : box.Max.y - block.Size.y;
    for (const PlacedRun& r : block.Runs) {
      ImVec2 at(x0 + r.Position.x, y0 + r.Position.y);
      if (r.SpriteIndex >= 0) {
        // Inline sprites of the label's sheet: a coin-like dot until sheets carry images.
        float d = r.FontSize * 0.8f;
        dl->AddCircleFilled({at.x + r.FontSize * 0.5f, at.y + r.FontSize * 0.55f}, d * 0.5f, Col(r.TextColor, alpha));
        continue;
      }
      dl->AddText(m_Window.Font(r.FontSize, r.Bold), r.FontSize, at, Col(r.TextColor, alpha), r.Text.c_str());
    }
  };

  switch (e.Kind()) {
    case UIElementKind::PANEL: {
      const auto& p = static_cast<const UIPanel&>(e);
      float radius = p.RoundedCorners ? p.CornerRadius * s : 0;
      if (p.Shadow) {
        // Layers growing outwards and fading, a little below the panel.
        for (int i = 4; i >= 1; --i) {
          // All four layers overlap beside the panel and only the largest reaches the rim, which
          // makes the fade: about 0.31 black near the edge and 0.09 outside, for an opaque panel.
          // The corner radius grows with the layer so the corners stay parallel.
          float g = float(i) * 2.0f * s, dy = 3.0f * s;
          dl->AddRectFilled({b.Min.x - g, b.Min.y - g + dy}, {b.Max.x + g, b.Max.y + g + dy},
                            Col({0, 0, 0, 0.09f * p.BackgroundColor.a}, alpha), radius + g);
        }
      }
      dl->AddRectFilled(b.Min, b.Max, Col(p.BackgroundColor, alpha), radius);
      break;
    }
    case UIElementKind::TEXT: {
      const auto& t = static_cast<const UIText&>(e);
      HAlign h = t.AlignH == UITextAlignH::LEFT ? HAlign::LEFT : t.AlignH == UITextAlignH::CENTER ? HAlign::CENTER : HAlign::RIGHT;
      text(t.Text, t.FontSize, t.TextColor, t.Bold, h, t.AlignV, t.Wrap, t.Rich, b);
      break;
    }
    case UIElementKind::IMAGE: {
      const auto& img = static_cast<const UIImage&>(e);
      // Vector shapes come first. An unknown shape name returns false and goes on to the texture
      // lookup and the coloured quad.
      if (DrawShapeSprite(dl, img.Sprite, b.Min, b.Max, Col(img.Tint, alpha), s)) break;
      SpriteImage sprite;
      // The order of the tests matters: calling an empty Sprites function would throw, and a
      // lookup may succeed without giving a texture. Whenever one test fails, the tint is drawn as
      // a plain quad.
      bool textured = !img.Sprite.empty() && Sprites && Sprites(img.Sprite, sprite) && sprite.Texture;
      ImU32 col = Col(img.Tint, alpha);
      Box area = b;
      if (img.PreserveAspect && textured) {
        // Treats the picture as square: a box of 200 by 100 gives a 100 by 100 area in its middle.
        // An untextured quad keeps the whole box.
        float side = std::min(b.W(), b.H());
        ImVec2 c = b.Centre();
        area = {{c.x - side / 2, c.y - side / 2}, {c.x + side / 2, c.y + side / 2}};
      }
      if (img.Sprite == "arrow") {
        // A direction arrow: a head at the top edge of its box, pointing up (turned by Rotation).
        float w = area.W(), h = area.H();
        ImVec2 tip(area.Centre().x, area.Min.y);
        // In a box 100 wide and 200 high the head is 32 high and 26 across, 13 on each side of the
        // tip.
        float headH = h * 0.16f, headW = w * 0.13f;
        dl->AddTriangleFilled(tip, {tip.x + headW, tip.y + headH}, {tip.x - headW, tip.y + headH}, col);
        break;
      }
      if (img.FillMethod == UIFillMethod::RADIAL_360) {
        float radius = std::min(area.W(), area.H()) * 0.5f;
        bool ring = img.Sprite.find("ring") != std::string::npos || img.Sprite.find("Ring") != std::string::npos;
        // Radial fills use the tint alone and never sample the texture. A ring keeps the outer 28
        // percent of the radius.
        RadialFill(dl, area.Centre(), radius, img.FillAmount, img.FillClockwise, col, ring ? radius * 0.72f : 0);
        break;
      }
      ImVec2 uv0(sprite.Uv0.x, sprite.Uv0.y), uv1(sprite.Uv1.x, sprite.Uv1.y);
      if (img.FillMethod == UIFillMethod::HORIZONTAL) {
        // The area and the texture coordinates are cut by the same share, so the image is
        // uncovered rather than squeezed: an amount of 0.25 on a width of 200 shows 50 pixels
        // holding the left quarter of the picture.
        area.Max.x = area.Min.x + area.W() * Clamp01(img.FillAmount);
        uv1.x = uv0.x + (uv1.x - uv0.x) * Clamp01(img.FillAmount);
      } else if (img.FillMethod == UIFillMethod::VERTICAL) {
        // Vertical fills grow from the bottom.
        area.Min.y = area.Max.y - area.H() * Clamp01(img.FillAmount);
        // The top coordinate moves, to match the top edge of the area: with coordinates from 0 to
        // 1, an amount of 0.25 gives 0.75 to 1, the picture's bottom quarter.
        uv0.y = uv1.y - (uv1.y - uv0.y) * Clamp01(img.FillAmount);
      }
      if (area.W() <= 0 || area.H() <= 0) break;
      if (textured)
        dl->AddImage(sprite.Texture, area.Min, area.Max, uv0, uv1, col);
      else
        dl->AddRectFilled(area.Min, area.Max, col);
      break;
    }
    case UIElementKind::BUTTON: {
      const auto& btn = static_cast<const UIButton&>(e);
      Color c = btn.CurrentColor();
      // A quarter of the height, up to a limit: at scale 1 a button 40 high gets 10, one 80 high
      // gets 14 instead of 20.
      float r = btn.RoundedCorners ? std::min(b.H() * 0.25f, 14 * s) : 0;
      if (btn.IsPressed()) {
        // Pressed: sunk a little, no drop shadow.
        ImVec2 o(0, 2 * s);
        dl->AddRectFilled({b.Min.x + o.x, b.Min.y + o.y}, {b.Max.x + o.x, b.Max.y + o.y}, Col(c, alpha), r);
      } else {
        // The shadow has the face's size and sits 3 units lower, so once an opaque face covers it
        // only a strip along the bottom shows. Its strength follows the face's alpha.
        dl->AddRectFilled({b.Min.x, b.Min.y + 3 * s}, {b.Max.x, b.Max.y + 3 * s}, Col({0, 0, 0, 0.25f * c.a}, alpha), r);
        dl->AddRectFilled(b.Min, b.Max, Col(c, alpha), r);
      }
      SpriteImage sprite;
      if (IsShapeSprite(btn.Sprite)) {
        // An icon over the button's upper part, leaving room for a label below.
        float side = std::min(b.W(), b.H()) * 0.5f;
        // The label's text isn't drawn in this case; having one only moves the icon up from the
        // middle to 40 percent of the height.
        ImVec2 cc(b.Centre().x, b.Min.y + b.H() * (btn.Label() ? 0.4f : 0.5f));
        // The icon keeps at least 0.85 of the element's alpha, so it stays readable on a button
        // whose face is nearly clear. A textured icon, below, fades with the face instead.
        DrawShapeSprite(dl, btn.Sprite, {cc.x - side / 2, cc.y - side / 2}, {cc.x + side / 2, cc.y + side / 2},
                        Col(Color::White(), alpha * std::max(0.85f, c.a)), s);
      } else if (!btn.Sprite.empty() && Sprites && Sprites(btn.Sprite, sprite) && sprite.Texture) {
        float side = std::min(b.W(), b.H()) * 0.8f;
        ImVec2 cc = b.Centre();
        dl->AddImage(sprite.Texture, {cc.x - side / 2, cc.y - side / 2}, {cc.x + side / 2, cc.y + side / 2},
                     {sprite.Uv0.x, sprite.Uv0.y}, {sprite.Uv1.x, sprite.Uv1.y}, Col(Color::White(), alpha * c.a));
      }
      break;
    }
    case UIElementKind::TOGGLE: {
      const auto& t = static_cast<const UIToggle&>(e);
      bool enabled = t.InteractableInHierarchy();
      Color box = enabled ? t.BoxColor : t.DisabledColor;
      dl->AddRectFilled(b.Min, b.Max, Col(box, alpha), 4 * s);
      dl->AddRect(b.Min, b.Max, Col(Shade(box, 0.6f), alpha), 4 * s, 0, std::max(1.0f, 2 * s));
      if (t.IsOn()) {
        // The tick's three points as shares of the box: in a 40 pixel box they are (8, 20.8),
        // (16.8, 29.6) and (32, 11.2), a short stroke down and a long one up.
        ImVec2 pts[3] = {{b.Min.x + b.W() * 0.2f, b.Min.y + b.H() * 0.52f},
                         {b.Min.x + b.W() * 0.42f, b.Min.y + b.H() * 0.74f},
                         {b.Min.x + b.W() * 0.8f, b.Min.y + b.H() * 0.28f}};
        dl->AddPolyline(pts, 3, Col(t.CheckColor, alpha), 0, std::max(1.5f, b.H() * 0.14f));
      }
      break;
    }
    case UIElementKind::SLIDER: {
      const auto& sl = static_cast<const UISlider&>(e);
      float t = Clamp01(sl.NormalizedValue());
      float trackH = std::max(2.0f, b.H() * 0.35f);
      float cy = b.Centre().y;
      float handle = sl.HandleSize * s * 0.5f;
      // The knob's centre travels between ends drawn in by its radius, so the knob stays within
      // the box: from 0 to 200 with a radius of 10, it runs from 10 to 190 and a value of 0.5 puts
      // it at 100.
      float x0 = b.Min.x + handle, x1 = b.Max.x - handle;
      float hx = x0 + (x1 - x0) * t;
      float dim = sl.InteractableInHierarchy() ? 1.0f : 0.5f;
      dl->AddRectFilled({b.Min.x, cy - trackH / 2}, {b.Max.x, cy + trackH / 2}, Col(sl.TrackColor, alpha * dim), trackH / 2);
      // The fill stops at the knob's centre, so its rounded end is hidden beneath the knob.
      dl->AddRectFilled({b.Min.x, cy - trackH / 2}, {hx, cy + trackH / 2}, Col(sl.FillColor, alpha * dim), trackH / 2);
      dl->AddCircleFilled({hx, cy}, handle, Col(sl.HandleColor, alpha * dim), 24);
      dl->AddCircle({hx, cy}, handle, Col({0, 0, 0, 0.35f}, alpha * dim), 24, std::max(1.0f, s));
      break;
    }
    case UIElementKind::INPUT_FIELD: {
      const auto& f = static_cast<const UIInputField&>(e);
      dl->AddRectFilled(b.Min, b.Max, Col(f.BackgroundColor, alpha), 4 * s);
      if (f.IsFocused()) dl->AddRect(b.Min, b.Max, Col({0.25f, 0.55f, 0.95f, 1}, alpha), 4 * s, 0, std::max(1.0f, 2 * s));
      float px = f.FontSize * s;
      ImFont* font = m_Window.Font(px);
      float pad = 8 * s;
      // Text longer than the field is cut at the box. The background and focus border are drawn
      // before this push, so the border's outer half isn't cut.
      dl->PushClipRect(b.Min, b.Max, true);
      ImVec2 at(b.Min.x + pad, b.Centre().y - px * 0.5f);
      const std::string& str = f.Text();
      // The placeholder depends only on the text being empty, so it stays while an empty field has
      // focus.
      if (str.empty() && !f.Placeholder.empty())
        dl->AddText(font, px, at, Col(f.PlaceholderColor, alpha), f.Placeholder.c_str());
      else
        dl->AddText(font, px, at, Col(f.TextColor, alpha), str.c_str());
      // The caret shows for the first 0.55 of each second.
      if (f.IsFocused() && std::fmod(time, 1.0) < 0.55) {
        // The caret is used as a byte offset into the text, and limiting it to the size keeps the
        // measurement below from reading past the end.
        size_t caret = std::min(f.CaretPosition(), str.size());
        float cx = at.x + (font ? font->CalcTextSizeA(px, 1e9f, 0, str.c_str(), str.c_str() + caret).x : 0);
        dl->AddLine({cx, at.y}, {cx, at.y + px}, Col(f.TextColor, alpha), std::max(1.0f, 2 * s));
      }
      dl->PopClipRect();
      break;
    }
    case UIElementKind::DROPDOWN: {
      const auto& d = static_cast<const UIDropdown&>(e);
      dl->AddRectFilled(b.Min, b.Max, Col(d.BackgroundColor, alpha), 4 * s);
      float a = std::min(b.H() * 0.18f, 10 * s);
      // The mark sits half the box's height in from the right edge. It points up while the list is
      // open and down while it is closed.
      ImVec2 c(b.Max.x - b.H() * 0.5f, b.Centre().y);
      ImU32 col = Col({0.25f, 0.25f, 0.25f, 1}, alpha);
      if (d.IsOpen())
        dl->AddTriangleFilled({c.x - a, c.y + a * 0.5f}, {c.x + a, c.y + a * 0.5f}, {c.x, c.y - a * 0.6f}, col);
      else
        dl->AddTriangleFilled({c.x - a, c.y - a * 0.5f}, {c.x + a, c.y - a * 0.5f}, {c.x, c.y + a * 0.6f}, col);
      break;
    }
    case UIElementKind::SCROLL_LIST: {
      const auto& l = static_cast<const UIScrollList&>(e);
      if (l.BackgroundColor.a > 0) dl->AddRectFilled(b.Min, b.Max, Col(l.BackgroundColor, alpha));
      // The test also keeps the division by MaxScroll below from being one by zero.
      if (l.MaxScroll() > 0) {
        // A thin bar on the right shows where the list is.
        float view = b.H(), content = view + l.MaxScroll() * s;
        // The bar's share of the view equals the view's share of the content, with a minimum so
        // that it stays visible in long lists. A view of 200 with 300 to scroll at scale 1 has 500
        // of content, so the bar is 80 and travels 120; an offset of 150 puts it 60 down.
        float barH = std::max(20 * s, view * view / content);
        float y = b.Min.y + (view - barH) * (l.ScrollOffset() / l.MaxScroll());
        dl->AddRectFilled({b.Max.x - 6 * s, y}, {b.Max.x - 2 * s, y + barH}, Col({0, 0, 0, 0.35f}, alpha), 2 * s);
      }
      break;
    }
    // A plain element has no picture of its own, but its rotation still reaches its children
    // through Turn.
    case UIElementKind::ELEMENT:
      break;
  }
}

}  // namespace tw::render
