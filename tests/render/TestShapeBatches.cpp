// Instanced batches: what each instance hands the shader, mirrored shapes, far-to-near order of
// blended ones, bounds, and the lights each lit batch is built for. Runs without a GL context.
#include <gtest/gtest.h>
#include <osg/Uniform>

#include <cmath>

#include "render/CoordinateSystem.h"
#include "render/ShapeBatches.h"

using namespace tw;
using namespace tw::render;

namespace {

InstanceData At(Vec3 p, Quat q = {}, Vec3 s = {1, 1, 1}, Color c = Color::White()) {
  return {WorldMatrix(p, q, s), ToOsg(c), osg::Vec4(0, 0, 0, 1)};
}

Vec3 TurnNormal(const InstanceGpu& g, Vec3 n) {
  Vec3 r{};
  for (int i = 0; i < 3; ++i) r[i] = g.Normal[i][0] * n.x + g.Normal[i][1] * n.y + g.Normal[i][2] * n.z;
  return r.Normalized();
}

Vec3 Place(const InstanceGpu& g, Vec3 p) {
  Vec3 r{};
  for (int i = 0; i < 3; ++i) r[i] = g.World[i][0] * p.x + g.World[i][1] * p.y + g.World[i][2] * p.z + g.World[i][3];
  return r;
}

// The lights a batch is drawn with: their kinds in order (1 point, 2 spot), as its uniforms say.
std::vector<int> LightsOf(const InstancedMesh* m) {
  int n = -1;
  m->getStateSet()->getUniform("tw_LightCount")->get(n);
  std::vector<int> kinds;
  const osg::Uniform* colours = m->getStateSet()->getUniform("tw_LightColor");
  for (int i = 0; i < n; ++i) {
    osg::Vec4 c;
    colours->getElement(unsigned(i), c);
    kinds.push_back(int(c.w()));
  }
  return kinds;
}

struct Batches : ::testing::Test {
  osg::ref_ptr<osg::Group> opaque = new osg::Group, transparent = new osg::Group;
  ShapeBatches batches{{opaque}, transparent, true};
  const InstancedMesh* Only(osg::Group* g) {
    EXPECT_EQ(g->getNumChildren(), 1u);
    return dynamic_cast<const InstancedMesh*>(g->getChild(0));
  }
};

}  // namespace

// Positions as the Transform places them; normals stay at right angles to the surface under a
// stretch (a 45-degree slope stretched twice as wide leans towards up).
TEST(ShapeInstance, WorldRowsPlaceAndNormalRowsKeepNormalsSquare) {
  Quat q = Quat::Euler(0, 30, 0);
  InstanceGpu g;
  ToGpu(At({1, 2, 3}, q, {2, 1, 1}), g);
  Vec3 p = Place(g, {0.5f, 0, 0});
  Vec3 expect = Vec3{1, 2, 3} + q * Vec3{1, 0, 0};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], expect[i], 1e-5f);

  Vec3 n = TurnNormal(g, Vec3{1, 1, 0}.Normalized());
  Vec3 want = (q * Vec3{0.5f, 1, 0}).Normalized();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(n[i], want[i], 1e-5f);
  // A mirror keeps normals pointing out of the shape.
  ToGpu(At({}, {}, {-1, 1, 1}), g);
  EXPECT_NEAR(TurnNormal(g, {1, 0, 0}).x, -1, 1e-6f);
}

TEST_F(Batches, MirroredShapesWindTheOtherWayInABatchOfTheirOwn) {
  BatchKey box{ShapeKind::BOX, 0, false};
  batches.Add(box, At({0, 0, 0}));
  ShapeBatches::Id flipped = batches.Add(box, At({1, 0, 0}, {}, {-1, 1, 1}));
  batches.Flush({});
  EXPECT_EQ(batches.BatchCount(), 2u);
  EXPECT_EQ(batches.InstanceCount(), 2u);
  batches.Update(flipped, At({1, 0, 0}));
  batches.Flush({});
  EXPECT_EQ(batches.BatchCount(), 1u);
  EXPECT_EQ(batches.KeyOf(flipped), box);
  batches.Remove(flipped);
  batches.Flush({});
  EXPECT_EQ(batches.InstanceCount(), 1u);
}

// Blended shapes are drawn far to near for the eye; ids keep reaching their own instance after
// the reorder.
TEST_F(Batches, BlendedShapesGoFarToNearAndKeepTheirIds) {
  BatchKey glass{ShapeKind::BOX, 0, true};
  ShapeBatches::Id a = batches.Add(glass, At({0, 0, 1}, {}, {1, 1, 1}, {1, 0, 0, 0.5f}));
  ShapeBatches::Id b = batches.Add(glass, At({0, 0, 2}, {}, {1, 1, 1}, {0, 1, 0, 0.5f}));
  batches.Add(glass, At({0, 0, 3}, {}, {1, 1, 1}, {0, 0, 1, 0.5f}));
  auto zs = [&] {
    const InstancedMesh* m = Only(transparent.get());
    std::vector<float> out;
    for (size_t i = 0; i < m->Size(); ++i) out.push_back(m->At(i).World[2][3]);
    return out;
  };
  batches.Flush({0, 0, 0});
  EXPECT_EQ(zs(), (std::vector<float>{3, 2, 1}));
  batches.Flush({0, 0, 10});
  EXPECT_EQ(zs(), (std::vector<float>{1, 2, 3}));
  batches.Update(a, At({0, 0, 1}, {}, {1, 1, 1}, {1, 1, 1, 0.25f}));
  batches.Remove(b);
  batches.Flush({0, 0, 10});
  const InstancedMesh* m = Only(transparent.get());
  ASSERT_EQ(m->Size(), 2u);
  EXPECT_EQ(m->At(0).World[2][3], 1);
  EXPECT_EQ(m->At(0).Color[3], 0.25f);
}

// The bound covers every instance as they come and move, and lets go of ones long gone.
TEST_F(Batches, TheBoundFollowsItsInstances) {
  BatchKey box{ShapeKind::BOX, 0, false};
  ShapeBatches::Id far = batches.Add(box, At({100, 0, 0}));
  ShapeBatches::Id near = batches.Add(box, At({0, 0, 0}));
  batches.Flush({});
  const InstancedMesh* m = Only(opaque.get());
  EXPECT_GE(m->getBoundingBox().xMax(), 100.5f - 1e-4f);
  batches.Update(near, At({0, 0, -50}, Quat::Euler(0, 45, 0)));
  batches.Flush({});
  EXPECT_LE(m->getBoundingBox().zMin(), -50.7f);
  batches.Remove(far);
  for (int i = 0; i < 40; ++i) batches.Update(near, At({0, 0, -50}, Quat::Euler(0, 45, 0)));
  batches.Flush({});
  EXPECT_LT(m->getBoundingBox().xMax(), 1.0f);
}

TEST(SceneLighting, LightsReachingABoxComePointsFirst) {
  FrameLighting frame;
  auto light = [&](Vec3 p, float range, bool spot) {
    PointLightData d;
    d.Position = p;
    d.Range = range;
    d.Spot = spot;
    frame.Lights.push_back(d);
  };
  light({0, 3, 0}, 5, true);     // 0: a spot over the box
  light({10, 0, 0}, 9.6f, false);  // 1: reaches the box's far corner only just
  light({10, 0, 0}, 9.4f, false);  // 2: stops short of it
  light({0, 0, 0}, 1, false);    // 3: inside it
  struct Case {
    Vec3 Low, High;
    std::vector<int> Want;
    int Points;
  } cases[] = {
      {{-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, {1, 3, 0}, 2},
      {{-20, -1, -20}, {-19, 1, -19}, {}, 0},
      {{9, 0, 0}, {11, 1, 1}, {1, 2}, 2},
  };
  for (const Case& c : cases) {
    int out[kMaxBatchLights];
    int points = -1;
    int n = LightsReaching(frame, c.Low, c.High, out, points);
    EXPECT_EQ(std::vector<int>(out, out + n), c.Want);
    EXPECT_EQ(points, c.Points);
  }
}

// A lit batch is drawn with the lights that reach it: none far from every lamp, the lamp it
// stands under, spots after points.
TEST_F(Batches, EachBatchIsLitByTheLightsThatReachIt) {
  batches.Add({ShapeKind::BOX, 0, false}, At({0, 0, 0}));
  batches.Add({ShapeKind::SPHERE, 0, false}, At({50, 0, 0}));
  batches.Flush({});
  FrameLighting frame;
  PointLightData lamp;
  lamp.Position = {0, 2.5f, 0};
  lamp.Range = 4;
  frame.Lights.push_back(lamp);
  batches.Light(frame);
  // The batch whose bound lies near the origin (the box) or far out (the sphere).
  auto lights = [&](bool nearOrigin) {
    for (unsigned i = 0; i < opaque->getNumChildren(); ++i) {
      auto* m = dynamic_cast<const InstancedMesh*>(opaque->getChild(i));
      if (m && nearOrigin == (m->getBoundingBox().xMax() < 10)) return LightsOf(m);
    }
    return std::vector<int>{-1};
  };
  EXPECT_EQ(lights(true), (std::vector<int>{1}));
  EXPECT_EQ(lights(false), (std::vector<int>{}));
  PointLightData spot = lamp;
  spot.Spot = true;
  frame.Lights.insert(frame.Lights.begin(), spot);
  batches.Light(frame);
  EXPECT_EQ(lights(true), (std::vector<int>{1, 2}));
}
