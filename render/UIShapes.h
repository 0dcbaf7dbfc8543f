#pragma once
// Vector icons the UI draws without a texture, named by sprite "shape:NAME": "circle" (a filled
// disc), "ring" (the joystick's base), "arrow" (pointing up), "jump" (an arrow rising from a
// line), "sprint" (two chevrons forward), "dot", and a controller's buttons: "pad_face" (a
// coloured disc for a letter), "pad_cross"/"pad_circle"/"pad_square"/"pad_triangle" (symbol
// buttons), "pad_dpad_up"/"_down"/"_left"/"_right", "pad_shoulder", "pad_trigger", "pad_stick",
// "pad_pill" (small menu buttons). Crisp at any window size.
#include <imgui.h>
#include <string>

namespace tw::render {

constexpr const char* kShapeSpritePrefix = "shape:";
bool IsShapeSprite(const std::string& sprite);
// Draws the shape into the box; false for an unknown name (nothing drawn).
bool DrawShapeSprite(ImDrawList* dl, const std::string& sprite, ImVec2 min, ImVec2 max, ImU32 colour, float scale);

}  // namespace tw::render
