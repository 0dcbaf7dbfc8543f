/*
 * Advances the real and the game clock from one clamped frame delta, and resets both.
 */
#include "engine/runtime/Time.h"

#include <algorithm>

namespace tw {

void Time::BeginFrame(float realDelta) {
  // With the default cap, a 2 s hitch counts as 1/3 s.
  float d = std::clamp(realDelta, 0.0f, s_MaxDelta);
  s_UnscaledDeltaTime = d;
  s_DeltaTime = d * TimeScale();
  s_RealTime += d;
  s_GameTime += s_DeltaTime;
  ++s_FrameCount;
}

void Time::Reset() {
  s_TimeScale = 1.0f;
  s_Paused = false;
  s_DeltaTime = s_UnscaledDeltaTime = 0.0f;
  s_GameTime = s_RealTime = 0.0;
  s_FixedDeltaTime = 1.0f / 50.0f;
  s_MaxDelta = 1.0f / 3.0f;
  s_FrameCount = 0;
}

}  // namespace tw
