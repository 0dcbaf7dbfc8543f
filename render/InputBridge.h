#pragma once
// Feeds the window's events to the input model (engine/input): keys, typed text, the wheel, the
// mouse and touch. With the cursor captured (first-person play) mouse motion becomes this
// frame's "Mouse X"/"Mouse Y" and the left button presses at the crosshair (the screen centre);
// with the cursor free the pointer follows the mouse. Touch screens get the on-screen joystick
// and look area (TouchControls); F2 tries that layout with the mouse on a desktop.
#include "engine/runtime/Math.h"
#include "engine/ui/UIElement.h"
#include "render/TouchControls.h"

union SDL_Event;
struct ImDrawList;

namespace tw::render {

class Window;

class InputBridge {
 public:
  explicit InputBridge(Window& window);

  // "Mouse X"/"Mouse Y" units per pixel of mouse motion. The game's look turns them into degrees
  // at the player's sensitivity (game/player/InputActions.h); the bridge only converts.
  float PixelsToUnits = 1.0f;

  void Handle(const SDL_Event& e);
  // Once a frame before the engine steps: hands the window size to the input model.
  void BeginFrame();

  bool TouchMode() const { return m_TouchMode; }
  void SetTouchMode(bool on);
  TouchControls& Touch() { return m_Touch; }
  // The joystick while held (the game's UI draws the buttons).
  // The touch layout's joystick (an element of the player's screen) moves to where the thumb
  // went down and its knob follows the thumb; back home when let go.
  void PlaceJoystick();
  static constexpr const char* kJoystickPath = "PlayerHUD/TouchControls/Joystick";

 private:
  void Pointer(int kind, Vec2 windowPos);
  Window& m_Window;
  TouchControls m_Touch;
  UIElement::Ref m_Stick;
  Vec2 m_StickHome;
  bool m_TouchMode = false;
  bool m_UserReleased = false;  // Escape let the captured mouse go
  bool m_ReclaimClick = false;
  bool m_MouseFinger = false;  // F2 mode: the left button is a finger
  long m_UiFinger = -2;        // the finger that drives the UI pointer, -2 for none
};

}  // namespace tw::render
