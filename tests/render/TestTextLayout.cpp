// Rich text runs laid out in lines, with a measure of 10 pixels per character at size 10.
#include <gtest/gtest.h>

#include "render/TextLayout.h"

using namespace tw;
using namespace tw::render;

namespace {
float Measure(const std::string& t, float size, bool bold) { return float(t.size()) * size * (bold ? 1.1f : 1.0f); }
std::vector<RichTextRun> Runs(const std::string& rich) { return RichText::Parse(rich, 10, Color::White()); }
}  // namespace

TEST(TextLayout, RunsKeepTheirStyleAndShareALine) {
  TextBlock b = LayoutText(Runs("Total <b>$12</b><size=5>.50</size>"), 0, HAlign::LEFT, Measure);
  ASSERT_EQ(b.Runs.size(), 3u);
  EXPECT_EQ(b.Runs[0].Text, "Total ");
  EXPECT_EQ(b.Runs[1].Text, "$12");
  EXPECT_TRUE(b.Runs[1].Bold);
  EXPECT_EQ(b.Runs[2].Text, ".50");
  EXPECT_EQ(b.Runs[2].FontSize, 5);
  // One line: the runs follow each other; the small cents sit on the baseline, lower down.
  EXPECT_FLOAT_EQ(b.Runs[1].Position.x, 60);
  EXPECT_FLOAT_EQ(b.Runs[2].Position.x, 60 + 33);
  EXPECT_GT(b.Runs[2].Position.y, b.Runs[1].Position.y);
  EXPECT_FLOAT_EQ(b.Size.y, 10);
}

TEST(TextLayout, WordsWrapAtTheWidthAndLinesAlign) {
  // "aaa bbb ccc" at 10 px a character in 75 px: "aaa bbb" (70) fits, "ccc" wraps.
  TextBlock b = LayoutText(Runs("aaa bbb ccc"), 75, HAlign::LEFT, Measure);
  ASSERT_EQ(b.Runs.size(), 2u);
  EXPECT_EQ(b.Runs[0].Text, "aaa bbb");
  EXPECT_EQ(b.Runs[1].Text, "ccc");
  EXPECT_FLOAT_EQ(b.Runs[1].Position.x, 0);
  EXPECT_GT(b.Runs[1].Position.y, 10);

  TextBlock right = LayoutText(Runs("aaa bbb ccc"), 75, HAlign::RIGHT, Measure);
  EXPECT_FLOAT_EQ(right.Runs[1].Position.x, 45);  // 75 - 30, no trailing space counted
  TextBlock centre = LayoutText(Runs("aaa bbb ccc"), 75, HAlign::CENTER, Measure);
  EXPECT_FLOAT_EQ(centre.Runs[0].Position.x, 2.5f);

  // A word longer than the line stays whole on its own line; newlines always break.
  TextBlock lng = LayoutText(Runs("abcdefghij x\ny"), 50, HAlign::LEFT, Measure);
  ASSERT_EQ(lng.Runs.size(), 3u);
  EXPECT_EQ(lng.Runs[0].Text, "abcdefghij");
  EXPECT_EQ(lng.Runs[1].Text, "x");
  EXPECT_EQ(lng.Runs[2].Text, "y");
  EXPECT_GT(lng.Runs[2].Position.y, lng.Runs[1].Position.y);
}

TEST(TextLayout, SpritesSitInlineAtTheirRunSize) {
  TextBlock b = LayoutText(Runs("<sprite=2> 5"), 0, HAlign::LEFT, Measure);
  ASSERT_EQ(b.Runs.size(), 2u);
  EXPECT_EQ(b.Runs[0].SpriteIndex, 2);
  EXPECT_FLOAT_EQ(b.Runs[0].Width, 10);
  EXPECT_FLOAT_EQ(b.Runs[1].Position.x, 10);
  EXPECT_TRUE(LayoutText({}, 100, HAlign::LEFT, Measure).Runs.empty());
}
