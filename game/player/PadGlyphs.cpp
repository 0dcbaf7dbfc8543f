/*
 * Maps a button position and a controller model to the shape, label and tint drawn for it, and to
 * a name for use in sentences. PadButtonName takes most names from GlyphFor's label and spells out
 * those whose glyph is a bare shape or symbol. Nothing is stored, so a change of model shows as
 * soon as the caller asks again.
 */
#include "game/player/PadGlyphs.h"

namespace tillwick {

namespace {

using tw::KeyCode;
using tw::PadModel;

// On the slate of the badges: the face colours toned to the palette, cream for everything else.
constexpr tw::Color kCream{0.945f, 0.914f, 0.847f, 1};
// Green and yellow serve the lettered face buttons only, while red and blue also tint
// PlayStation's circle and cross.
constexpr tw::Color kGreen{0.373f, 0.749f, 0.478f, 1};
constexpr tw::Color kRed{0.851f, 0.384f, 0.357f, 1};
constexpr tw::Color kBlue{0.365f, 0.580f, 0.851f, 1};
constexpr tw::Color kYellow{0.902f, 0.769f, 0.333f, 1};
constexpr tw::Color kPink{0.851f, 0.561f, 0.753f, 1};
constexpr tw::Color kTeal{0.373f, 0.749f, 0.659f, 1};

// An unknown model leaves the switch like GENERIC does and gets the generic label.
const char* Pick(PadModel m, const char* xbox, const char* play, const char* nintendo, const char* generic) {
  switch (m) {
    case PadModel::XBOX: return xbox;
    case PadModel::PLAYSTATION: return play;
    case PadModel::NINTENDO: return nintendo;
    case PadModel::GENERIC: break;
  }
  return generic;
}

}  // namespace

PadGlyph GlyphFor(KeyCode b, PadModel m) {
  bool play = m == PadModel::PLAYSTATION;
  bool nintendo = m == PadModel::NINTENDO;
  switch (b) {
    // Face buttons: the family's own mark (shapes, or letters where the letters are swapped).
    case KeyCode::PAD_A:
      // PlayStation's shape is itself the mark, so the label stays empty.
      if (play) return {"shape:pad_cross", "", kBlue};
      // Nintendo prints A and B, and X and Y, in each other's places, so the bottom button, PAD_A,
      // reads "B" there. Its letters are cream, not coloured.
      return {"shape:pad_face", nintendo ? "B" : "A", nintendo ? kCream : kGreen};
    case KeyCode::PAD_B:
      if (play) return {"shape:pad_circle", "", kRed};
      return {"shape:pad_face", nintendo ? "A" : "B", nintendo ? kCream : kRed};
    case KeyCode::PAD_X:
      if (play) return {"shape:pad_square", "", kPink};
      return {"shape:pad_face", nintendo ? "Y" : "X", nintendo ? kCream : kBlue};
    case KeyCode::PAD_Y:
      if (play) return {"shape:pad_triangle", "", kTeal};
      return {"shape:pad_face", nintendo ? "X" : "Y", nintendo ? kCream : kYellow};
    case KeyCode::PAD_UP: return {"shape:pad_dpad_up", "", kCream};
    case KeyCode::PAD_DOWN: return {"shape:pad_dpad_down", "", kCream};
    case KeyCode::PAD_LEFT: return {"shape:pad_dpad_left", "", kCream};
    case KeyCode::PAD_RIGHT: return {"shape:pad_dpad_right", "", kCream};
    case KeyCode::PAD_LEFT_SHOULDER: return {"shape:pad_shoulder", Pick(m, "LB", "L1", "L", "LB"), kCream};
    case KeyCode::PAD_RIGHT_SHOULDER: return {"shape:pad_shoulder", Pick(m, "RB", "R1", "R", "RB"), kCream};
    case KeyCode::PAD_LEFT_TRIGGER: return {"shape:pad_trigger", Pick(m, "LT", "L2", "ZL", "LT"), kCream};
    case KeyCode::PAD_RIGHT_TRIGGER: return {"shape:pad_trigger", Pick(m, "RT", "R2", "ZR", "RT"), kCream};
    case KeyCode::PAD_LEFT_STICK: return {"shape:pad_stick", Pick(m, "LS", "L3", "LS", "LS"), kCream};
    case KeyCode::PAD_RIGHT_STICK: return {"shape:pad_stick", Pick(m, "RS", "R3", "RS", "RS"), kCream};
    case KeyCode::PAD_BACK: return {"shape:pad_pill", Pick(m, "View", "Share", "\xE2\x80\x93", "Back"), kCream};
    case KeyCode::PAD_START: return {"shape:pad_pill", Pick(m, "Menu", "Options", "+", "Start"), kCream};
    // Keyboard keys and NONE have no glyph. Callers can tell by the empty shape and text.
    default: return {"", "", kCream};
  }
}

// PlayStation's face buttons need words here because their glyph has no text.
std::string PadButtonName(KeyCode b, PadModel m) {
  bool play = m == PadModel::PLAYSTATION;
  switch (b) {
    case KeyCode::PAD_A: return play ? "cross" : GlyphFor(b, m).Text;
    case KeyCode::PAD_B: return play ? "circle" : GlyphFor(b, m).Text;
    case KeyCode::PAD_X: return play ? "square" : GlyphFor(b, m).Text;
    case KeyCode::PAD_Y: return play ? "triangle" : GlyphFor(b, m).Text;
    case KeyCode::PAD_UP: return "D-pad up";
    case KeyCode::PAD_DOWN: return "D-pad down";
    case KeyCode::PAD_LEFT: return "D-pad left";
    case KeyCode::PAD_RIGHT: return "D-pad right";
    case KeyCode::PAD_BACK:
      // The glyph shows only a sign, which would read badly in a sentence.
      if (m == PadModel::NINTENDO) return "Minus";
      return GlyphFor(b, m).Text;
    case KeyCode::PAD_START:
      if (m == PadModel::NINTENDO) return "Plus";
      return GlyphFor(b, m).Text;
    // Covers shoulders, triggers and sticks, such as "ZR". A code that is no controller button
    // gives an empty string.
    default: return GlyphFor(b, m).Text;
  }
}

}  // namespace tillwick
