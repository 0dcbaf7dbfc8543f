// Curves and gradients as content writes them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/runtime/Curve.h"

using namespace tw;
using nlohmann::json;

namespace {

// Checks that curves and gradients read from JSON give the right value at, between and beyond
// their keys. Each test parses or builds one and samples it with Evaluate, with expected values
// worked out by hand. Input that breaks the format must be refused with a reason and must leave
// the target as it was. What is written out must read back as the same curve or blend.
TEST(AnimationCurve, StraightPointsEvaluateAtKeysBetweenAndOutside) {
  AnimationCurve c;
  ASSERT_TRUE(AnimationCurve::FromJson(json::parse("[[1, 10], [0, 0], [2, 0]]"), c));  // any order
  struct Case {
    float T, V;
  };
  // Between keys the value follows the line, so a quarter of the way to 10 is 2.5. Before the
  // first key and after the last the end value holds.
  for (Case k : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 2.5f}, Case{1, 10}, Case{1.5f, 5}, Case{2, 0}, Case{9, 0}})
    EXPECT_NEAR(c.Evaluate(k.T), k.V, 1e-4f) << k.T;
  // A curve without keys gives 0.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  // With two arguments the curve runs over times 0 to 1: 20 + 0.75 * 80 = 80. With four they are
  // start time and value, then end time and value.
  EXPECT_NEAR(AnimationCurve::Linear(20, 100).Evaluate(0.75f), 80, 1e-4f);
  EXPECT_NEAR(AnimationCurve::Linear(2, 0, 4, 1).Evaluate(3), 0.5f, 1e-5f);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  // Flat tangents at both ends: the smooth step 3s^2 - 2s^3.
  AnimationCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-5f);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
  // A steep start overshoots the end value before settling on it.
  AnimationCurve steep;
  ASSERT_TRUE(AnimationCurve::FromJson(json::parse(R"([{"t":0,"v":0,"out":4},{"t":1,"v":1,"in":0}])"), steep));
  // At 0.7 the end value contributes 0.784 and the start tangent 4 * 0.063 = 0.252, together about
  // 1.036.
  EXPECT_GT(steep.Evaluate(0.7f), 1.0f);
  EXPECT_NEAR(steep.Evaluate(1), 1, 1e-6f);
  // An infinite tangent is a step.
  AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, 0, 0}});
  // The left key's value holds right up to the next key's time.
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1), 5.0f);
}

TEST(AnimationCurve, JsonRoundTripsAndRejectsWhatIsNotACurve) {
  AnimationCurve c;
  ASSERT_TRUE(AnimationCurve::FromJson(json::parse(R"([{"t":0,"v":1},{"t":2,"v":3,"in":0.5}])"), c));
  // The line from (0, 1) to (2, 3) has slope 1.
  EXPECT_FLOAT_EQ(c.Keys()[0].OutTangent, 1.0f);  // missing tangents follow the straight line
  EXPECT_FLOAT_EQ(c.Keys()[1].InTangent, 0.5f);
  AnimationCurve back = json(c).get<AnimationCurve>();
  EXPECT_EQ(back, c);

  // In turn: an object in place of the list, a pair without a value, a value that is no number, a
  // missing value, an unknown field, and a key that is a bare number.
  for (const char* bad : {R"({"t":0})", R"([[0]])", R"([[0, "x"]])", R"([{"t":0}])", R"([{"t":0,"v":1,"slope":2}])",
                          R"([3])"}) {
    std::string why;
    AnimationCurve untouched = AnimationCurve::Linear(0, 1);
    EXPECT_FALSE(AnimationCurve::FromJson(json::parse(bad), untouched, &why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
    EXPECT_EQ(untouched, AnimationCurve::Linear(0, 1)) << bad;
    // The conversion through json reports the same faults by throwing, where FromJson returns
    // false.
    EXPECT_THROW(json::parse(bad).get<AnimationCurve>(), std::invalid_argument) << bad;
  }
}

void ExpectColor(Color c, Color want) {
  EXPECT_NEAR(c.r, want.r, 1e-3f);
  EXPECT_NEAR(c.g, want.g, 1e-3f);
  EXPECT_NEAR(c.b, want.b, 1e-3f);
  EXPECT_NEAR(c.a, want.a, 1e-3f);
}

TEST(Gradient, BlendsColourAndAlphaKeys) {
  Gradient g;
  // A key may be a pair or an object, and a colour a hex string or a list of channels.
  ASSERT_TRUE(Gradient::FromJson(json::parse(R"({"colorKeys": [[0, "#FF0000"], {"t": 1, "color": [0, 0, 1]}],
                                                 "alphaKeys": [[0, 1], [1, 0.5]]})"),
                                 g));
  ExpectColor(g.Evaluate(0), {1, 0, 0, 1});
  // Colour and alpha have their own keys: halfway, red and blue are 0.5 each and alpha is between
  // 1 and 0.5, at 0.75.
  ExpectColor(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.75f});
  ExpectColor(g.Evaluate(1), {0, 0, 1, 0.5f});
  ExpectColor(g.Evaluate(7), {0, 0, 1, 0.5f});  // clamped

  Gradient back;
  ASSERT_TRUE(Gradient::FromJson(g.ToJson(), back));
  ExpectColor(back.Evaluate(0.25f), g.Evaluate(0.25f));
  // No keys at all means opaque white.
  ExpectColor(Gradient().Evaluate(0.3f), Color::White());
}

TEST(Gradient, FixedModeTakesTheNextKeyAndInnerKeysHold) {
  // Without alpha keys the gradient is opaque.
  Gradient g({{Color(1, 0, 0), 0.25f}, {Color(0, 1, 0), 0.75f}}, {}, GradientMode::FIXED);
  ExpectColor(g.Evaluate(0), {1, 0, 0, 1});  // before the first key it holds
  ExpectColor(g.Evaluate(0.25f), {1, 0, 0, 1});
  // Between the keys at 0.25 and 0.75 fixed mode already shows the later one, while a time exactly
  // on a key shows that key.
  ExpectColor(g.Evaluate(0.5f), {0, 1, 0, 1});
  ExpectColor(g.Evaluate(1), {0, 1, 0, 1});
  g.Mode = GradientMode::BLEND;
  ExpectColor(g.Evaluate(0.5f), {0.5f, 0.5f, 0, 1});
  ExpectColor(g.Evaluate(0.1f), {1, 0, 0, 1});

  std::string why;
  EXPECT_FALSE(Gradient::FromJson(json::parse(R"({"mode": "smooth", "colorKeys": []})"), g, &why));
  EXPECT_FALSE(Gradient::FromJson(json::parse(R"({"colorKeys": [[0, "red"]]})"), g, &why));
  EXPECT_FALSE(Gradient::FromJson(json::parse(R"({"colourKeys": []})"), g, &why));
  // The reason names the misspelled field, so a content author can find it.
  EXPECT_NE(why.find("colourKeys"), std::string::npos);
}

}  // namespace
