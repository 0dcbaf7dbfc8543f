#pragma once
// Game time (scaled by the global time scale, frozen at 0) and real time (unscaled), with the
// deltas of the current frame. The frame function advances it; nothing else writes it.
//
// The time scale is the base scale (1 unless something sets it: a fast-forward, a console's
// time.scale) while no pause reason is held, and 0 while one is. To pause the game, hold a reason
// (Pause.h); setting the scale to 0 would leave it at 0 after the pause.
namespace tw {

class Time {
 public:
  static float TimeScale() { return s_Paused ? 0.0f : s_TimeScale; }
  // The scale the game runs at when nothing pauses it; pausing leaves it alone.
  static float BaseTimeScale() { return s_TimeScale; }
  static void SetTimeScale(float scale) { s_TimeScale = scale > 0 ? scale : 0; }  // NaN too gives 0
  // Set by Pause from its reasons.
  static bool Paused() { return s_Paused; }
  static void SetPaused(bool paused) { s_Paused = paused; }

  static float DeltaTime() { return s_DeltaTime; }                  // scaled frame delta
  static float UnscaledDeltaTime() { return s_UnscaledDeltaTime; }  // real frame delta
  static double GameTime() { return s_GameTime; }                   // sum of scaled deltas
  static double RealTime() { return s_RealTime; }                   // sum of real deltas
  static float FixedDeltaTime() { return s_FixedDeltaTime; }
  static void SetFixedDeltaTime(float dt) { s_FixedDeltaTime = dt; }
  static float MaximumDeltaTime() { return s_MaxDelta; }
  static void SetMaximumDeltaTime(float dt) { s_MaxDelta = dt; }
  static long FrameCount() { return s_FrameCount; }

  // Starts a frame of `realDelta` seconds (capped at the maximum delta).
  static void BeginFrame(float realDelta);
  // Back to a fresh clock (tests, scene restarts of the whole game).
  static void Reset();

 private:
  static inline float s_TimeScale = 1.0f;
  static inline bool s_Paused = false;
  static inline float s_DeltaTime = 0.0f;
  static inline float s_UnscaledDeltaTime = 0.0f;
  static inline double s_GameTime = 0.0;
  static inline double s_RealTime = 0.0;
  static inline float s_FixedDeltaTime = 1.0f / 50.0f;
  static inline float s_MaxDelta = 1.0f / 3.0f;
  static inline long s_FrameCount = 0;
};

}  // namespace tw
