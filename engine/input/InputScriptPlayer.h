#pragma once
// Plays an input script into the input model. Add it with priority kInputScriptPlayerPriority
// (before Input's kInputPriority): each frame it feeds the events that are due by then, and the
// input model applies them in the same frame.
#include <functional>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/runtime/Engine.h"

namespace tw {

class InputScriptPlayer : public EngineSystem {
 public:
  // `click` lines go here; without one, to the UIClickTarget system of the current engine.
  using ClickHandler = std::function<bool(const std::string& path)>;
  // `command` lines go here; without one, to the ScriptCommandTarget system of the current engine.
  using CommandHandler = std::function<void(const std::string& line, int scriptLine)>;

  InputScriptPlayer() = default;
  explicit InputScriptPlayer(std::vector<InputScriptEvent> events) { Play(std::move(events)); }

  // Starts (or restarts) playing at the current real time.
  void Play(std::vector<InputScriptEvent> events);
  void Stop();
  bool Playing() const { return m_Playing; }
  bool Finished() const { return m_Next >= m_Events.size(); }
  void SetClickHandler(ClickHandler handler) { m_Click = std::move(handler); }
  void SetCommandHandler(CommandHandler handler) { m_Command = std::move(handler); }

  void OnInput() override;
  // Feeds every event due at `elapsed` seconds since Play into `input`.
  void Feed(Input& input, double elapsed);

 private:
  std::vector<InputScriptEvent> m_Events;
  size_t m_Next = 0;
  bool m_Playing = false;
  bool m_StartPending = false;
  double m_StartTime = 0;
  ClickHandler m_Click;
  CommandHandler m_Command;
};

}  // namespace tw
