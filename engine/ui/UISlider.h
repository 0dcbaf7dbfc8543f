#pragma once
// A horizontal slider: pressing sets the value under the pointer, dragging follows it.
#include "engine/runtime/Event.h"
#include "engine/ui/UIElement.h"

namespace tw {

class UISlider : public UIElement {
 public:
  explicit UISlider(std::string name = {}) : UIElement(std::move(name)) {
    RaycastTarget = true;
    SizeDelta = {160, 20};
  }
  UIElementKind Kind() const override { return UIElementKind::SLIDER; }

  Color TrackColor{0.3f, 0.3f, 0.3f, 1};
  Color FillColor{0.9f, 0.9f, 0.9f, 1};
  Color HandleColor{1, 1, 1, 1};
  float HandleSize = 20;
  Event<float> onValueChanged;

  float Min() const { return m_Min; }
  float Max() const { return m_Max; }
  float Value() const { return m_Value; }
  bool WholeNumbers() const { return m_WholeNumbers; }
  // 0 at Min, 1 at Max.
  float NormalizedValue() const { return m_Max > m_Min ? (m_Value - m_Min) / (m_Max - m_Min) : 0; }

  // Clamps (and rounds when whole numbers) the value; raises onValueChanged when it changes.
  void SetValue(float v, bool notify = true);
  void SetValueWithoutNotify(float v) { SetValue(v, false); }
  void SetNormalizedValue(float t, bool notify = true) { SetValue(m_Min + Clamp01(t) * (m_Max - m_Min), notify); }
  // A swapped range is put in order; the value is clamped into the new range.
  void SetRange(float min, float max, bool notify = true);
  void SetWholeNumbers(bool whole, bool notify = true);

 protected:
  bool HandlesPress() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const UIPointerEvent& e) override { FollowPointer(e); }
  void OnDrag(const UIPointerEvent& e) override { FollowPointer(e); }

 private:
  void FollowPointer(const UIPointerEvent& e);
  float m_Min = 0, m_Max = 1, m_Value = 0;
  bool m_WholeNumbers = false;
};

}  // namespace tw
