#pragma once
// A filled rectangle: backgrounds, windows, dimmers.
#include "engine/ui/UIElement.h"

namespace tw {

class UIPanel : public UIElement {
 public:
  explicit UIPanel(std::string name = {}, Color color = {1, 1, 1, 1})
      : UIElement(std::move(name)), BackgroundColor(color) {
    RaycastTarget = true;
  }
  UIElementKind Kind() const override { return UIElementKind::PANEL; }

  Color BackgroundColor;
  bool RoundedCorners = false;
  float CornerRadius = 12;  // reference pixels, when rounded
  bool Shadow = false;      // a soft shadow below it, lifting it off the 3D view
};

}  // namespace tw
