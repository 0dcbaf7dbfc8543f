/*
 * Turns input that arrives at any moment into a steady state for each frame. The Queue methods
 * only append events and tell the recorders; once a frame OnInput either drops everything while
 * blocked or lets ProcessFrame replay the events in order into the held, down and up flags, axes,
 * pointer and text. Down and up flags, mouse movement, scroll and text last one frame, while held
 * keys and axes stay until an event or ResetAll changes them. Events that must wait for the next
 * frame go through m_Carry.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputRecorder.h"
#include "engine/runtime/Time.h"

namespace tw {

float UIScale(Vec2 windowSize) {
  // The smaller ratio wins, so the whole reference area fits: a window twice as wide and 1.5 times
  // as high as the reference gives 1.5. A window without size gives 1, which keeps the division in
  // QueuePointerWindow defined.
  float s = std::min(windowSize.x / kReferenceWidth, windowSize.y / kReferenceHeight);
  return s > 1e-6f ? s : 1.0f;
}

Input::Input() { s_Current = this; }

Input::~Input() {
  // A newer Input may have taken over as the current one, and that one must stay.
  if (s_Current == this) s_Current = nullptr;
}

// With an engine running, only what arrives between its frames counts; calls made from inside a
// frame do not.
bool Input::Recording() const {
  if (m_Recorders.empty()) return false;
  Engine* engine = Engine::Current();
  return !engine || !engine->InFrame();
}

void Input::AddRecorder(InputRecorder* recorder) {
  // Null and repeated recorders are ignored, so each one hears an event once.
  if (recorder && std::find(m_Recorders.begin(), m_Recorders.end(), recorder) == m_Recorders.end())
    m_Recorders.push_back(recorder);
}

void Input::RemoveRecorder(InputRecorder* recorder) { std::erase(m_Recorders, recorder); }

void Input::SetWindowSize(Vec2 size) {
  if (size == m_WindowSize) return;
  m_WindowSize = size;
  Record([size](InputRecorder& r) { r.WindowSize(size); });
}

void Input::SetTouchMode(bool on) {
  if (on == m_TouchMode) return;
  m_TouchMode = on;
  Record([on](InputRecorder& r) { r.TouchMode(on); });
}

void Input::SetTouchDevice(bool touch) {
  if (touch == m_TouchDevice) return;
  m_TouchDevice = touch;
  Record([touch](InputRecorder& r) { r.TouchScreen(touch); });
}

// Marks only a key that is held or changed this frame. Key 0 is left out, as it is in the capture
// loop.
void Input::Consume(KeyCode key) {
  int i = static_cast<int>(key);
  if (i > 0 && i < kKeyCodeCount && (m_KeyHeld[i] || m_KeyDown[i] || m_KeyUp[i])) m_Consumed[i] = true;
}

void Input::QueueKey(KeyCode key, bool down) {
  // The key's number indexes the flag arrays in ProcessFrame, so values that are no real key stop
  // here.
  if (key == KeyCode::NONE || key == KeyCode::COUNT) return;
  Record([key, down](InputRecorder& r) { r.Key(key, down); });
  Queued e;
  e.Type = EventType::KEY;
  e.Key = key;
  e.Down = down;
  m_Queue.push_back(std::move(e));
}

// Non-finite values from a broken device or script would poison every sum they reach.
static bool Finite(float a, float b = 0) { return std::isfinite(a) && std::isfinite(b); }

void Input::QueueAxis(const std::string& name, float value) {
  if (!Finite(value)) return;
  Record([&name, value](InputRecorder& r) { r.Axis(name, value); });
  Queued e;
  e.Type = EventType::AXIS;
  e.Text = name;
  e.X = value;
  m_Queue.push_back(std::move(e));
}

void Input::QueueMouseDelta(float dx, float dy) {
  if (!Finite(dx, dy)) return;
  Record([dx, dy](InputRecorder& r) { r.MouseDelta(dx, dy); });
  Queued e;
  e.Type = EventType::MOUSE_DELTA;
  e.X = dx;
  e.Y = dy;
  m_Queue.push_back(std::move(e));
}

void Input::QueuePointer(PointerEventKind kind, float x, float y) {
  if (!Finite(x, y)) return;
  Record([kind, x, y](InputRecorder& r) { r.Pointer(kind, x, y); });
  Queued e;
  e.Type = EventType::POINTER;
  e.Pointer = kind;
  e.X = x;
  e.Y = y;
  m_Queue.push_back(std::move(e));
}

void Input::QueuePointerWindow(PointerEventKind kind, float x, float y) {
  float s = UIScale(m_WindowSize);
  // Goes from window pixels to reference units: at scale 2, (200, 100) becomes (100, 50).
  // Recorders get the converted position.
  QueuePointer(kind, x / s, y / s);
}

void Input::QueueScroll(float value) {
  if (!Finite(value)) return;
  Record([value](InputRecorder& r) { r.Scroll(value); });
  Queued e;
  e.Type = EventType::SCROLL;
  e.X = value;
  m_Queue.push_back(std::move(e));
}

void Input::QueueText(const std::string& utf8) {
  if (utf8.empty()) return;
  Record([&utf8](InputRecorder& r) { r.Text(utf8); });
  Queued e;
  e.Type = EventType::TEXT;
  e.Text = utf8;
  m_Queue.push_back(std::move(e));
}

void Input::OnInput() {
  // The recorders write this frame's line and what came in for it, even when it is dropped: a
  // replay drops it the same way.
  for (InputRecorder* r : m_Recorders) r->BeginFrame(Time::RealTime(), Time::UnscaledDeltaTime());
  if (m_Blocked) {
    // Runs on every blocked frame, so nothing queued meanwhile can surface once the block ends.
    ResetAll();
    // The frame after the load still showed what blocked (a loading panel): what came in while
    // it was on screen is dropped with the rest.
    if (m_UnblockAfterFrame) m_Blocked = m_UnblockAfterFrame = false;
    return;
  }
  ProcessFrame(Time::RealTime());
}

void Input::Block() {
  m_Blocked = true;
  // Blocking again cancels an unblock that was already due; another scene load is then needed.
  m_UnblockAfterFrame = false;
  ResetAll();
}

// Only marks the block as ending. The next OnInput still drops its input and lifts the block, and
// the one after it is the first to be processed.
void Input::OnSceneLoaded(Scene&) {
  if (m_Blocked) m_UnblockAfterFrame = true;
}

// Taking focus again before a release took effect cancels that release.
void Input::HoldTextFocus(const void* owner) {
  std::erase(m_TextFocusReleases, owner);
  if (std::find(m_TextFocus.begin(), m_TextFocus.end(), owner) == m_TextFocus.end()) m_TextFocus.push_back(owner);
}

// The owner keeps the focus until the next ProcessFrame, so the rest of this frame still sees it.
// Owners without focus are ignored.
void Input::ReleaseTextFocus(const void* owner) {
  if (std::find(m_TextFocus.begin(), m_TextFocus.end(), owner) == m_TextFocus.end()) return;
  if (std::find(m_TextFocusReleases.begin(), m_TextFocusReleases.end(), owner) == m_TextFocusReleases.end())
    m_TextFocusReleases.push_back(owner);
}

void Input::ProcessFrame(double realTime) {
  for (const void* owner : m_TextFocusReleases) std::erase(m_TextFocus, owner);
  m_TextFocusReleases.clear();
  // A consumed press stays hidden through the frame of its release.
  for (int i = 0; i < kKeyCodeCount; ++i)
    if (m_Consumed[i] && !m_KeyHeld[i]) m_Consumed[i] = false;
  // Only the one-frame flags are cleared; m_KeyHeld carries over, and so does the pointer's held
  // state.
  m_KeyDown.fill(false);
  m_KeyUp.fill(false);
  m_PointerDown = m_PointerUp = false;
  m_MouseDelta = {};
  m_Scroll = 0;
  m_Text.clear();
  m_PointerFrameStart = m_PointerPosition;

  // Carried events are older than the queued ones and have to run first.
  std::vector<Queued> events = std::move(m_Carry);
  m_Carry.clear();
  events.insert(events.end(), std::make_move_iterator(m_Queue.begin()),
                std::make_move_iterator(m_Queue.end()));
  m_Queue.clear();

  // Once a key's (or the pointer's) release has to wait for the next frame, every later event of
  // that key waits too, so their order is kept.
  KeyFlags keyDeferred{};
  bool pointerDeferred = false;

  for (Queued& e : events) {
    switch (e.Type) {
      case EventType::KEY: {
        int k = static_cast<int>(e.Key);
        if (keyDeferred[k]) {
          m_Carry.push_back(std::move(e));
        } else if (e.Down) {
          m_LastDevice = IsPadButton(e.Key) ? InputDevice::PAD : InputDevice::KEYBOARD_MOUSE;
          // A repeated down event for a held key sets no new m_KeyDown.
          if (!m_KeyHeld[k]) m_KeyHeld[k] = m_KeyDown[k] = true;
        } else if (m_KeyHeld[k]) {
          // A press and release arriving together would otherwise leave the key not held in the
          // frame of its press. For down, up, down in one frame, the first frame shows the press;
          // the next shows the release and the second press together.
          if (m_KeyDown[k]) {
            keyDeferred[k] = true;
            m_Carry.push_back(std::move(e));
          } else {
            m_KeyHeld[k] = false;
            m_KeyUp[k] = true;
          }
        }
        break;
      }
      case EventType::AXIS:
        // An axis event replaces the value, unlike mouse movement and scroll, which add up over
        // the frame.
        m_HeldAxes[e.Text] = e.X;
        // A stick pushed well over (not one resting a little off centre) is the controller in use.
        if (e.Text.rfind("Pad ", 0) == 0 && std::fabs(e.X) > 0.5f) m_LastDevice = InputDevice::PAD;
        break;
      case EventType::MOUSE_DELTA:
        m_MouseDelta += Vec2{e.X, e.Y};
        if (e.X != 0 || e.Y != 0) m_LastDevice = InputDevice::KEYBOARD_MOUSE;
        break;
      case EventType::SCROLL:
        m_Scroll += e.X;
        m_LastDevice = InputDevice::KEYBOARD_MOUSE;
        break;
      case EventType::TEXT:
        m_Text += e.Text;
        break;
      case EventType::POINTER: {
        // Moves wait as well, so the pointer stays at the place of the press for that frame.
        if (pointerDeferred) {
          m_Carry.push_back(std::move(e));
          break;
        }
        Vec2 p{e.X, e.Y};
        if (e.Pointer == PointerEventKind::MOVE) {
          m_PointerPosition = p;
        } else if (e.Pointer == PointerEventKind::DOWN) {
          m_PointerPosition = p;
          m_LastDevice = InputDevice::KEYBOARD_MOUSE;
          if (!m_PointerHeld) {
            m_PointerHeld = m_PointerDown = true;
            // Each press is compared with the one before it, not with the first of the series, so
            // quick presses in one spot count 1, 2, 3. A late or distant press starts again at 1.
            bool again = realTime - m_LastPressTime <= kDoubleClickTime &&
                         (p - m_LastPressPosition).Length() <= kDoubleClickDistance;
            m_ClickCount = again ? m_ClickCount + 1 : 1;
            m_LastPressTime = realTime;
            m_LastPressPosition = p;
          }
        } else if (m_PointerHeld) {
          if (m_PointerDown) {
            pointerDeferred = true;
            m_Carry.push_back(std::move(e));
          } else {
            m_PointerPosition = p;
            m_PointerHeld = false;
            m_PointerUp = true;
          }
        } else {
          // A release without a held press, as after ResetAll, only moves the pointer.
          m_PointerPosition = p;
        }
        break;
      }
    }
  }
  m_CapturedThisFrame = false;
  // Takes one key per frame; if several went down together, the lowest key number wins. Consuming
  // it hides the press from the game.
  if (m_Capture)
    for (int i = 1; i < kKeyCodeCount; ++i)
      if (m_KeyDown[i] && !m_Consumed[i]) {
        KeyCode key = static_cast<KeyCode>(i);
        Consume(key);
        m_CapturedThisFrame = true;
        // Taken out first: the callback may start the next capture.
        auto onKey = std::move(m_Capture);
        // Moving from m_Capture need not leave it empty, and clearing it after the call would wipe
        // a capture the callback has just started.
        m_Capture = nullptr;
        onKey(key);
        break;
      }
}

// An axis that has had no event since the last reset reads 0.
float Input::HeldAxis(const std::string& name) const {
  auto it = m_HeldAxes.find(name);
  return it == m_HeldAxes.end() ? 0.0f : it->second;
}

// Two keys for the same side count once, and opposite sides cancel to 0.
float Input::KeyAxis(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) const {
  float v = 0;
  if (GetKey(posA) || GetKey(posB)) v += 1;
  if (GetKey(negA) || GetKey(negB)) v -= 1;
  return v;
}

// The dead zone works on the stick's length, not on each axis, so the direction is kept. With a
// dead zone of 0.2, (0.6, 0) becomes (0.5, 0): 0.4 of the remaining 0.8. Lengths past 1 are cut to
// 1, so (1, 1) gives about (0.71, 0.71).
Vec2 Input::PadStick(bool right, float deadZone) const {
  Vec2 v{HeldAxis(right ? kPadRightX : kPadLeftX), HeldAxis(right ? kPadRightY : kPadLeftY)};
  float length = v.Length();
  // The upper limit keeps the divisor 1 - deadZone at 0.05 or more.
  deadZone = Clamp(deadZone, 0.0f, 0.95f);
  if (length <= deadZone || length <= 0) return {};
  float tilt = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
  return v * (tilt / length);
}

// Movement axes add the held value, keys and left stick, then clamp: D together with a stick fully
// right still gives 1. The mouse axes are not clamped, since they carry distances.
float Input::GetAxis(const std::string& name) const {
  float held = HeldAxis(name);
  if (name == "Horizontal")
    return Clamp(held + KeyAxis(KeyCode::A, KeyCode::LEFT_ARROW, KeyCode::D, KeyCode::RIGHT_ARROW) +
                     PadStick(false, PadDeadZone).x,
                 -1, 1);
  if (name == "Vertical")
    return Clamp(held + KeyAxis(KeyCode::S, KeyCode::DOWN_ARROW, KeyCode::W, KeyCode::UP_ARROW) +
                     PadStick(false, PadDeadZone).y,
                 -1, 1);
  if (name == "Mouse X") return held + m_MouseDelta.x;
  if (name == "Mouse Y") return held + m_MouseDelta.y;
  if (name == "Mouse ScrollWheel") return held + m_Scroll;
  return held;
}

// Looks at the raw down flags, so a consumed press still counts.
bool Input::AnyKeyDown() const {
  return std::any_of(m_KeyDown.begin(), m_KeyDown.end(), [](bool b) { return b; });
}

// Keys go up without setting m_KeyUp, and the real release that comes later is ignored because the
// key is no longer held. Pointer position, last device, text focus and a waiting capture are kept.
void Input::ResetAll() {
  Record([](InputRecorder& r) { r.Reset(); });
  m_Consumed.fill(false);
  m_CapturedThisFrame = false;
  m_Queue.clear();
  m_Carry.clear();
  m_HeldAxes.clear();
  m_KeyHeld.fill(false);
  m_KeyDown.fill(false);
  m_KeyUp.fill(false);
  m_PointerHeld = m_PointerDown = m_PointerUp = false;
  m_MouseDelta = {};
  m_Scroll = 0;
  m_Text.clear();
  // The last press time stays, but with the count at 0 the next press is 1 even within the
  // double-click time.
  m_ClickCount = 0;
}

}  // namespace tw
