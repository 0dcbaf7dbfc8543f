// Coordinates, lights and small text helpers of the renderer.
#include <gtest/gtest.h>

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Scene.h"
#include "render/CoordinateSystem.h"
#include "render/SceneLighting.h"

using namespace tw;
using namespace tw::render;

namespace {
osg::Vec3 ToEye(const osg::Matrixd& view, Vec3 p) { return osg::Vec3d(p.x, p.y, p.z) * view; }
void ExpectNear(osg::Vec3 a, osg::Vec3 b) {
  EXPECT_NEAR(a.x(), b.x(), 1e-4);
  EXPECT_NEAR(a.y(), b.y(), 1e-4);
  EXPECT_NEAR(a.z(), b.z(), 1e-4);
}
}  // namespace

// The world matrix places points as the Transform does, and the view puts what the camera sees
// in front (OpenGL's -z) with the game's right on the screen's right.
TEST(CoordinateSystem, WorldAndViewAgreeWithTheGame) {
  Scene scene;
  GameObject* o = scene.CreateObject("o");
  o->GetTransform().SetPosition({1, 2, 3});
  o->GetTransform().SetEulerAngles({20, 35, -10});
  o->GetTransform().SetLocalScale({2, 1, 0.5f});
  const Transform& t = o->GetTransform();
  osg::Matrixf m = WorldMatrix(t.Position(), t.Rotation(), t.LossyScale());
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0.3f, -2, 5}}) {
    Vec3 w = t.TransformPoint(p);
    ExpectNear(osg::Vec3(p.x, p.y, p.z) * m, osg::Vec3(w.x, w.y, w.z));
  }

  Quat look = Quat::Euler(0, 90, 0);  // facing +x
  osg::Matrixd view = ViewMatrix({0, 1, 0}, look);
  ExpectNear(ToEye(view, {5, 1, 0}), {0, 0, -5});   // ahead
  ExpectNear(ToEye(view, {0, 1, -2}), {2, 0, 0});   // the camera's right (-z when facing +x)
  ExpectNear(ToEye(view, {0, 3, 0}), {0, 2, 0});    // up stays up
}

TEST(SceneLighting, SunAndNearestLightsAreChosen) {
  Scene scene;
  auto light = [&](const char* name, LightType type, Vec3 pos) {
    GameObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition(pos);
    auto* l = o->AddComponent<Light>();
    l->Type = type;
    return l;
  };
  Light* lamp = light("directional", LightType::DIRECTIONAL, {});
  Light* sun = light("sun", LightType::DIRECTIONAL, {});
  sun->IsSun = true;
  sun->UseColorTemperature = true;
  sun->ColorTemperature = 2000;  // a low sun is orange
  sun->Intensity = 2;
  sun->GetTransform().SetEulerAngles({90, 0, 0});  // straight down
  Light* far = light("far", LightType::POINT, {50, 0, 0});
  Light* nearSpot = light("spot", LightType::SPOT, {1, 0, 0});
  nearSpot->SpotAngle = 60;
  Light* off = light("off", LightType::POINT, {0.5f, 0, 0});
  off->SetEnabled(false);
  Light* mid = light("mid", LightType::POINT, {5, 0, 0});
  (void)lamp;

  FrameLighting l = GatherLighting(scene.FindObjectsOfType<Light>(), {0, 0, 0}, 2);
  EXPECT_NEAR(l.SunDirection.y, -1, 1e-4f);
  EXPECT_NEAR(l.SunColor.x, 2.0f, 1e-4f);
  EXPECT_LT(l.SunColor.z, l.SunColor.y);
  EXPECT_LT(l.SunColor.y, l.SunColor.x);
  ASSERT_EQ(l.Lights.size(), 2u);
  EXPECT_TRUE(l.Lights[0].Spot);
  EXPECT_NEAR(l.Lights[0].CosHalfAngle, std::cos(30 * kDeg2Rad), 1e-4f);
  EXPECT_EQ(l.Lights[1].Position, mid->GetTransform().Position());
  (void)far;

  // Without an IsSun light the first directional one lights the scene; with none, no sun.
  sun->SetEnabled(false);
  EXPECT_GT(GatherLighting(scene.FindObjectsOfType<Light>(), {}, 8).SunColor.x, 0);
  EXPECT_EQ(GatherLighting({}, {}, 8).SunColor, Vec3{});
}

TEST(SceneLighting, SkyBlendsTowardsEvening) {
  RenderSettings s;
  s.SkyBlend = 0;
  EXPECT_EQ(BlendedSky(s).Top, s.SkyTop);
  s.SkyBlend = 1;
  SkyColors evening = BlendedSky(s);
  s.SkyBlend = 7;  // out of range clamps
  EXPECT_EQ(BlendedSky(s).Top, evening.Top);
  EXPECT_GT(evening.Horizon.r, evening.Horizon.b);
}
