// The art kit's drawing side without a GL: real-size meshes that keep their measures and wind
// outward, textures that tile without a seam, labels that print their name, and the exposure's
// slow adaptation between the street and the shop.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/ArtKit.h"
#include "render/KitMesh.h"
#include "render/KitTextures.h"
#include "render/LitShaders.h"
#include "engine/runtime/Scene.h"
#include "render/SceneLighting.h"
#include "render/SceneRenderer.h"

using namespace tw;
using namespace tw::render;

namespace {

int OutwardFaults(const MeshData& m) {
  int wrong = 0;
  for (size_t t = 0; t < m.Indices.size(); t += 3) {
    Vec3 a = m.Positions[m.Indices[t]], b = m.Positions[m.Indices[t + 1]], c = m.Positions[m.Indices[t + 2]];
    Vec3 face = Cross(b - a, c - a);
    if (face.SqrLength() < 1e-14f) continue;
    Vec3 n = m.Normals[m.Indices[t]] + m.Normals[m.Indices[t + 1]] + m.Normals[m.Indices[t + 2]];
    if (Dot(face, n) <= 0) ++wrong;
  }
  return wrong;
}

Vec3 Extent(const MeshData& m) {
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (Vec3 p : m.Positions)
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], p[i]);
      hi[i] = std::max(hi[i], p[i]);
    }
  return hi - lo;
}

KitMeasures Measures(ShapeKind kind, Vec3 size, float edge = 0, Vec2 cut = {}, Vec2 at = {}) {
  KitMeasures k;
  k.Kind = kind;
  k.Size = size;
  k.Edge = edge;
  k.Cutout = cut;
  k.CutoutOffset = at;
  return k;
}

}  // namespace

TEST(KitMesh, BevelledBoxesFramesAndPanelsKeepTheirSizeAndWindOutward) {
  KitMeasures bevel = Measures(ShapeKind::BEVEL_BOX, {2, 0.5f, 0.4f}, 0.05f);
  KitMeasures frame = Measures(ShapeKind::FRAME, {1.9f, 2, 0.5f}, 0.04f);
  KitMeasures panel = Measures(ShapeKind::PANEL, {4, 3, 0.2f}, 0, {1.6f, 2.3f}, {-1, -0.35f});
  // A bevel of more than half a side is clamped: still a closed shape of its size.
  KitMeasures sharp = Measures(ShapeKind::BEVEL_BOX, {1, 1, 1}, 5);
  for (const KitMeasures* r : {&bevel, &frame, &panel, &sharp}) {
    SCOPED_TRACE(int(r->Kind));
    MeshData m = BuildKitMesh(r->Kind, *r);
    ASSERT_FALSE(m.Indices.empty());
    ASSERT_EQ(m.Uvs.size(), m.Positions.size());
    Vec3 e = Extent(m);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], r->Size[i], 1e-3f) << "axis " << i;
    EXPECT_EQ(OutwardFaults(m), 0);
  }
  // The doorway is open: no triangle crosses its middle in the panel's plane.
  MeshData m = BuildKitMesh(ShapeKind::PANEL, panel);
  for (size_t t = 0; t < m.Indices.size(); t += 3) {
    Vec3 c = (m.Positions[m.Indices[t]] + m.Positions[m.Indices[t + 1]] + m.Positions[m.Indices[t + 2]]) / 3.0f;
    bool inHole = std::fabs(c.x + 1) < 0.7f && std::fabs(c.y + 0.35f) < 1.05f && std::fabs(c.z) > 0.099f;
    EXPECT_FALSE(inHole) << c.x << ", " << c.y;
  }
  // Equal measures share a mesh; different ones do not.
  EXPECT_EQ(KitMeshKey(bevel), KitMeshKey(Measures(ShapeKind::BEVEL_BOX, {2, 0.5f, 0.4f}, 0.05f)));
  EXPECT_NE(KitMeshKey(bevel), KitMeshKey(sharp));
  EXPECT_EQ(KitMeasuresFromKey(KitMeshKey(panel)), panel);
  EXPECT_EQ(ShapeScale(ShapeKind::PANEL, {4, 3, 0.2f}), (Vec3{1, 1, 1}));
}

TEST(KitTextures, TiledTexturesMeetThemselvesAtTheirEdgesAndLabelsPrintTheirName) {
  for (const kit::TextureInfo& t : kit::Textures()) {
    SCOPED_TRACE(t.Name);
    TexelImage img = GenerateKitTexture(t.Name);
    ASSERT_EQ(img.Rgba.size(), size_t(img.Width * img.Height * 4));
    if (t.Mapping != kit::TextureMapping::TILED) continue;
    // Across the wrap, neighbouring texels differ no more than neighbours inside do.
    double edge = 0, inner = 0;
    auto diff = [](Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); };
    for (int i = 0; i < img.Height; ++i) {
      int n = img.Width;
      edge += diff(img.At(n - 1, i), img.At(0, i)) + diff(img.At(i, n - 1), img.At(i, 0));
      inner += diff(img.At(n / 2 - 1, i), img.At(n / 2, i)) + diff(img.At(i, n / 2 - 1), img.At(i, n / 2));
    }
    EXPECT_LT(edge, inner * 3 + img.Height * 0.1) << "a seam where the texture repeats";
  }
  kit::Label label{"Crunch Oats", "$3.20", {0.48f, 0.24f, 0.07f, 1}};
  TexelImage printed = PrintLabel(label);
  TexelImage blank = PrintLabel({"", "", label.Band});
  // The band's colour across the top; dark ink where the name goes, only when there is one.
  Color top = printed.At(128, 240);
  EXPECT_NEAR(top.r, std::pow(0.48f, 2.2f), 0.03f);
  auto inked = [](const TexelImage& img) {
    int dark = 0;
    for (int y = 90; y < 150; ++y)
      for (int x = 0; x < img.Width; ++x) dark += img.At(x, y).g < 0.3f;
    return dark;
  };
  EXPECT_GT(inked(printed), 200);
  EXPECT_EQ(inked(blank), 0);
}

TEST(KitTextures, TheTextureCodeCarriesLayerAndTiling) {
  EXPECT_EQ(TextureCode(0, 2), 0.0f) << "no texture";
  float code = TextureCode(5, 1.25f);
  float rest = code - 2;
  EXPECT_EQ(std::floor(rest / 256), 125.0f);
  EXPECT_EQ(rest - 256 * 125, 5.0f);
}

TEST(Exposure, BrightensIndoorsAndAdaptsOverAboutASecond) {
  ExposureScene street;
  street.Ambient = 0.5f;
  street.Sun = 1.0f;
  ExposureScene shop = street;
  shop.Inside = 1;
  shop.Lamps = 0.3f;
  float out = TargetExposure(street), in = TargetExposure(shop);
  EXPECT_GT(in, out * 1.3f) << "the eye opens up in the shop";
  // A dark night street cannot push the exposure past its cap.
  ExposureScene night;
  EXPECT_LE(TargetExposure(night), night.MaxExposure);
  // Stepping from the street into the shop: partway after a short moment, most of the way after
  // a couple of seconds, never past the target.
  float e = out;
  for (int i = 0; i < 6; ++i) e = AdaptExposure(e, in, 1 / 30.0f, 1.2f);
  EXPECT_GT(e, out);
  EXPECT_LT(e, out + (in - out) * 0.5f);
  for (int i = 0; i < 84; ++i) e = AdaptExposure(e, in, 1 / 30.0f, 1.2f);
  EXPECT_GT(e, out + (in - out) * 0.8f);
  EXPECT_LE(e, in + 1e-4f);
  EXPECT_EQ(AdaptExposure(0, in, 1 / 30.0f, 1.2f), in) << "no exposure yet: take the target";
}

// The quality level decides the sun's shadow map and the lamps per pixel; the lowest has no
// shadow map at all, and the shader then keeps the sun out of the building.
TEST(RenderQualityLevels, TheLevelSetsShadowsAndLightsAndTheLowestHasNoShadowMap) {
  RenderQuality::SetLevels({{"Low", 2, 0, 0}, {"High", 8, 2048, 4}});
  Scene scene{"Quality"};
  auto* sun = scene.CreateObject("Sun")->AddComponent<Light>();
  sun->Type = LightType::DIRECTIONAL;
  sun->IsSun = true;
  sun->Shadows = true;
  for (int i = 0; i < 5; ++i) {
    auto* lamp = scene.CreateObject("Lamp")->AddComponent<Light>();
    lamp->GetTransform().SetPosition({float(i), 3, 0});
  }
  SceneRenderer renderer;
  RenderQuality::Select(1);
  renderer.Sync(scene);
  EXPECT_EQ(renderer.Stats().ShadowResolution, 2048);
  EXPECT_EQ(renderer.Stats().Lights, 5u);
  RenderQuality::Select(0);
  renderer.Sync(scene);
  EXPECT_EQ(renderer.Stats().ShadowResolution, 0);
  EXPECT_EQ(renderer.Stats().Lights, 2u);
  // Out of range picks the nearest level; a sun that casts no shadows needs no map.
  RenderQuality::Select(7);
  EXPECT_EQ(RenderQuality::Current().Name, "High");
  sun->Shadows = false;
  renderer.Sync(scene);
  EXPECT_EQ(renderer.Stats().ShadowResolution, 0);
  RenderQuality::SetLevels({});
}
