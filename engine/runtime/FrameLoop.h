#pragma once
// The one frame loop of every run, headless or in a window: step the engine, count frames and
// stepped time, stop at a frame count or a stepped time, when the window is closed or when the
// game asked to quit (Engine::RequestQuit).
#include <functional>
#include <optional>

namespace tw {

class Engine;

struct FrameLoopOptions {
  std::optional<double> Seconds;  // stop once this much time has been stepped
  std::optional<long> Frames;     // stop after this many frames
  // Step every frame by this; without it each frame steps by the real time since the last.
  std::optional<float> FixedDt;
  int FrameRateLimit = 0;  // frames per second at most (sleeps); 0 leaves it to vsync or runs flat out
  // A recording being replayed: each frame steps by what this gives (before FixedDt and real
  // time), and the loop stops once it gives none (every recorded frame is played).
  std::function<std::optional<float>()> RecordedDt;
};

struct FrameLoopResult {
  long Frames = 0;
  double Stepped = 0;
  bool Closed = false;  // the pump said to stop (the window was closed) or the game quit
  bool RecordingPlayed = false;  // stopped because a replayed recording had no frame left
};

// Runs frames until a limit of the options is reached or `pump` returns false. `pump` runs
// before each frame (a window takes its events there). Without limits, only the pump stops it.
FrameLoopResult RunFrames(Engine& engine, const FrameLoopOptions& options, const std::function<bool()>& pump = {});

}  // namespace tw
