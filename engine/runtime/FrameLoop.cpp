/*
 * Steps the engine until a limit, the pump, a finished recording or a quit request ends the run,
 * and reports which of the last three did.
 */
#include "engine/runtime/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/runtime/Engine.h"

namespace tw {

FrameLoopResult RunFrames(Engine& engine, const FrameLoopOptions& options, const std::function<bool()>& pump) {
  using Clock = std::chrono::steady_clock;
  FrameLoopResult r;
  auto done = [&] {
    if (options.Frames && r.Frames >= *options.Frames) return true;
    // The tolerance absorbs tiny rounding errors in the summed deltas, which could otherwise cost
    // an extra frame.
    if (options.Seconds && r.Stepped >= *options.Seconds - 1e-9) return true;
    return false;
  };
  Clock::time_point last = Clock::now();
  engine.RealTimeFrames = !options.FixedDt;
  while (!done()) {
    if (pump && !pump()) {
      r.Closed = true;
      break;
    }
    Clock::time_point now = Clock::now();
    std::optional<float> recorded;
    if (options.RecordedDt && !(recorded = options.RecordedDt())) {
      r.RecordingPlayed = true;
      break;
    }
    // The engine caps a long real-time step itself (Time's maximum delta).
    float dt = recorded           ? *recorded
               : options.FixedDt ? *options.FixedDt
                                 : std::chrono::duration<float>(now - last).count();
    // Read before the step, so the next real delta includes this frame's work and sleep.
    last = now;
    engine.Step(dt);
    r.Stepped += dt;
    ++r.Frames;
    if (engine.QuitRequested()) {
      r.Closed = true;
      break;
    }
    if (options.FrameRateLimit > 0) {
      auto frame = std::chrono::duration<double>(1.0 / options.FrameRateLimit);
      // At a limit of 50, a frame that took 5 ms sleeps the remaining 15 ms.
      auto spent = Clock::now() - now;
      if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
  }
  return r;
}

}  // namespace tw
