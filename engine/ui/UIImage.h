#pragma once
// A sprite or a plain colour, with partial fills for progress bars and the hold ring.
#include "engine/ui/UIElement.h"

namespace tw {

enum class UIFillMethod { NONE, HORIZONTAL, VERTICAL, RADIAL_360 };

class UIImage : public UIElement {
 public:
  explicit UIImage(std::string name = {}, std::string sprite = {}) : UIElement(std::move(name)), Sprite(std::move(sprite)) {
    RaycastTarget = true;
  }
  UIElementKind Kind() const override { return UIElementKind::IMAGE; }

  Color Tint = Color::White();
  std::string Sprite;  // empty: a plain rectangle of Tint
  // Fraction shown, 0..1, by FillMethod (radial fills start at the top and run clockwise unless
  // FillClockwise is false).
  float FillAmount = 1;
  UIFillMethod FillMethod = UIFillMethod::NONE;
  bool FillClockwise = true;
  bool PreserveAspect = false;

  void SetFillAmount(float f) { FillAmount = Clamp01(f); }
};

}  // namespace tw
