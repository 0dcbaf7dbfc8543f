#pragma once
// The input model: named axes, keys, the first pointer button and typed text, as the game reads
// them each frame. The window (hardware keyboard, mouse, touch) and input scripts feed it through
// the Queue* calls; events queued between frames apply at the next OnInput, so the whole frame
// sees one consistent state.
//
// Axes:
//   "Horizontal", "Vertical"  held values: the injected value (QueueAxis) plus the keyboard's
//                             built-in keys (A/D and Left/Right, S/W and Down/Up), clamped to -1..1
//   "Mouse X", "Mouse Y"      this frame's motion: the sum of QueueMouseDelta calls since the last
//                             frame (not per second), plus any injected held value
//   "Mouse ScrollWheel"       this frame's scroll sum, plus any injected held value
//   any other name            its injected held value, 0 when never set
//
// Game controllers feed held axes too: "Pad Left X"/"Pad Left Y" and "Pad Right X"/"Pad Right Y"
// (-1..1, y up) and "Pad Left Trigger"/"Pad Right Trigger" (0..1); their buttons are keys
// (KeyCode PAD_*). The left stick past its dead zone walks: it is part of "Horizontal" and
// "Vertical". What the right stick does is the game's to say (PadStick).
//
// Pointer positions are in the UI's reference pixels (see UIScale), origin top-left, y down.
//
// A key (or the pointer button) pressed and released within one frame reports GetKeyDown that
// frame and GetKeyUp the next, so a quick tap is never lost.
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Math.h"

namespace tw {

// The layout of every screen is authored at this size and scaled uniformly to the window by
// UIScale, so the same screen reads on a phone and on a monitor.
constexpr float kReferenceWidth = 1920.0f;
constexpr float kReferenceHeight = 1080.0f;
// Reference pixels per window pixel: min(w / 1920, h / 1080). The shorter side (relative to
// 16:9) fits, the other side gets more room.
float UIScale(Vec2 windowSize);

// Engine system priorities of the input phase: scripts feed events before the input model takes
// them, within the same frame.
constexpr int kInputScriptPlayerPriority = -200;
constexpr int kInputPriority = -100;

enum class PointerEventKind { DOWN, UP, MOVE };

// Where the last input came from: the hint badges show a controller's glyphs after a controller
// was used, keys after the keyboard or the mouse.
enum class InputDevice { KEYBOARD_MOUSE, PAD };
// The family of the controller in use, for the glyphs printed on its buttons.
enum class PadModel { GENERIC, XBOX, PLAYSTATION, NINTENDO };

class InputRecorder;

class Input : public EngineSystem {
 public:
  Input();
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The input model of this process (the newest one made, while it lives), or null.
  static Input* Current() { return s_Current; }

  // Double clicks: the second press within this real time and distance of the first.
  static constexpr double kDoubleClickTime = 0.3;
  static constexpr float kDoubleClickDistance = 10.0f;

  static constexpr const char* kPadLeftX = "Pad Left X";
  static constexpr const char* kPadLeftY = "Pad Left Y";
  static constexpr const char* kPadRightX = "Pad Right X";
  static constexpr const char* kPadRightY = "Pad Right Y";
  static constexpr const char* kPadLeftTrigger = "Pad Left Trigger";
  static constexpr const char* kPadRightTrigger = "Pad Right Trigger";
  // The left stick's dead zone (a worn stick rests a little off centre): below it the player
  // stands still, above it the tilt is rescaled to start from 0.
  float PadDeadZone = 0.2f;

  // ---- Feeding (window and scripts) ----
  void QueueKey(KeyCode key, bool down);
  // Holds the axis at `value` until it is set again.
  void QueueAxis(const std::string& name, float value);
  // Mouse motion for "Mouse X" / "Mouse Y": x to the right, y upward (the window flips the
  // system's downward y).
  void QueueMouseDelta(float dx, float dy);
  // Reference pixels.
  void QueuePointer(PointerEventKind kind, float x, float y);
  // Window pixels, converted with the window size given by SetWindowSize.
  void QueuePointerWindow(PointerEventKind kind, float x, float y);
  void QueueScroll(float value);
  void QueueText(const std::string& utf8);

  void SetWindowSize(Vec2 size);
  // The touch layout (joystick, look area, action buttons) is in use: on a touch device, or
  // switched on to try it with a mouse. The window and the game's screens both follow it.
  bool TouchMode() const { return m_TouchMode; }
  void SetTouchMode(bool on);
  // The device has a touch screen (or the run was told to act as one): what the touch setting's
  // "Auto" follows.
  bool TouchDevice() const { return m_TouchDevice; }
  void SetTouchDevice(bool touch);

  // While blocked every event is dropped and nothing reads as held (a scene loading behind its
  // loading panel, the pause menu's way back to the main menu). The next scene load unblocks,
  // after dropping what came in before the new scene's first frame.
  void Block();
  void Unblock() { m_Blocked = m_UnblockAfterFrame = false; }
  bool Blocked() const { return m_Blocked; }
  void OnSceneLoaded(Scene& scene) override;
  // The game looks with the mouse (the window captures it in relative mode); false while a screen
  // that needs the pointer is open, or when nothing looks at all (menus).
  bool CursorLocked() const { return m_CursorLocked; }
  void SetCursorLocked(bool locked) { m_CursorLocked = locked; }
  Vec2 WindowSize() const { return m_WindowSize; }

  // ---- The frame ----
  void OnInput() override;
  // Applies the queued events as one frame starting at `realTime` seconds. OnInput calls it with
  // the engine's real clock; tests without an engine call it directly.
  void ProcessFrame(double realTime);

  // ---- Reading ----
  float GetAxis(const std::string& name) const;
  bool GetKeyDown(KeyCode key) const { return Visible(m_KeyDown, key); }
  bool GetKey(KeyCode key) const { return Visible(m_KeyHeld, key); }
  bool GetKeyUp(KeyCode key) const { return Visible(m_KeyUp, key); }
  bool AnyKeyDown() const;
  // Held or pressed this frame even when consumed: for the one that consumed it, to follow its
  // release.
  bool GetKeyRaw(KeyCode key) const { return Flag(m_KeyHeld, key); }
  bool GetKeyDownRaw(KeyCode key) const { return Flag(m_KeyDown, key); }
  bool GetKeyUpRaw(KeyCode key) const { return Flag(m_KeyUp, key); }

  Vec2 PointerPosition() const { return m_PointerPosition; }
  // Movement of the pointer position this frame (reference pixels).
  Vec2 PointerDelta() const { return m_PointerPosition - m_PointerFrameStart; }
  bool GetPointerDown() const { return m_PointerDown; }
  bool GetPointer() const { return m_PointerHeld; }
  bool GetPointerUp() const { return m_PointerUp; }
  // Presses in the current click sequence: 1 for a single click, 2 for a double click...
  int ClickCount() const { return m_ClickCount; }

  // A stick (-1..1 each way, y up) with a radial dead zone: zero inside it, and the tilt beyond
  // it rescaled to run from 0 at its edge to 1 at full tilt, so the direction is kept.
  Vec2 PadStick(bool right, float deadZone) const;
  // Where the last key press, button press, click, motion or stick tilt came from.
  InputDevice LastDevice() const { return m_LastDevice; }
  // Game controllers connected now, and the model of the one used last (the window says).
  int PadsConnected() const { return m_PadsConnected; }
  PadModel CurrentPadModel() const { return m_PadModel; }
  void SetPads(int connected, PadModel model) {
    m_PadsConnected = connected;
    m_PadModel = model;
  }

  // Hides a key or button from everyone else until it is released (the press, the hold and the
  // release): the UI's focus took it (a controller's A pressing the focused button is not also
  // a use).
  void Consume(KeyCode key);

  // The next key or button pressed goes to `onKey` (consumed, so nothing else acts on it): a
  // settings screen waiting for the key to bind. One capture at a time; a new one replaces it.
  void CaptureNextKey(std::function<void(KeyCode)> onKey) { m_Capture = std::move(onKey); }
  void CancelCapture() { m_Capture = nullptr; }
  bool Capturing() const { return m_Capture != nullptr; }
  // A capture took a key in this frame (what reads keys raw leaves this frame alone).
  bool CapturedThisFrame() const { return m_CapturedThisFrame; }

  // UTF-8 typed this frame.
  const std::string& TextThisFrame() const { return m_Text; }
  float ScrollDelta() const { return m_Scroll; }

  // Forgets every held key, axis and the pointer press (focus loss, scene restarts).
  void ResetAll();

  // ---- Text focus ----
  // Text has the keyboard while a text field is focused or the console is open: the game's
  // shortcuts (the interaction keys, the finish-the-day key, screens' own keys) and the player's
  // movement leave the keys alone then. A release takes effect at the next frame, so the key that
  // ended the edit (Escape, Return) does not also act in the game.
  bool TextFocused() const { return !m_TextFocus.empty(); }
  void HoldTextFocus(const void* owner);
  void ReleaseTextFocus(const void* owner);

  // ---- Recording ----
  // What comes in from outside the frame (the window's events, a test's feeding) goes to each
  // recorder as well; what the game queues itself during a frame (an on-screen button pressing
  // its key, a script's lines) follows from that and is not recorded. A recorder writes its
  // frame line when the frame takes the events.
  void AddRecorder(InputRecorder* recorder);
  void RemoveRecorder(InputRecorder* recorder);

 private:
  enum class EventType { KEY, AXIS, MOUSE_DELTA, POINTER, SCROLL, TEXT };
  struct Queued {
    EventType Type;
    KeyCode Key = KeyCode::NONE;
    bool Down = false;
    PointerEventKind Pointer = PointerEventKind::MOVE;
    float X = 0, Y = 0;
    std::string Text;
  };
  using KeyFlags = std::array<bool, kKeyCodeCount>;
  static bool Flag(const KeyFlags& f, KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeyCodeCount && f[i];
  }
  bool Visible(const KeyFlags& f, KeyCode k) const {
    return Flag(f, k) && !m_Consumed[static_cast<size_t>(k)];
  }
  float HeldAxis(const std::string& name) const;
  // Recorders to tell: none inside a frame.
  bool Recording() const;
  template <class F>
  void Record(F&& f) {
    if (Recording())
      for (InputRecorder* r : m_Recorders) f(*r);
  }
  float KeyAxis(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) const;

  static inline Input* s_Current = nullptr;
  bool m_TouchDevice = false;
  bool m_Blocked = false;
  bool m_UnblockAfterFrame = false;

  std::vector<Queued> m_Queue;
  std::vector<Queued> m_Carry;  // releases of taps, for the next frame
  std::unordered_map<std::string, float> m_HeldAxes;
  KeyFlags m_KeyHeld{}, m_KeyDown{}, m_KeyUp{};
  Vec2 m_MouseDelta;
  float m_Scroll = 0;
  std::string m_Text;

  Vec2 m_WindowSize{kReferenceWidth, kReferenceHeight};
  bool m_TouchMode = false;
  bool m_CursorLocked = false;
  Vec2 m_PointerPosition, m_PointerFrameStart;
  bool m_PointerHeld = false, m_PointerDown = false, m_PointerUp = false;
  int m_ClickCount = 0;
  double m_LastPressTime = -1e9;
  Vec2 m_LastPressPosition;
  std::vector<const void*> m_TextFocus;
  std::vector<const void*> m_TextFocusReleases;
  KeyFlags m_Consumed{};
  InputDevice m_LastDevice = InputDevice::KEYBOARD_MOUSE;
  int m_PadsConnected = 0;
  PadModel m_PadModel = PadModel::GENERIC;
  std::vector<InputRecorder*> m_Recorders;
  std::function<void(KeyCode)> m_Capture;
  bool m_CapturedThisFrame = false;
};

}  // namespace tw
