#include "engine/input/InputScriptPlayer.h"

#include "engine/input/ScriptCommandTarget.h"
#include "engine/input/UIClickTarget.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace tw {

void InputScriptPlayer::Play(std::vector<InputScriptEvent> events) {
  m_Events = std::move(events);
  m_Next = 0;
  m_Playing = true;
  // The clock starts from the real time at the moment of Play. Time 0 is the engine's start, so a
  // script given before the first frame counts from the start of the game.
  m_StartTime = Time::RealTime();
}

void InputScriptPlayer::Stop() { m_Playing = false; }

void InputScriptPlayer::OnInput() {
  Input* input = Input::Current();
  if (!m_Playing || !input) return;
  Feed(*input, Time::RealTime() - m_StartTime);
}

void InputScriptPlayer::Feed(Input& input, double elapsed) {
  while (m_Next < m_Events.size() && m_Events[m_Next].Time <= elapsed) {
    const InputScriptEvent& e = m_Events[m_Next++];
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
    }
  }
  if (m_Next >= m_Events.size()) m_Playing = false;
}

}  // namespace tw
