/*
 * Draws named vector icons straight into an ImGui draw list, with no texture. DrawShapeSprite
 * strips the prefix, centres a unit square in the box and compares the name against one branch
 * after another; each branch places its points as fractions of half the box's shorter side. The
 * wide controller marks are the exception and follow the whole box. The result tells the caller
 * whether the name was known, so it can fall back to something else.
 */
#include "render/UIShapes.h"

#include <algorithm>

namespace tw::render {

// Searching backwards from position 0 can only match at the very start, so this is a prefix test
// that doesn't scan the rest of the string.
bool IsShapeSprite(const std::string& sprite) { return sprite.rfind(kShapeSpritePrefix, 0) == 0; }

bool DrawShapeSprite(ImDrawList* dl, const std::string& sprite, ImVec2 min, ImVec2 max, ImU32 col, float s) {
  if (!IsShapeSprite(sprite)) return false;
  std::string name = sprite.substr(std::char_traits<char>::length(kShapeSpritePrefix));
  ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
  float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
  // Maps -1..1 on both axes, y down, to the centred square. In a box of 200 by 100, r is 50 and
  // at(0, -0.9) lies 45 pixels above the centre.
  auto at = [&](float x, float y) { return ImVec2(c.x + x * r, c.y + y * r); };
  float line = std::max(2.0f, r * 0.16f);
  if (name == "circle") {
    dl->AddCircleFilled(c, r, col, 48);
  } else if (name == "dot") {
    dl->AddCircleFilled(c, r * 0.45f, col, 24);
  } else if (name == "ring") {
    // A soft disc with a clear rim: where the thumb rests.
    ImU32 fill = (col & 0x00FFFFFF) | (((col >> 24) / 3) << 24);
    // The fill keeps the colour and takes a third of the alpha, held in the top byte: 255 becomes
    // 85.
    dl->AddCircleFilled(c, r, fill, 64);
    // Pulled in so the rim's outer edge stays inside the box: at s = 1 the radius shrinks by 2 and
    // half the stroke is 1.5.
    dl->AddCircle(c, r - std::max(1.5f, 2 * s), col, 64, std::max(2.0f, 3 * s));
  } else if (name == "arrow") {
    // Points go clockwise on screen, which ImGui needs to put the smoothed edge on the outside.
    // The downward arrow starts at its tip and keeps the same direction.
    ImVec2 tri[3] = {at(0, -0.9f), at(0.62f, 0.05f), at(-0.62f, 0.05f)};
    dl->AddConvexPolyFilled(tri, 3, col);
    dl->AddRectFilled(at(-0.22f, 0.0f), at(0.22f, 0.85f), col);
  } else if (name == "arrow_down") {
    ImVec2 tri[3] = {at(0, 0.9f), at(-0.62f, -0.05f), at(0.62f, -0.05f)};
    dl->AddConvexPolyFilled(tri, 3, col);
    dl->AddRectFilled(at(-0.22f, -0.85f), at(0.22f, 0.0f), col);
  } else if (name == "jump") {
    ImVec2 tri[3] = {at(0, -0.85f), at(0.55f, -0.2f), at(-0.55f, -0.2f)};
    dl->AddConvexPolyFilled(tri, 3, col);
    dl->AddRectFilled(at(-0.18f, -0.25f), at(0.18f, 0.35f), col);
    // Dividing by r turns a thickness in pixels into at()'s units: 8 pixels at r = 50 is 0.16,
    // which becomes 8 pixels again.
    dl->AddRectFilled(at(-0.7f, 0.55f), at(0.7f, 0.55f + line / r), col);
  } else if (name == "sprint") {
    for (float x : {-0.45f, 0.15f}) {
      ImVec2 pts[3] = {at(x, -0.6f), at(x + 0.45f, 0), at(x, 0.6f)};
      dl->AddPolyline(pts, 3, col, 0, line * 1.3f);
    }
  } else if (name == "pad_face" || name == "pad_stick") {
    // A face button (its letter drawn over it by the label), or a stick's cap with a ring.
    dl->AddCircleFilled(c, r * 0.92f, col, 40);
    if (name == "pad_stick") dl->AddCircle(c, r * 0.6f, IM_COL32(30, 36, 44, 200), 32, line);
  } else if (name == "pad_cross" || name == "pad_circle" || name == "pad_square" || name == "pad_triangle") {
    // The symbol family: the mark in its colour on a dark button.
    dl->AddCircleFilled(c, r * 0.95f, IM_COL32(30, 36, 44, 255), 40);
    dl->AddCircle(c, r * 0.95f, col, 40, std::max(1.5f, line * 0.5f));
    float w = line * 1.1f;
    if (name == "pad_cross") {
      dl->AddLine(at(-0.42f, -0.42f), at(0.42f, 0.42f), col, w);
      dl->AddLine(at(-0.42f, 0.42f), at(0.42f, -0.42f), col, w);
    } else if (name == "pad_circle") {
      dl->AddCircle(c, r * 0.45f, col, 32, w);
    } else if (name == "pad_square") {
      dl->AddRect(at(-0.4f, -0.4f), at(0.4f, 0.4f), col, 0, 0, w);
    } else {
      dl->AddTriangle(at(0, -0.5f), at(0.48f, 0.35f), at(-0.48f, 0.35f), col, w);
    }
  } else if (name.rfind("pad_dpad_", 0) == 0) {
    // The cross of the d-pad, the pressed arm filled.
    ImU32 dim = (col & 0x00FFFFFF) | (((col >> 24) * 2 / 5) << 24);
    float t = 0.34f;
    // Both bars are drawn at two fifths of the alpha (255 becomes 102), then one arm is painted
    // over them in full colour.
    dl->AddRectFilled(at(-t, -0.95f), at(t, 0.95f), dim, r * 0.12f);
    dl->AddRectFilled(at(-0.95f, -t), at(0.95f, t), dim, r * 0.12f);
    // What follows the nine characters of the prefix. Anything but up, down or left fills the
    // right arm.
    std::string arm = name.substr(9);
    if (arm == "up") dl->AddRectFilled(at(-t, -0.95f), at(t, -t), col, r * 0.12f);
    else if (arm == "down") dl->AddRectFilled(at(-t, t), at(t, 0.95f), col, r * 0.12f);
    else if (arm == "left") dl->AddRectFilled(at(-0.95f, -t), at(-t, t), col, r * 0.12f);
    else dl->AddRectFilled(at(t, -t), at(0.95f, t), col, r * 0.12f);
  } else if (name == "pad_shoulder" || name == "pad_trigger" || name == "pad_pill") {
    // Wide marks: the label sits on them, so they are drawn as outlines over the whole box.
    float rr = name == "pad_pill" ? (max.y - min.y) * 0.5f : (max.y - min.y) * 0.3f;
    ImDrawFlags flags = name == "pad_trigger" ? ImDrawFlags_RoundCornersTop : ImDrawFlags_RoundCornersAll;
    // Inset by half the line weight to keep the stroke within the box.
    dl->AddRect(ImVec2(min.x + line * 0.5f, min.y + line * 0.5f), ImVec2(max.x - line * 0.5f, max.y - line * 0.5f), col, rr,
                flags, std::max(1.5f, line * 0.6f));
  } else {
    // Names are tested before anything is drawn, so the list is untouched here.
    return false;
  }
  return true;
}

}  // namespace tw::render
