#pragma once
// The pop-up that tells the player the cart is full: it rises from its resting height, stays for
// a while in real time (the game may be paused behind the computer) and fades out, then hides
// and goes back down. Shown again while it shows, it starts over.
#include "engine/ui/UIElement.h"

namespace tillwick {

class CartMaxedIndicator {
 public:
  float m_FadingTime = 1.5f;      // seconds shown before the fade
  float m_FadingDuration = 0.4f;  // seconds
  float m_TargetY = -60;          // reference pixels up from the resting height
  float m_RisingDuration = 0.25f;

  // Reads the resting height; the pop-up starts hidden.
  void Wake(tw::UIElement* element);
  void Show();
  bool Shown() const;
  tw::UIElement* Element() const { return m_Element.Get(); }

 private:
  void Reset();
  tw::UIElement::Ref m_Element;
  float m_Height = 0;
};

}  // namespace tillwick
