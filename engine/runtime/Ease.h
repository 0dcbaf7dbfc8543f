#pragma once
// Easing curves for tweens: maps the linear progress t of one loop (0..1) to the eased progress.
// Back and elastic curves leave 0..1 on purpose (the overshoot is the point of them).
#include <string>

namespace tw {

enum class Ease {
  LINEAR,
  IN_SINE, OUT_SINE, IN_OUT_SINE,
  IN_QUAD, OUT_QUAD, IN_OUT_QUAD,
  IN_CUBIC, OUT_CUBIC, IN_OUT_CUBIC,
  IN_QUART, OUT_QUART, IN_OUT_QUART,
  IN_QUINT, OUT_QUINT, IN_OUT_QUINT,
  IN_EXPO, OUT_EXPO, IN_OUT_EXPO,
  IN_CIRC, OUT_CIRC, IN_OUT_CIRC,
  IN_BACK, OUT_BACK, IN_OUT_BACK,
  IN_ELASTIC, OUT_ELASTIC, IN_OUT_ELASTIC,
  IN_BOUNCE, OUT_BOUNCE, IN_OUT_BOUNCE,
};

// Eased progress for t in 0..1 (t is clamped); exactly 0 at t = 0 and 1 at t = 1 for every ease.
float Evaluate(Ease ease, float t);

const char* EaseName(Ease ease);
// Reads "OUT_BACK" as well as "OutBack" or "outback" (content files are written by hand).
// False for an unknown name; out is left unchanged then.
bool EaseFromName(const std::string& name, Ease& out);

}  // namespace tw
