#include <gtest/gtest.h>

#include <cmath>

#include "game/core/Extensions.h"

using tillwick::Extensions;

TEST(MoneyText, FormatsSignTwoDecimalsAndSmallerCents) {
  struct Case {
    float Money, FontSize;
    const char* Expected;
  };
  const Case cases[] = {
      {1234.5f, 25, "$1234.<size=20>50"},
      {-3.456f, 25, "-$3.<size=20>46"},
      {0.0f, 25, "$0.<size=20>00"},
      // Rounds to zero, but the unrounded amount was negative.
      {-0.001f, 25, "-$0.<size=20>00"},
      {-0.0f, 25, "$0.<size=20>00"},  // negative zero is not below zero
      // The float is slightly below 2.675, so half-to-even never comes into it.
      {2.675f, 25, "$2.<size=20>67"},
      {0.125f, 25, "$0.<size=20>12"},  // an exact tie goes to the even cent
      {5.0f, 36, "$5.<size=28.8>00"},
      {1000000.0f, 30, "$1000000.<size=24>00"},  // no grouping
  };
  for (const Case& c : cases) EXPECT_EQ(Extensions::ToMoneyText(c.Money, c.FontSize), c.Expected) << c.Money;
}

TEST(MoneyText, ParsesBackPricesAndMoneyTexts) {
  struct Case {
    const char* Text;
    float Expected;
  };
  const Case cases[] = {
      {"$12.50", 12.5f},
      {"1,5", 1.5f},            // a comma is a decimal point
      {"1,234.50", 0.0f},       // so grouped numbers do not parse
      {"abc", 0.0f},
      {"", 0.0f},
      {"  7  ", 7.0f},
      {"(4.25)", -4.25f},       // parentheses mean negative
      {"3-", -3.0f},            // trailing sign
      {"1e2", 100.0f},
      {"12<size=20", 0.0f},     // "<" without ">" stays and spoils the number
      {"$", 0.0f},
      {"-$ 5", -5.0f},          // white space may follow the currency symbol
      {"- 5", 0.0f},            // but not a bare sign
      {"1e-400", 0.0f},         // below double range: zero, not infinity
      {"1e39", 0.0f},           // beyond float range: no amount at all
      {"-1e400", 0.0f},
      {"3.4028234e38", 3.4028234e38f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Extensions::TryParseToFloat(c.Text), c.Expected) << c.Text;
}

// The checked read tells "0" from a text that is no number; the old read gives 0 for both.
TEST(MoneyText, CheckedParseReportsFailure) {
  struct Case {
    const char* Text;
    bool Parses;
    float Value;
  };
  const Case cases[] = {
      {"0", true, 0}, {"$0.<size=20>00", true, 0}, {"2,5", true, 2.5f}, {"$12.<size=20>50", true, 12.5f},
      {"", false, 0}, {"abc", false, 0},         {"$", false, 0},      {"1e39", false, 0},
      {".", false, 0}, {"2.5x", false, 0},
  };
  for (const Case& c : cases) {
    float value = -1;
    EXPECT_EQ(Extensions::TryParseMoney(c.Text, value), c.Parses) << c.Text;
    EXPECT_FLOAT_EQ(value, c.Value) << c.Text;
    EXPECT_FLOAT_EQ(Extensions::TryParseToFloat(c.Text), c.Value) << c.Text;
  }
}

TEST(MoneyText, RoundTripsThroughItsOwnFormat) {
  for (float v : {12.5f, -3.456f, 0.0f, 2.675f, 999.99f, -1234.5f}) {
    std::string text = Extensions::ToMoneyText(v, 25);
    EXPECT_FLOAT_EQ(Extensions::TryParseToFloat(text), float(std::nearbyint(double(v) * 100) / 100)) << text;
  }
}

TEST(MoneyText, GeneralNumberFormat) {
  EXPECT_EQ(Extensions::FormatGeneral(20.0f), "20");
  EXPECT_EQ(Extensions::FormatGeneral(17.5f), "17.5");
  EXPECT_EQ(Extensions::FormatGeneral(0.1f), "0.1");
  EXPECT_EQ(Extensions::FormatGeneral(100000.0f), "100000");
  // Shortest digits; scientific once the first digit is more than three zeros past the point
  // or the point would lie beyond the ninth digit.
  EXPECT_EQ(Extensions::FormatGeneral(0.0001f), "0.0001");
  EXPECT_EQ(Extensions::FormatGeneral(0.00001f), "1E-05");
  EXPECT_EQ(Extensions::FormatGeneral(-0.000123f), "-0.000123");
  EXPECT_EQ(Extensions::FormatGeneral(123456789.0f), "123456790");
  EXPECT_EQ(Extensions::FormatGeneral(1e9f), "1E+09");
  EXPECT_EQ(Extensions::FormatGeneral(1234567890.0f), "1.234568E+09");
  EXPECT_EQ(Extensions::FormatGeneral(0.0f), "0");
}
