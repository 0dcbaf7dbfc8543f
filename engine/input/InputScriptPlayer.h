#pragma once
// Plays an input script into the input model. Add it with priority kInputScriptPlayerPriority
// (before Input's kInputPriority): each frame it feeds the events that are due by then, and the
// input model applies them in the same frame. A recording (a script with frame lines) plays a
// frame line and its events each frame instead; the frame loop steps by NextFrameDt.
#include <functional>
#include <optional>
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
  // Plays by frames (the script has frame lines).
  bool ByFrames() const { return m_ByFrames; }
  // The time step of the next frame to play, none once the recording's frames are played (or
  // when the script does not play by frames).
  std::optional<float> NextFrameDt() const;
  long FramesPlayed() const { return m_FramesPlayed; }
  void SetClickHandler(ClickHandler handler) { m_Click = std::move(handler); }
  void SetCommandHandler(CommandHandler handler) { m_Command = std::move(handler); }

  void OnInput() override;
  // Feeds every event due at `elapsed` seconds since Play into `input`.
  void Feed(Input& input, double elapsed);
  // Feeds the next frame line's events (by frames).
  void FeedFrame(Input& input);

 private:
  void Apply(Input& input, const InputScriptEvent& e);
  std::vector<InputScriptEvent> m_Events;
  size_t m_Next = 0;
  bool m_Playing = false;
  bool m_ByFrames = false;
  long m_FramesPlayed = 0;
  bool m_StartPending = false;
  double m_StartTime = 0;
  ClickHandler m_Click;
  CommandHandler m_Command;
};

}  // namespace tw
