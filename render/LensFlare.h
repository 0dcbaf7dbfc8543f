#pragma once
// The sun's lens flare: a glow on the sun and a few additive discs along the line from the sun's
// spot on screen through the screen's centre, as light scatters in a camera. Its strength is
// RenderSettings::LensFlareIntensity (the day cycle shows it in the morning and fades it out),
// and it fades near the screen's edges and while anything solid stands between the eye and the
// sun (light passes through glass). Drawn over the 3D image, under the UI.
#include <vector>

#include "engine/runtime/Math.h"

struct ImDrawList;

namespace tw {
class Scene;
}

namespace tw::render {

struct FlareSprite {
  Vec2 Centre;  // window pixels, y down
  float Radius = 0;
  Color Tint;  // alpha is the opacity before adding
  float Softness = 1;  // 1 fades from the middle to the rim, 0 is an even disc
};

// Where the flare's sprites fall for an eye at `eyeRotation` with a vertical field of view of
// `fovDegrees`, looking at a sun in direction `towardSun`, on a viewport in pixels. `strength`
// 0..1 scales every opacity. Empty when the sun is behind the eye, far off screen, or the
// strength is 0.
std::vector<FlareSprite> LensFlareSprites(Quat eyeRotation, float fovDegrees, Vec3 towardSun, Vec2 viewport,
                                          float strength);

class LensFlare {
 public:
  // Adds the flare of the scene's main camera and sun to the draw list; `realDelta` moves the
  // fade of an obstructed sun.
  void Draw(Scene& scene, ImDrawList* list, Vec2 viewport, float realDelta);
  float Visibility() const { return m_Visibility; }

 private:
  float m_Visibility = 0;  // 0 obstructed .. 1 in clear view, eased over a few frames
};

}  // namespace tw::render
