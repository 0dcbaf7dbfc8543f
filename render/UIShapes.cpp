#include "render/UIShapes.h"

#include <algorithm>

namespace tw::render {

bool IsShapeSprite(const std::string& sprite) { return sprite.rfind(kShapeSpritePrefix, 0) == 0; }

bool DrawShapeSprite(ImDrawList* dl, const std::string& sprite, ImVec2 min, ImVec2 max, ImU32 col, float s) {
  if (!IsShapeSprite(sprite)) return false;
  std::string name = sprite.substr(std::char_traits<char>::length(kShapeSpritePrefix));
  ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
  float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
  auto at = [&](float x, float y) { return ImVec2(c.x + x * r, c.y + y * r); };
  float line = std::max(2.0f, r * 0.16f);
  if (name == "circle") {
    dl->AddCircleFilled(c, r, col, 48);
  } else if (name == "dot") {
    dl->AddCircleFilled(c, r * 0.45f, col, 24);
  } else if (name == "ring") {
    // A soft disc with a clear rim: where the thumb rests.
    ImU32 fill = (col & 0x00FFFFFF) | (((col >> 24) / 3) << 24);
    dl->AddCircleFilled(c, r, fill, 64);
    dl->AddCircle(c, r - std::max(1.5f, 2 * s), col, 64, std::max(2.0f, 3 * s));
  } else if (name == "arrow") {
    ImVec2 tri[3] = {at(0, -0.9f), at(0.62f, 0.05f), at(-0.62f, 0.05f)};
    dl->AddConvexPolyFilled(tri, 3, col);
    dl->AddRectFilled(at(-0.22f, 0.0f), at(0.22f, 0.85f), col);
  } else if (name == "jump") {
    ImVec2 tri[3] = {at(0, -0.85f), at(0.55f, -0.2f), at(-0.55f, -0.2f)};
    dl->AddConvexPolyFilled(tri, 3, col);
    dl->AddRectFilled(at(-0.18f, -0.25f), at(0.18f, 0.35f), col);
    dl->AddRectFilled(at(-0.7f, 0.55f), at(0.7f, 0.55f + line / r), col);
  } else if (name == "sprint") {
    for (float x : {-0.45f, 0.15f}) {
      ImVec2 pts[3] = {at(x, -0.6f), at(x + 0.45f, 0), at(x, 0.6f)};
      dl->AddPolyline(pts, 3, col, 0, line * 1.3f);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace tw::render
