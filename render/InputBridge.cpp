/*
 * Turns SDL events into calls on the engine's input model. Handle translates each event: keys,
 * text and wheel go straight to the current Input, fingers (and the mouse in touch mode) go
 * through m_Touch, whose callbacks queue axes, look and taps, and controllers go through PadButton
 * and PadAxis, which keep what each pad holds. BeginFrame runs once a frame to follow the touch
 * mode, pass on the window size, capture or free the cursor and place the on-screen joystick.
 * Input::Current is looked up at each use and may be null, and then input is dropped.
 */
#include "render/InputBridge.h"

#include <SDL.h>
#include <imgui.h>
#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UICanvas.h"
#include "render/Window.h"

namespace tw::render {
namespace {

// Letters, digits, function keys and keypad 1 to 9 are mapped by distance from the first of their
// run, so both enums must keep these runs unbroken: 'c' is SDLK_a + 2 and becomes A + 2. Anything
// neither in a run nor in the table gives NONE, which Handle does not queue.
KeyCode ToKeyCode(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + int(k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::ALPHA0) + int(k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + int(k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode(int(KeyCode::KEYPAD1) + int(k - SDLK_KP_1));
  // Keypad 0 is listed here because SDL places it after keypad 9, outside the run above. The
  // equals key and keypad plus share PLUS, and keypad minus shares MINUS, so the game cannot tell
  // them apart.
  static const std::unordered_map<SDL_Keycode, KeyCode> kKeys = {
      {SDLK_KP_0, KeyCode::KEYPAD0},         {SDLK_KP_PERIOD, KeyCode::KEYPAD_PERIOD}, {SDLK_KP_ENTER, KeyCode::KEYPAD_ENTER},
      {SDLK_SPACE, KeyCode::SPACE},          {SDLK_RETURN, KeyCode::RETURN},           {SDLK_ESCAPE, KeyCode::ESCAPE},
      {SDLK_BACKSPACE, KeyCode::BACKSPACE},  {SDLK_TAB, KeyCode::TAB},                 {SDLK_DELETE, KeyCode::DELETE},
      {SDLK_INSERT, KeyCode::INSERT},        {SDLK_HOME, KeyCode::HOME},               {SDLK_END, KeyCode::END},
      {SDLK_PAGEUP, KeyCode::PAGE_UP},       {SDLK_PAGEDOWN, KeyCode::PAGE_DOWN},      {SDLK_LSHIFT, KeyCode::LEFT_SHIFT},
      {SDLK_RSHIFT, KeyCode::RIGHT_SHIFT},   {SDLK_LCTRL, KeyCode::LEFT_CONTROL},      {SDLK_RCTRL, KeyCode::RIGHT_CONTROL},
      {SDLK_LALT, KeyCode::LEFT_ALT},        {SDLK_RALT, KeyCode::RIGHT_ALT},          {SDLK_UP, KeyCode::UP_ARROW},
      {SDLK_DOWN, KeyCode::DOWN_ARROW},      {SDLK_LEFT, KeyCode::LEFT_ARROW},         {SDLK_RIGHT, KeyCode::RIGHT_ARROW},
      {SDLK_PERIOD, KeyCode::PERIOD},        {SDLK_COMMA, KeyCode::COMMA},             {SDLK_MINUS, KeyCode::MINUS},
      {SDLK_PLUS, KeyCode::PLUS},            {SDLK_EQUALS, KeyCode::PLUS},             {SDLK_KP_PLUS, KeyCode::PLUS},
      {SDLK_KP_MINUS, KeyCode::MINUS},       {SDLK_SLASH, KeyCode::SLASH},             {SDLK_BACKQUOTE, KeyCode::BACKQUOTE},
      // A phone's back key is Escape: it opens and closes the pause menu.
      {SDLK_AC_BACK, KeyCode::ESCAPE},
  };
  auto it = kKeys.find(k);
  return it == kKeys.end() ? KeyCode::NONE : it->second;
}

KeyCode PadKey(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::PAD_A;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::PAD_B;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::PAD_X;
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::PAD_Y;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::PAD_BACK;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::PAD_START;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::PAD_LEFT_STICK;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyCode::PAD_RIGHT_STICK;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::PAD_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::PAD_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PAD_RIGHT;
    default: return KeyCode::NONE;  // the guide button is the system's; paddles and touchpads unused
  }
}

// Groups controllers by the button glyphs they need; types not named here get the generic ones.
PadModel ModelOf(SDL_GameController* pad) {
  switch (SDL_GameControllerGetType(pad)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return PadModel::XBOX;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return PadModel::PLAYSTATION;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PadModel::NINTENDO;
    default: return PadModel::GENERIC;
  }
}

// A trigger is its button past half way, and lets go under a third, so a finger resting on the
// threshold does not flicker it.
constexpr float kTriggerPress = 0.5f;
constexpr float kTriggerRelease = 0.35f;

// Takes a position in window pixels and divides by the UI scale, because HitTest works in canvas
// units: at scale 2, (400, 300) tests (200, 150). Without a canvas nothing is over the UI.
bool OverUi(Vec2 windowPos) {
  UICanvas* canvas = UICanvas::Current();
  if (!canvas) return false;
  float s = UIScale(canvas->WindowSize());
  return canvas->HitTest({windowPos.x / s, windowPos.y / s}) != nullptr;
}

}  // namespace

// The tap callback captures this, so the bridge must stay at one address for as long as m_Touch
// may call it. The other callbacks fetch the current Input on each call and hold no pointer.
InputBridge::InputBridge(Window& window) : m_Window(window) {
  m_Touch.IsOverUi = OverUi;
  m_Touch.OnMove = [](float x, float y) {
    if (Input* in = Input::Current()) {
      in->QueueAxis("Horizontal", x);
      in->QueueAxis("Vertical", y);
    }
  };
  m_Touch.OnLook = [](float dx, float dy) {
    if (Input* in = Input::Current()) in->QueueMouseDelta(dx, dy);
  };
  // A tap becomes a press and release at the window's centre, the same place a click goes while
  // the cursor is captured.
  m_Touch.OnTap = [this] {
    Vec2i size = m_Window.Size();
    Vec2 centre{float(size.x) * 0.5f, float(size.y) * 0.5f};
    Pointer(int(PointerEventKind::DOWN), centre);
    Pointer(int(PointerEventKind::UP), centre);
  };
  // Phones and tablets start with the on-screen controls.
  m_TouchMode = SDL_GetNumTouchDevices() > 0;
  if (Input* in = Input::Current(); in && m_TouchMode) {
    in->SetTouchDevice(true);
    in->SetTouchMode(true);
  }
}

InputBridge::~InputBridge() { CloseControllers(); }

// Starts SDL's controller support and loads extra button mappings if the file exists. It opens no
// pad itself: SDL reports those already plugged in as added devices, and Handle opens them. A
// missing or unreadable mappings file still returns true, since controllers work without it.
bool InputBridge::OpenControllers(const std::string& mappingsFile) {
  // SDL counts subsystem starts, so a second start would need a second quit; the flag keeps it to
  // one of each.
  if (m_ControllersOpen) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("Controllers: not available: ") + SDL_GetError());
    return false;
  }
  m_ControllersOpen = true;
  std::error_code ec;
  if (!mappingsFile.empty() && std::filesystem::is_regular_file(mappingsFile, ec)) {
    int added = SDL_GameControllerAddMappingsFromFile(mappingsFile.c_str());
    if (added < 0)
      Log::Warning("Controllers: cannot read the mappings in " + mappingsFile + ": " + SDL_GetError());
    else
      Log::Info("Controllers: " + std::to_string(added) + " mappings from " + mappingsFile);
  }
  return true;
}

// Pads are closed before the subsystem that owns them is shut down. RemovePad erases its entry,
// which is what ends the loop. A second call finds no pads and a cleared flag and does nothing.
void InputBridge::CloseControllers() {
  while (!m_Pads.empty()) RemovePad(m_Pads.begin()->first);
  if (m_ControllersOpen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  m_ControllersOpen = false;
}

void InputBridge::AddPad(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("Controllers: cannot open controller ") + std::to_string(deviceIndex) + ": " + SDL_GetError());
    return;
  }
  // The device index is only good for opening and can shift as pads come and go. The instance id
  // stays with the pad while it is connected and is what later events carry, so it is the key of
  // m_Pads.
  long id = long(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
  if (m_Pads.count(id)) {
    SDL_GameControllerClose(pad);  // already open: SDL counts the second open
    return;
  }
  Pad& p = m_Pads[id];
  p.Controller = pad;
  p.Model = ModelOf(pad);
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("Controllers: connected ") + (name ? name : "a controller"));
  PublishPads();
}

// The entry must stay in m_Pads until its buttons are released, because PadButton looks the pad up
// by id and does nothing for an unknown one. The release loop walks a copy of Held, since
// PadButton writes to Held as it goes. Only then are the controller closed and the entry erased,
// and PublishPads sees the new count.
void InputBridge::RemovePad(long instance) {
  auto it = m_Pads.find(instance);
  if (it == m_Pads.end()) return;
  // What it held is let go, as if every button came up and every stick went home.
  for (auto& [key, held] : std::map<KeyCode, bool>(it->second.Held))
    if (held) PadButton(instance, key, false);
  for (auto& [axis, value] : it->second.Axes)
    if (value != 0)
      if (Input* in = Input::Current()) in->QueueAxis(axis, 0);
  SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.Controller));
  m_Pads.erase(it);
  Log::Info("Controllers: a controller went");
  PublishPads();
}

// Reports how many pads there are and whose glyphs to show. If an Xbox and a PlayStation pad are
// connected and the PlayStation one was pressed last, a third pad does not change the glyphs; once
// the PlayStation pad goes, they fall back to the first pad in m_Pads.
void InputBridge::PublishPads() {
  Input* in = Input::Current();
  if (!in) return;
  // The glyphs stay those of the model in use while one of that model is connected.
  PadModel model = m_Pads.empty() ? PadModel::GENERIC : m_Pads.begin()->second.Model;
  for (auto& [id, pad] : m_Pads)
    if (pad.Model == in->CurrentPadModel()) model = pad.Model;
  in->SetPads(int(m_Pads.size()), model);
}

// Records the button for this pad and queues the key only when the combined state changes. If two
// pads hold A and one lets go, no release is queued until the other lets go as well. A repeat of
// the state already held is ignored.
void InputBridge::PadButton(long instance, KeyCode key, bool down) {
  auto it = m_Pads.find(instance);
  if (it == m_Pads.end() || key == KeyCode::NONE) return;
  bool& held = it->second.Held[key];
  if (held == down) return;
  held = down;
  Input* in = Input::Current();
  if (!in) return;
  if (down) in->SetPads(int(m_Pads.size()), it->second.Model);  // its glyphs from now on
  // Held while any controller holds it.
  bool others = false;
  for (auto& [id, pad] : m_Pads)
    if (id != instance) {
      auto h = pad.Held.find(key);
      others = others || (h != pad.Held.end() && h->second);
    }
  if (!others) in->QueueKey(key, down);
}

// Scales a raw axis to -1..1, remembers it and queues it if it changed. Triggers also act as
// buttons.
void InputBridge::PadAxis(long instance, int axis, int value) {
  auto it = m_Pads.find(instance);
  if (it == m_Pads.end()) return;
  Input* in = Input::Current();
  // SDL's range is -32768 to 32767, so full left divides to just under -1; the clamp makes it
  // exactly -1.
  float v = std::clamp(float(value) / 32767.0f, -1.0f, 1.0f);
  const char* name = nullptr;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: name = Input::kPadLeftX; break;
    // SDL counts stick down as positive, so both vertical axes are negated.
    case SDL_CONTROLLER_AXIS_LEFTY: name = Input::kPadLeftY, v = -v; break;  // up is positive
    case SDL_CONTROLLER_AXIS_RIGHTX: name = Input::kPadRightX; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: name = Input::kPadRightY, v = -v; break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: name = Input::kPadLeftTrigger; break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: name = Input::kPadRightTrigger; break;
    default: return;
  }
  float& held = it->second.Axes[name];
  if (held == v) return;
  held = v;
  if (in) in->QueueAxis(name, v);
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    KeyCode key = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? KeyCode::PAD_LEFT_TRIGGER : KeyCode::PAD_RIGHT_TRIGGER;
    // Between the two thresholds the trigger keeps its state. Pulled to 0.5 it presses, eased back
    // to 0.4 it is still held, and at 0.34 it lets go; on the way up, 0.4 does not press it.
    // PadButton updates Held, so this reads the state left by the last event.
    bool pressed = it->second.Held[key];
    if (!pressed && v >= kTriggerPress) PadButton(instance, key, true);
    if (pressed && v < kTriggerRelease) PadButton(instance, key, false);
  }
}

// Switches between the touch layout and mouse play and keeps the input model in step. Fingers in
// progress are released, so a held joystick or look does not outlast the switch. Turning touch off
// does not capture the cursor here; the next BeginFrame decides that.
void InputBridge::SetTouchMode(bool on) {
  if (on == m_TouchMode) return;
  m_TouchMode = on;
  if (Input* in = Input::Current()) in->SetTouchMode(on);
  m_Touch.ReleaseAll();
  m_MouseFinger = false;
  if (on) m_Window.SetCursorCaptured(false);
}

// The touch mode is settled first, because the capture decision and the joystick's place below
// both depend on it.
void InputBridge::BeginFrame() {
  // The input model holds the touch mode; follow it when the game or the command line set it.
  if (Input* in = Input::Current(); in && in->TouchMode() != m_TouchMode) SetTouchMode(in->TouchMode());
  Vec2i size = m_Window.Size();
  m_Touch.SetWindowSize({float(size.x), float(size.y)});
  if (Input* in = Input::Current()) in->SetWindowSize({float(size.x), float(size.y)});
  // Capture the mouse while the game looks with it, unless the player let it go with Escape
  // (a click in the window takes it back) or the touch layout plays the controls.
  Input* in = Input::Current();
  bool want = in && in->CursorLocked() && !m_TouchMode && !m_UserReleased;
  // Once the game itself frees the cursor, as for a menu, the player's Escape is forgotten, so the
  // mouse is captured again when the game next locks it.
  if (in && !in->CursorLocked()) m_UserReleased = false;
  if (want != m_Window.CursorCaptured()) m_Window.SetCursorCaptured(want);
  PlaceJoystick();
}

void InputBridge::Pointer(int kind, Vec2 p) {
  if (Input* in = Input::Current()) in->QueuePointerWindow(PointerEventKind(kind), p.x, p.y);
}

void InputBridge::Handle(const SDL_Event& e) {
  Input* in = Input::Current();
  Vec2i size = m_Window.Size();
  // Window coordinates may differ from drawable pixels on high-density screens.
  int ww = 0, wh = 0;
  // Mouse positions are multiplied by drawable size over window size: a window 960 wide with 1920
  // pixels gives kx = 2, so x = 100 becomes 200. A size of zero falls back to 1 and avoids the
  // division.
  SDL_GetWindowSize(m_Window.SdlWindow(), &ww, &wh);
  float kx = ww > 0 ? float(size.x) / float(ww) : 1.0f, ky = wh > 0 ? float(size.y) / float(wh) : 1.0f;
  // SDL stamps events in milliseconds; the touch controls get seconds.
  double now = double(e.common.timestamp) / 1000.0;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so a held key is one press; repeated characters for text fields
      // come through SDL_TEXTINPUT.
      if (e.key.repeat) break;
      // Escape frees the mouse and still goes on to the game below as a normal key.
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && m_Window.CursorCaptured()) {
        m_UserReleased = true;
        m_Window.SetCursorCaptured(false);
      }
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F2) SetTouchMode(!m_TouchMode);
      // With a handler set, the F12 press goes to the window's owner and is not queued for the
      // game.
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && OnWindowKey) {
        OnWindowKey(KeyCode::F12);
        break;
      }
      // The console's key is the one below Escape, whatever the layout prints on it.
      KeyCode k = e.key.keysym.scancode == SDL_SCANCODE_GRAVE ? KeyCode::BACKQUOTE : ToKeyCode(e.key.keysym.sym);
      if (in && k != KeyCode::NONE) in->QueueKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_TEXTINPUT:
      if (in) in->QueueText(e.text.text);
      break;
    case SDL_MOUSEWHEEL:
      // The precise value keeps the fractions of smooth wheels and touchpads; whole steps are used
      // where it is zero.
      if (in) in->QueueScroll(e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y));
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touch handles its own fingers
      Vec2 p{float(e.motion.x) * kx, float(e.motion.y) * ky};
      if (m_Window.CursorCaptured()) {
        // A captured cursor has no useful position, so only the relative motion counts. SDL's y
        // grows downward and is negated, so moving the mouse up gives a positive look.
        if (in) in->QueueMouseDelta(float(e.motion.xrel) * PixelsToUnits, -float(e.motion.yrel) * PixelsToUnits);
      } else {
        Pointer(int(PointerEventKind::MOVE), p);
        if (m_TouchMode && m_MouseFinger) m_Touch.FingerMove(-1, p);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vec2 p{float(e.button.x) * kx, float(e.button.y) * ky};
      // After Escape, a click outside the UI takes the mouse back only when both press and release
      // arrive here. The release clears m_UserReleased, and the next BeginFrame captures the
      // cursor. A click on the UI skips this and works as a normal click.
      if (m_UserReleased && in && in->CursorLocked() && !m_TouchMode && !OverUi(p)) {
        // This click only takes the mouse back; it does not also use what is under the crosshair.
        if (down) m_ReclaimClick = true;
        if (!down && m_ReclaimClick) {
          m_ReclaimClick = false;
          m_UserReleased = false;
        }
        break;
      }
      if (m_Window.CursorCaptured()) {
        // While captured, clicks are aimed at the window's centre, whatever position the event
        // carries.
        p = {float(size.x) * 0.5f, float(size.y) * 0.5f};
        Pointer(int(down ? PointerEventKind::DOWN : PointerEventKind::UP), p);
      } else if (m_TouchMode) {
        // The mouse plays one finger: on the UI it is the pointer, elsewhere joystick or look.
        if (down) {
          m_MouseFinger = true;
          // The mouse uses finger id -1, kept apart from -2, which marks that no finger is on the
          // UI.
          m_Touch.FingerDown(-1, p, now);
          if (OverUi(p)) Pointer(int(PointerEventKind::DOWN), p);
        } else if (m_MouseFinger) {
          m_MouseFinger = false;
          m_Touch.FingerUp(-1, p, now);
          Pointer(int(PointerEventKind::UP), p);
        }
      } else {
        Pointer(int(down ? PointerEventKind::DOWN : PointerEventKind::UP), p);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (in) in->SetTouchDevice(true);
      // Must come before the finger is passed on: SetTouchMode releases all fingers and would
      // otherwise drop this new one.
      if (!m_TouchMode) SetTouchMode(true);
      // Finger positions come as fractions of the window, so they are multiplied by the pixel size
      // directly: 0.25 of 1920 is 480.
      Vec2 p{e.tfinger.x * float(size.x), e.tfinger.y * float(size.y)};
      long id = long(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        m_Touch.FingerDown(id, p, now);
        // Only one finger at a time drives the UI pointer. A second finger landing on the UI
        // reaches m_Touch but sends no pointer events, and the pointer's release waits for the
        // finger that pressed.
        if (m_UiFinger == -2 && OverUi(p)) {
          m_UiFinger = id;
          Pointer(int(PointerEventKind::DOWN), p);
        }
      } else if (e.type == SDL_FINGERMOTION) {
        m_Touch.FingerMove(id, p);
        if (id == m_UiFinger) Pointer(int(PointerEventKind::MOVE), p);
      } else {
        m_Touch.FingerUp(id, p, now);
        if (id == m_UiFinger) {
          m_UiFinger = -2;
          Pointer(int(PointerEventKind::UP), p);
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device SDL's which is a device index, while in the removal event and the
      // button and axis events it is the instance id.
      AddPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemovePad(long(e.cdevice.which));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      PadButton(long(e.cbutton.which), PadKey(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      PadAxis(long(e.caxis.which), e.caxis.axis, e.caxis.value);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        m_Touch.ReleaseAll();
        // The model lets go of everything; what the controllers still hold comes again as it moves.
        for (auto& [id, pad] : m_Pads) {
          // Forgetting the held state along with the model matters: PadButton and PadAxis skip
          // values equal to the last one, so stale entries would hide the next press or stick
          // position.
          pad.Held.clear();
          pad.Axes.clear();
        }
        if (in) in->ResetAll();
      }
      break;
    default:
      break;
  }
}

// Runs every frame. While the joystick is held it moves to where the thumb went down; otherwise it
// returns to its home, so a position set elsewhere on this element does not last.
void InputBridge::PlaceJoystick() {
  UICanvas* canvas = UICanvas::Current();
  UIElement* stick = canvas ? canvas->Find(kJoystickPath) : nullptr;
  if (!stick) return;
  UIElement* knob = stick->Find("Knob");
  // A different element, as after a scene change, gets its home position recorded here before
  // anything below moves it. Recording it later would take a thumb position for the home.
  if (stick != m_Stick.Get()) {
    m_Stick = UIElement::Ref(stick);
    m_StickHome = stick->AnchoredPosition;
  }
  Vec2 base, at;
  float s = UIScale(canvas->WindowSize());
  if (m_TouchMode && m_Touch.JoystickHeld(base, at)) {
    // The layout's joystick (the one with the turning arrow) comes to the thumb; its knob follows.
    Vec2 canvasSize = canvas->CanvasSize();
    Vec2 anchor{stick->AnchorMin.x * canvasSize.x, stick->AnchorMin.y * canvasSize.y};
    // Pixels are divided by the UI scale, and the anchor is subtracted because AnchoredPosition is
    // relative to it. With scale 2, a canvas 960 wide, an anchor at 0.1 and a thumb at x = 300,
    // this gives 150 - 96 = 54.
    stick->AnchoredPosition = base / s - anchor;
    if (knob) knob->AnchoredPosition = (at - base) / s;
  } else {
    stick->AnchoredPosition = m_StickHome;
    if (knob) knob->AnchoredPosition = {};
  }
}

}  // namespace tw::render
