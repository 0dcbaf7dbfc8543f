/*
 * Keeps a value inside a range and maps the pointer's x onto it. Pointer input, range changes and
 * the whole-number switch all end in SetValue, where clamping and rounding happen.
 */
#include "engine/ui/UISlider.h"

#include <cmath>
#include <utility>

namespace tw {

void UISlider::SetValue(float v, bool notify) {
  if (!std::isfinite(v)) return;
  v = Clamp(v, m_Min, m_Max);
  // Rounding can leave the range: in 0.5 to 2.5, 0.5 rounds to 0 and is brought back to 1.
  if (m_WholeNumbers) v = Clamp(std::nearbyint(v), std::ceil(m_Min), std::floor(m_Max));
  if (v == m_Value) return;
  m_Value = v;
  if (notify) onValueChanged.Invoke(v);
}

void UISlider::SetRange(float min, float max, bool notify) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  if (min > max) std::swap(min, max);
  m_Min = min;
  m_Max = max;
  float old = m_Value;
  m_Value = std::nanf("");  // forces SetValue to store, then report only a real change
  SetValue(old, false);
  if (notify && m_Value != old) onValueChanged.Invoke(m_Value);
}

void UISlider::SetWholeNumbers(bool whole, bool notify) {
  m_WholeNumbers = whole;
  SetRange(m_Min, m_Max, notify);
}

void UISlider::FollowPointer(const UIPointerEvent& e) {
  const Rect& r = CanvasRect();
  if (r.w <= 0) return;
  // The handle's centre travels between half a handle from each end.
  float travel = r.w - HandleSize * WorldScale().x;
  float start = r.x + HandleSize * WorldScale().x * 0.5f;
  // For a width of 160 and a handle of 20 at scale 1, travel is 140, so x 80 from the left edge
  // gives 0.5.
  float t = travel > 1e-3f ? (e.Position.x - start) / travel : (e.Position.x >= r.x + r.w * 0.5f ? 1.0f : 0.0f);
  SetNormalizedValue(t);
}

}  // namespace tw
