#pragma once
// The game's typeface, from the system's font package (fonts-dejavu-core).
namespace tw::render {
inline constexpr const char* kFontRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kFontBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace tw::render
