#include <gtest/gtest.h>

#include "engine/animation/SplinePath.h"
#include "engine/runtime/Engine.h"

using namespace tw;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(CatmullRomCurve, EndpointsAndMidpointByArcLength) {
  CatmullRomCurve c;
  // Uneven spacing on a straight line: halfway along is x = 5, not the middle point.
  c.SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {10, 0, 0}});
  ExpectNear(c.Evaluate(0), {0, 0, 0}, 1e-4f);
  ExpectNear(c.Evaluate(1), {10, 0, 0}, 1e-4f);
  ExpectNear(c.Evaluate(0.5f), {5, 0, 0}, 0.02f);
  ExpectNear(c.Evaluate(-1), {0, 0, 0}, 1e-4f);
  ExpectNear(c.Evaluate(2), {10, 0, 0}, 1e-4f);
  EXPECT_NEAR(c.Length(), 10, 0.01f);
  // Passes through every authored point and never bulges past the line's ends.
  for (float t = 0; t <= 1; t += 0.01f) {
    Vec3 p = c.Evaluate(t);
    EXPECT_GE(p.x, -1e-3f);
    EXPECT_LE(p.x, 10 + 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
  }
  // Even steps in t are even steps along the path.
  float d1 = Distance(c.Evaluate(0.1f), c.Evaluate(0.2f)), d2 = Distance(c.Evaluate(0.7f), c.Evaluate(0.8f));
  EXPECT_NEAR(d1, d2, 0.02f);
}

TEST(CatmullRomCurve, SymmetricCornerHasItsMidpointOnTheAxis) {
  CatmullRomCurve c;
  c.SetPoints({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}});
  Vec3 m = c.Evaluate(0.5f);
  EXPECT_NEAR(m.x, 4 - m.z, 0.02f) << "halfway sits on the corner's mirror line";
  ExpectNear(c.Tangent(0), {1, 0, 0}, 0.05f);
  ExpectNear(c.Tangent(1), {0, 0, 1}, 0.05f);
}

TEST(CatmullRomCurve, DegenerateInputs) {
  CatmullRomCurve c;
  ExpectNear(c.Evaluate(0.5f), {}, 0);
  c.SetPoints({{1, 2, 3}});
  ExpectNear(c.Evaluate(0.5f), {1, 2, 3}, 0);
  EXPECT_EQ(c.Length(), 0);
  c.SetPoints({{1, 0, 0}, {1, 0, 0}, {3, 0, 0}});  // repeated point
  ExpectNear(c.Evaluate(1), {3, 0, 0}, 1e-4f);
  EXPECT_FALSE(std::isnan(c.Evaluate(0.3f).x));
}

TEST(SplinePath, WorldSpaceFollowsTheTransformAndEditedPoints) {
  Engine engine;
  GameObject* go = engine.GetScene().CreateObject("Queue");
  go->GetTransform().SetPosition({10, 0, 5});
  go->GetTransform().SetEulerAngles({0, 90, 0});
  auto* path = go->AddComponent<SplinePath>();
  path->Points = {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}};
  // Local +z turned 90 degrees about y is world +x.
  ExpectNear(path->Evaluate(0), {10, 0, 5}, 1e-4f);
  ExpectNear(path->Evaluate(0.5f), {12, 0, 5}, 1e-3f);
  ExpectNear(path->Evaluate(1), {14, 0, 5}, 1e-3f);
  path->Points.push_back({0, 0, 8});
  ExpectNear(path->Evaluate(1), {18, 0, 5}, 1e-3f);
  EXPECT_NEAR(path->Length(), 8, 0.01f);
}

}  // namespace
