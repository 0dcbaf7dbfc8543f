#pragma once
// How a controller's button is shown (on the hint badges and in the settings' controls list):
// the mark printed on that button of the model in use, as an art-kit shape with a label. A
// button is a position (KeyCode PAD_*), so its face differs from model to model: the bottom face
// button is a green "A" on one family, a blue cross on another, a "B" on a third.
#include <string>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/runtime/Math.h"

namespace tillwick {

struct PadGlyph {
  std::string Shape;  // a "shape:" sprite drawn over the badge, or empty
  std::string Text;   // the label on it ("A", "LB", "Menu"), or empty
  tw::Color Tint;     // of the shape and the label
};

PadGlyph GlyphFor(tw::KeyCode button, tw::PadModel model);
// The button's name on that model, for lines of text ("Press A", "cross", "ZR").
std::string PadButtonName(tw::KeyCode button, tw::PadModel model);

}  // namespace tillwick
