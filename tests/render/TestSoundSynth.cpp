/*
 * Checks generated sound effects as plain vectors of float samples: their level and length, how a
 * pitch change scales that length, and how loosely written names resolve to effect names.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/SoundSynth.h"

using namespace tw::render;

// Every effect is audible, within range, starts and ends at silence, and is short.
TEST(SoundSynth, EveryEffectIsACleanShortSound) {
  for (const std::string& name : SynthEffectNames()) {
    SCOPED_TRACE(name);
    std::vector<float> s = SynthesiseEffect(name);
    ASSERT_FALSE(s.empty());
    EXPECT_LT(s.size(), size_t(kSynthRate));  // under a second
    float peak = 0;
    for (float v : s) {
      // std::max(peak, NaN) keeps peak, so without this check a NaN sample would slip past the
      // peak limits.
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 0.9f + 1e-4f);
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    EXPECT_EQ(SynthesiseEffect(name), s);  // the same every time
  }
  EXPECT_TRUE(SynthesiseEffect("NoSuchSound").empty());
}

TEST(SoundSynth, RepitchChangesLengthAndClampsWildPitches) {
  std::vector<float> s = SynthesiseEffect("Coin");
  // Doubling the pitch halves the sample count; the tolerance of one covers odd lengths, where
  // 1001 samples would be compared with 500.5.
  EXPECT_NEAR(double(Repitch(s, 2.0f).size()), s.size() / 2.0, 1.0);
  EXPECT_NEAR(double(Repitch(s, 0.5f).size()), s.size() * 2.0, 1.0);
  EXPECT_EQ(Repitch(s, 100.0f).size(), Repitch(s, 4.0f).size());
  // Pitch zero counts as 0.25, which bounds the output at about four times the input.
  EXPECT_EQ(Repitch(s, 0.0f).size(), Repitch(s, 0.25f).size());
  EXPECT_TRUE(Repitch({}, 1.5f).empty());
}

TEST(SoundSynth, RequestedNamesFindTheirEffect) {
  // Case, spaces and underscores don't matter, and an empty Effect means nothing matched.
  struct Case {
    const char* Requested;
    const char* Effect;
  } cases[] = {{"Scan", "ScanningProduct"},      {"scanning product", "ScanningProduct"}, {"coin", "Coin"},
               {"Cash_Register_Open", "CashRegisterOpen"}, {"Warning", "CheckoutWarning"},     {"Bark", ""},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(ResolveEffectName(c.Requested), c.Effect) << c.Requested;
}
