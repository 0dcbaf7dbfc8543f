#pragma once
// Feeds the window's events to the input model (engine/input): keys, typed text, the wheel, the
// mouse, touch and game controllers. With the cursor captured (first-person play) mouse motion
// becomes this frame's "Mouse X"/"Mouse Y" and the left button presses at the crosshair (the
// screen centre); with the cursor free the pointer follows the mouse. Touch screens get the
// on-screen joystick and look area (TouchControls); F2 tries that layout with the mouse on a
// desktop.
//
// Game controllers come through SDL's game controller interface, so any model in SDL's mapping
// database (and in a gamecontrollerdb.txt the player adds) has the same buttons in the same
// places. They may come and go while the game runs. Their buttons are the input model's PAD_*
// keys, their sticks and triggers its "Pad ..." axes; a trigger pulled past half way is also its
// button. With several connected, a button is held while any holds it.
#include <functional>
#include <map>
#include <string>

#include "engine/input/Input.h"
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
  ~InputBridge();

  // "Mouse X"/"Mouse Y" units per pixel of mouse motion. The game's look turns them into degrees
  // at the player's sensitivity (game/player/InputActions.h); the bridge only converts.
  float PixelsToUnits = 1.0f;

  void Handle(const SDL_Event& e);
  // Starts SDL's game controllers (those connected now arrive as added events), with the
  // mappings of `mappingsFile` when there is one. False when SDL has no controller support.
  bool OpenControllers(const std::string& mappingsFile = {});
  void CloseControllers();
  int ControllerCount() const { return int(m_Pads.size()); }
  // A key of the window's own (F12 records): called on its press, not passed to the game's keys.
  std::function<void(KeyCode)> OnWindowKey;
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
  struct Pad {
    void* Controller = nullptr;  // SDL_GameController
    PadModel Model = PadModel::GENERIC;
    std::map<KeyCode, bool> Held;
    std::map<std::string, float> Axes;
  };
  void AddPad(int deviceIndex);
  void RemovePad(long instance);
  void PadButton(long instance, KeyCode key, bool down);
  void PadAxis(long instance, int axis, int value);
  void PublishPads();
  std::map<long, Pad> m_Pads;
  bool m_ControllersOpen = false;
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
