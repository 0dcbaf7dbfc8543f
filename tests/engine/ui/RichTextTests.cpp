/*
 * Checks how marked-up text is cut into runs, each with its own text, size, colour, weight and
 * sprite index. Parse is given the size and colour that hold until a tag changes them. StripTags
 * has to agree with it on what counts as a tag, and markup that cannot be read stays in the text.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace tw {
namespace {

const Color kWhite = Color::White();

TEST(RichText, MoneyFormatHasSmallerCentsToTheEnd) {
  auto runs = RichText::Parse("$1234.<size=20>50", 25, kWhite);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].Text, "$1234.");
  EXPECT_EQ(runs[0].FontSize, 25);
  EXPECT_EQ(runs[1].Text, "50");
  EXPECT_EQ(runs[1].FontSize, 20);
  // -1 marks a run without a sprite.
  EXPECT_EQ(runs[1].SpriteIndex, -1);

  runs = RichText::Parse("-$3.<size=12.5>46", 15.625f, kWhite);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].FontSize, 12.5f);
}

TEST(RichText, SpriteRunThenText) {
  auto runs = RichText::Parse("<sprite=0> FULL DISPLAY", 30, kWhite);
  // A sprite takes a run of its own with empty text, and the space after the tag is kept.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].SpriteIndex, 0);
  EXPECT_EQ(runs[0].Text, "");
  EXPECT_EQ(runs[0].FontSize, 30);
  EXPECT_EQ(runs[1].Text, " FULL DISPLAY");
  EXPECT_EQ(RichText::StripTags("<sprite=0> FULL DISPLAY"), " FULL DISPLAY");
}

TEST(RichText, NestedColourInsideSizeAndBold) {
  auto runs = RichText::Parse("a<size=40>b<color=#FF000080>c<b>d</b></color>e</size>f", 20, kWhite);
  ASSERT_EQ(runs.size(), 6u);
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  const Color red{1, 0, 0, 128 / 255.0f};
  // A closing tag brings back what held before its opener, so "e" is white again but still 40, and
  // "f" is back to 20.
  struct Want { const char* Text; float Size; Color C; bool Bold; } want[] = {
      {"a", 20, kWhite, false}, {"b", 40, kWhite, false}, {"c", 40, red, false},
      {"d", 40, red, true},     {"e", 40, kWhite, false}, {"f", 20, kWhite, false}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(runs[i].Text, want[i].Text) << i;
    EXPECT_EQ(runs[i].FontSize, want[i].Size) << i;
    EXPECT_NEAR(runs[i].TextColor.a, want[i].C.a, 1e-3) << i;
    EXPECT_EQ(runs[i].TextColor.r, want[i].C.r) << i;
    EXPECT_EQ(runs[i].TextColor.g, want[i].C.g) << i;
    EXPECT_EQ(runs[i].Bold, want[i].Bold) << i;
  }
}

TEST(RichText, UnknownAndBrokenTagsStayText) {
  // A refused tag does not split the text around it, hence one run.
  struct Case { const char* In; const char* Plain; size_t Runs; } cases[] = {
      {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2", 1},
      {"<i>hi</i>", "<i>hi</i>", 1},
      {"<size=big>x", "<size=big>x", 1},
      {"<color=#GG0000>x", "<color=#GG0000>x", 1},
      {"<sprite=-1>", "<sprite=-1>", 1},
      {"x</size></color></b>y", "xy", 1},  // stray closers are dropped
      {"<size=80%>x", "x", 1},
      {"open <b", "open <b", 1},
      {"", "", 0},
  };
  for (auto& c : cases) {
    EXPECT_EQ(RichText::StripTags(c.In), c.Plain) << c.In;
    EXPECT_EQ(RichText::Parse(c.In, 20, kWhite).size(), c.Runs) << c.In;
  }
  // A percentage is taken of the size passed in: 80% of 20 is 16.
  EXPECT_EQ(RichText::Parse("<size=80%>x", 20, kWhite)[0].FontSize, 16);
}

}  // namespace
}  // namespace tw
