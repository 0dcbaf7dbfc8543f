/*
 * A cursor, m_Next, walks the event list, and Apply turns each event it passes into a queued
 * input, a click, a command or a setting change. Play resets the cursor and picks one of two
 * modes, and OnInput then feeds by clock or by frame line until the list runs out. When playing by
 * frames, the step has to be read from NextFrameDt before OnInput runs, because FeedFrame moves
 * the cursor past that frame line.
 */
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>

#include "engine/input/ScriptCommandTarget.h"
#include "engine/input/UIClickTarget.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace tw {

// The list is taken as it is, without sorting, and Feed stops at the first event that is not due,
// so events must arrive in time order: with times 2 then 1, the second waits until 2.
void InputScriptPlayer::Play(std::vector<InputScriptEvent> events) {
  m_Events = std::move(events);
  m_Next = 0;
  m_Playing = true;
  m_FramesPlayed = 0;
  // One frame line anywhere switches the whole script to frames, and event times are then ignored.
  m_ByFrames = std::any_of(m_Events.begin(), m_Events.end(),
                           [](const InputScriptEvent& e) { return e.Action == InputScriptAction::FRAME; });
  // The clock starts from the real time at the moment of Play. Time 0 is the engine's start, so a
  // script given before the first frame counts from the start of the game.
  m_StartTime = Time::RealTime();
}

// Leaves the cursor where it is, so Finished stays false if events remain.
void InputScriptPlayer::Stop() { m_Playing = false; }

void InputScriptPlayer::OnInput() {
  Input* input = Input::Current();
  if (!m_Playing || !input) return;
  if (m_ByFrames)
    FeedFrame(*input);
  else
    Feed(*input, Time::RealTime() - m_StartTime);
}

// Looks ahead without moving the cursor, so asking twice gives the same step.
std::optional<float> InputScriptPlayer::NextFrameDt() const {
  if (!m_Playing || !m_ByFrames) return std::nullopt;
  for (size_t i = m_Next; i < m_Events.size(); ++i)
    if (m_Events[i].Action == InputScriptAction::FRAME) return m_Events[i].X;
  return std::nullopt;
}

void InputScriptPlayer::FeedFrame(Input& input) {
  // Lines before the first frame line (hand-written ones) go with the first frame.
  bool frameTaken = false;
  while (m_Next < m_Events.size()) {
    const InputScriptEvent& e = m_Events[m_Next];
    if (e.Action == InputScriptAction::FRAME) {
      // The second frame line is left for the next call. With frame, key, frame, the first call
      // ends with m_Next at 2.
      if (frameTaken) break;
      frameTaken = true;
      ++m_FramesPlayed;
      ++m_Next;
      continue;
    }
    ++m_Next;
    Apply(input, e);
  }
  // Done once no frame is left to play; what trails the last frame went with it.
  if (!NextFrameDt()) m_Playing = false;
}

// A slow frame catches up here: at elapsed 1.0, waiting events at 0.2 and 0.9 both go in, in list
// order.
void InputScriptPlayer::Feed(Input& input, double elapsed) {
  while (m_Next < m_Events.size() && m_Events[m_Next].Time <= elapsed) Apply(input, m_Events[m_Next++]);
  if (m_Next >= m_Events.size()) m_Playing = false;
}

void InputScriptPlayer::Apply(Input& input, const InputScriptEvent& e) {
  switch (e.Action) {
    case InputScriptAction::KEY_DOWN: input.QueueKey(e.Key, true); break;
    case InputScriptAction::KEY_UP: input.QueueKey(e.Key, false); break;
    case InputScriptAction::KEY_TAP:
      input.QueueKey(e.Key, true);
      input.QueueKey(e.Key, false);
      break;
    case InputScriptAction::AXIS: input.QueueAxis(e.Name, e.X); break;
    case InputScriptAction::POINTER: input.QueuePointer(e.Pointer, e.X, e.Y); break;
    case InputScriptAction::SCROLL: input.QueueScroll(e.X); break;
    case InputScriptAction::TEXT: input.QueueText(e.Name); break;
    case InputScriptAction::CLICK: {
      bool ok = false;
      if (m_Click) {
        ok = m_Click(e.Name);
      } else if (Engine* engine = Engine::Current()) {
        if (auto* target = engine->GetSystem<UIClickTarget>()) ok = target->ClickPath(e.Name);
      }
      if (!ok) Log::Warning("Input script line " + std::to_string(e.Line) + ": nothing to click at '" + e.Name + "'");
      break;
    }
    case InputScriptAction::COMMAND: {
      ScriptCommandTarget* target = nullptr;
      // A set handler wins, so the engine is searched only without one.
      if (!m_Command)
        if (Engine* engine = Engine::Current()) target = engine->GetSystem<ScriptCommandTarget>();
      if (m_Command)
        m_Command(e.Name, e.Line);
      else if (target)
        target->RunScriptCommand(e.Name, e.Line);
      else
        Log::Warning("Input script line " + std::to_string(e.Line) + ": no console to run '" + e.Name + "'");
      break;
    }
    case InputScriptAction::FRAME: break;  // the frame loop steps by it
    case InputScriptAction::MOUSE: input.QueueMouseDelta(e.X, e.Y); break;
    case InputScriptAction::WINDOW: input.SetWindowSize({e.X, e.Y}); break;
    case InputScriptAction::TOUCH: input.SetTouchMode(e.X != 0); break;
    case InputScriptAction::TOUCHSCREEN: input.SetTouchDevice(e.X != 0); break;
    case InputScriptAction::RESET: input.ResetAll(); break;
  }
}

}  // namespace tw
