// World texts as glyphs in shared batches: hundreds of labels in one draw, smaller cents on the
// price's baseline, plain texts laid out exactly as the font lays them out, blended glyphs far to
// near. Runs without a GL context (the font's glyphs are made on the CPU).
#include <gtest/gtest.h>
#include <osgText/Font>
#include <osgText/Text>

#include <algorithm>

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Scene.h"
#include "render/Fonts.h"
#include "render/SceneRenderer.h"
#include "render/TextBatches.h"
#include "tests/render/DemoScene.h"

using namespace tw;
using namespace tw::render;

namespace {

osg::ref_ptr<osgText::Font> Font() {
  static osg::ref_ptr<osgText::Font> f = osgText::readRefFontFile(kFontRegularPath);
  return f;
}

// The glyph quads' heights, left to right.
std::vector<float> Heights(const TextLayoutResult& r) {
  std::vector<PlacedGlyph> g = r.Glyphs;
  std::sort(g.begin(), g.end(), [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.Min.x() < b.Min.x(); });
  std::vector<float> out;
  for (const PlacedGlyph& p : g) out.push_back(p.Max.y() - p.Min.y());
  return out;
}

}  // namespace

TEST(WorldTexts, FiveHundredPriceLabelsAreOneDraw) {
  if (!Font()) GTEST_SKIP() << "no font";
  Scene scene{"Labels"};
  demo::BuildStore(scene, 600);
  demo::AddPriceLabels(scene, 500);
  SceneRenderer renderer;
  renderer.Sync(scene);
  const RenderStats& s = renderer.Stats();
  EXPECT_EQ(s.Texts, 502u);  // the labels and the store's own two
  EXPECT_GE(s.TextDrawCalls, 1u);
  EXPECT_LE(s.TextDrawCalls, 2u);
}

// "$12.<size=0.032>50" at 0.04 m: the cents are four fifths of the dollars' size and sit on their
// baseline; a text of one size lies where the font alone puts it.
TEST(WorldTexts, CentsAreSmallerOnTheSameBaselineAndPlainTextIsTheFontsOwn) {
  if (!Font()) GTEST_SKIP() << "no font";
  WorldTextLayout layout(Font().get());
  TextLayoutResult price = layout.Layout("$12.<size=0.032>50", 0.04f, TextAlign::CENTER);
  std::vector<float> h = Heights(price);
  ASSERT_EQ(h.size(), 6u);  // $ 1 2 . 5 0
  EXPECT_NEAR(h[4] / h[1], 0.8f, 0.08f);
  EXPECT_NEAR(h[5] / h[2], 0.8f, 0.08f);
  std::vector<PlacedGlyph> g = price.Glyphs;
  std::sort(g.begin(), g.end(), [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.Min.x() < b.Min.x(); });
  EXPECT_NEAR(g[4].Min.y(), g[1].Min.y(), 0.002f) << "digits stand on one baseline";
  EXPECT_GT(g[4].Min.x(), g[3].Min.x()) << "the cents follow the point";
  EXPECT_LT(g[4].Min.x() - g[3].Min.x(), (g[2].Min.x() - g[1].Min.x()) * 1.2f) << "no gap before the cents";
  // Centred as a whole.
  EXPECT_NEAR(price.Box.center().x(), 0, 1e-4f);
  EXPECT_NEAR(price.Box.center().y(), 0, 1e-4f);

  TextLayoutResult plain = layout.Layout("<b>TILL</b>WICK", 0.85f, TextAlign::CENTER);
  osg::ref_ptr<osgText::Text> font = new osgText::Text;
  font->setFont(Font().get());
  font->setFontResolution(48, 48);
  font->setAxisAlignment(osgText::TextBase::XY_PLANE);
  font->setCharacterSize(0.85f);
  font->setAlignment(osgText::TextBase::CENTER_CENTER);
  font->setText("TILLWICK");
  osg::BoundingBox want = font->getBoundingBox();
  EXPECT_EQ(plain.Glyphs.size(), 8u);
  EXPECT_NEAR(plain.Box.xMin(), want.xMin(), 1e-4f);
  EXPECT_NEAR(plain.Box.xMax(), want.xMax(), 1e-4f);
  EXPECT_NEAR(plain.Box.yMin(), want.yMin(), 1e-4f);
  EXPECT_NEAR(plain.Box.yMax(), want.yMax(), 1e-4f);
}

// The farther text is drawn first; walking round to the other side turns the order.
TEST(WorldTexts, BlendedGlyphsGoFarToNearTextByText) {
  if (!Font()) GTEST_SKIP() << "no font";
  WorldTextLayout layout(Font().get());
  osg::ref_ptr<osg::Group> parent = new osg::Group;
  TextBatches texts(parent);
  TextLayoutResult one = layout.Layout("A", 0.1f, TextAlign::CENTER);
  TextBatches::Id near = texts.Add(one, osg::Matrixf::translate(0, 0, 1), osg::Vec4(1, 0, 0, 1));
  texts.Add(one, osg::Matrixf::translate(0, 0, 5), osg::Vec4(0, 1, 0, 1));
  auto firstColour = [&] {
    auto* m = dynamic_cast<const InstancedMesh*>(parent->getChild(0));
    return m && m->Size() == 2 ? m->At(0).Color[1] : -1.0f;
  };
  texts.Flush({0, 0, 0});
  EXPECT_EQ(firstColour(), 1.0f);  // the green one, five metres off
  texts.Flush({0, 0, 10});
  EXPECT_EQ(firstColour(), 0.0f);
  texts.Place(near, osg::Matrixf::translate(0, 0, -20), osg::Vec4(1, 0, 0, 1));
  texts.Flush({0, 0, 10});
  EXPECT_EQ(firstColour(), 0.0f);  // moved away behind the eye: now the far one
  EXPECT_EQ(texts.GlyphCount(), 2u);
  EXPECT_EQ(texts.DrawCallCount(), 1u);
}

// Texts that grow, shrink, leave, come and move keep the batch exact: every text has just its
// own glyphs in its own colour, a freed id is taken again, and a move rewrites the mover alone.
TEST(WorldTexts, ChangedRemovedAndMovedTextsKeepTheirOwnGlyphs) {
  if (!Font()) GTEST_SKIP() << "no font";
  WorldTextLayout layout(Font().get());
  osg::ref_ptr<osg::Group> parent = new osg::Group;
  TextBatches texts(parent);
  const osg::Vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), yellow(1, 1, 0, 1);
  TextBatches::Id r = texts.Add(layout.Layout("AB", 0.1f, TextAlign::CENTER), osg::Matrixf::translate(0, 0, 1), red);
  TextBatches::Id g = texts.Add(layout.Layout("C", 0.1f, TextAlign::CENTER), osg::Matrixf::translate(0, 0, 2), green);
  TextBatches::Id b = texts.Add(layout.Layout("DE", 0.1f, TextAlign::CENTER), osg::Matrixf::translate(0, 0, 3), blue);
  auto mesh = [&] { return dynamic_cast<const InstancedMesh*>(parent->getChild(0)); };
  // Glyphs of one colour, and where the first of them lies in z.
  auto count = [&](const osg::Vec4& c) {
    size_t n = 0;
    for (size_t i = 0; i < mesh()->Size(); ++i)
      n += osg::Vec4(mesh()->At(i).Color[0], mesh()->At(i).Color[1], mesh()->At(i).Color[2], mesh()->At(i).Color[3]) == c;
    return n;
  };
  auto depth = [&](const osg::Vec4& c) {
    for (size_t i = 0; i < mesh()->Size(); ++i)
      if (mesh()->At(i).Color[0] == c[0] && mesh()->At(i).Color[1] == c[1] && mesh()->At(i).Color[2] == c[2])
        return mesh()->At(i).World[2][3];
    return -1.0f;
  };
  texts.Flush({0, 0, 0});
  ASSERT_NE(mesh(), nullptr);
  EXPECT_EQ(texts.GlyphCount(), 5u);

  texts.SetLayout(g, layout.Layout("CCC", 0.1f, TextAlign::CENTER));
  texts.Flush({0, 0, 0});
  EXPECT_EQ(texts.GlyphCount(), 7u);
  EXPECT_EQ(count(green), 3u);
  EXPECT_EQ(count(red), 2u);

  texts.Remove(r);
  texts.Flush({0, 0, 0});
  EXPECT_EQ(texts.GlyphCount(), 5u);
  EXPECT_EQ(count(red), 0u);
  EXPECT_EQ(texts.Add(layout.Layout("F", 0.1f, TextAlign::CENTER), osg::Matrixf::translate(0, 0, 4), yellow), r);
  texts.Flush({0, 0, 0});
  EXPECT_EQ(count(yellow), 1u);
  EXPECT_EQ(texts.TextCount(), 3u);

  // Moved without changing the order from the eye: written in place, the others untouched.
  texts.Place(b, osg::Matrixf::translate(0, 0, 3.5f), blue);
  EXPECT_NEAR(depth(blue), 3.5f, 1e-5f);
  EXPECT_NEAR(depth(green), 2.0f, 1e-5f);
  EXPECT_NEAR(depth(yellow), 4.0f, 1e-5f);
  texts.Flush({0, 0, 0});
  EXPECT_EQ(count(blue), 2u);
  EXPECT_EQ(texts.GlyphCount(), 6u);
}
