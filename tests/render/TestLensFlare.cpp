// Where the sun's flare falls on screen, and how UI rotation turns what is drawn.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "render/LensFlare.h"
#include "render/UIDrawer.h"

using namespace tw;
using namespace tw::render;

namespace {

const Vec2 kViewport{1280, 720};

// The sun up and to the left of the view: the glow sits on it, the other discs run through the
// centre and out the other side, and every disc lies on that one line.
TEST(LensFlare, SpritesRunFromTheSunThroughTheCentre) {
  Vec3 towardSun = Vec3{-0.3f, 0.25f, 1}.Normalized();
  auto sprites = LensFlareSprites(Quat{}, 60, towardSun, kViewport, 1);
  ASSERT_GE(sprites.size(), 4u);
  Vec2 sun = sprites.front().Centre, centre{640, 360};
  EXPECT_LT(sun.x, centre.x);
  EXPECT_LT(sun.y, centre.y);  // y down: above the centre
  Vec2 last = sprites.back().Centre;
  EXPECT_GT(last.x, centre.x);
  EXPECT_GT(last.y, centre.y);
  for (const FlareSprite& s : sprites) {
    Vec2 a = s.Centre - sun, b = centre - sun;
    EXPECT_NEAR(a.x * b.y - a.y * b.x, 0, 1e-2f * b.Length() * b.Length());
    EXPECT_GT(s.Tint.a, 0);
  }
}

struct StrengthCase {
  const char* Name;
  Vec3 TowardSun;
  float Strength;
  bool Drawn;
};

TEST(LensFlare, NothingBehindTheEyeFarOffScreenOrAtNoStrength) {
  Vec3 ahead = Vec3{0.1f, 0.1f, 1}.Normalized();
  for (StrengthCase c : {StrengthCase{"ahead", ahead, 1, true}, StrengthCase{"behind", {0, 0.2f, -1}, 1, false},
                         StrengthCase{"far to the side", Vec3{1, 0.1f, 0.2f}.Normalized(), 1, false},
                         StrengthCase{"faded out", ahead, 0, false}}) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(!LensFlareSprites(Quat{}, 60, c.TowardSun, kViewport, c.Strength).empty(), c.Drawn);
  }
  // Half the strength, half the opacity.
  auto full = LensFlareSprites(Quat{}, 60, ahead, kViewport, 1);
  auto half = LensFlareSprites(Quat{}, 60, ahead, kViewport, 0.5f);
  ASSERT_EQ(full.size(), half.size());
  EXPECT_NEAR(half[0].Tint.a, full[0].Tint.a * 0.5f, 1e-5f);
  // Turning the eye moves the sun across the screen: looking right of it puts it on the left.
  auto turned = LensFlareSprites(Quat::Euler(0, 10, 0), 60, ahead, kViewport, 1);
  ASSERT_FALSE(turned.empty());
  EXPECT_LT(turned[0].Centre.x, full[0].Centre.x);
}

// A UI element's Rotation turns counter-clockwise as seen on a screen whose y points down: a
// point right of the pivot goes above it at 90 degrees.
TEST(UIRotation, TurnsCounterClockwiseOnScreen) {
  ImDrawListSharedData shared;
  ImDrawList list(&shared);
  list.AddDrawCmd();
  list.AddLine({100, 100}, {110, 100}, IM_COL32_WHITE);
  int start = 0;
  TurnVertices(&list, start, {100, 100}, 90);
  float maxRight = -1e9f, minY = 1e9f;
  for (const ImDrawVert& v : list.VtxBuffer) {
    maxRight = std::max(maxRight, v.pos.x);
    minY = std::min(minY, v.pos.y);
  }
  EXPECT_LT(maxRight, 101.5f);  // nothing is right of the pivot any more
  EXPECT_NEAR(minY, 90.0f, 1.0f);  // the far end is now 10 pixels above it
}

}  // namespace
