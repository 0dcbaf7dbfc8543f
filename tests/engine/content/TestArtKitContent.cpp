// The art kit in content: shapes take materials and the kit's measures, placeholder materials
// only on placeholder objects, unknown textures refused; product shapes stay within their size.
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/graphics/ArtKit.h"
#include "engine/runtime/Engine.h"

using namespace tw;
using nlohmann::json;

namespace {

class ArtKitContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::Material wall;
    wall.Base = {0.9f, 0.9f, 0.85f, 1};
    wall.Texture = "plaster";
    kit::Material stand;
    stand.Placeholder = true;
    kit::SetMaterials({{"Wall", wall}, {"Placeholder", stand}});
  }
  // Returns what Instantiate gives, and the tests read null as a refused entry. The entry must be
  // well-formed JSON, since json::parse throws otherwise.
  GameObject* Make(const char* name, const std::string& entry) {
    lib.AddPrefab(name, json::parse(entry));
    return lib.Instantiate(name, engine.GetScene());
  }
  Engine engine;
  ContentLibrary lib;
};

TEST_F(ArtKitContentTest, AShapeTakesItsMaterialAndTheKitsMeasuresAndMayOverrideTheColour) {
  GameObject* o = Make("Doorway", R"({ "name": "Doorway", "shapes": [
      { "kind": "panel", "material": "Wall", "size": [4, 3, 0.2], "cutout": [1.6, 2.3], "cutoutOffset": [-1, -0.35] },
      { "kind": "bevelbox", "material": "Wall", "color": "#FF8000", "bevel": 0.05, "size": [1, 1, 1], "collider": false } ] })");
  ASSERT_NE(o, nullptr);
  auto shapes = o->GetComponents<ShapeRenderer>();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0]->Kind, ShapeKind::PANEL);
  EXPECT_EQ(shapes[0]->Texture, "plaster");
  EXPECT_EQ(shapes[0]->Cutout, (Vec2{1.6f, 2.3f}));
  EXPECT_EQ(shapes[1]->Kind, ShapeKind::BEVEL_BOX);
  // The shape's own colour replaces the colour of Wall and leaves its texture in place.
  EXPECT_EQ(shapes[1]->Texture, "plaster");
  // The green byte of #FF8000 is 0x80, or 128 of 255, about 0.502; Wall's green is 0.9, so the
  // override is plain to see.
  EXPECT_NEAR(shapes[1]->BaseColor->g, 128.0f / 255.0f, 1e-3f);
  EXPECT_FLOAT_EQ(shapes[1]->Bevel, 0.05f);
}

TEST_F(ArtKitContentTest, PlaceholderMaterialsBelongToPlaceholderObjectsOnly) {
  // Neither Leg nor the root has a placeholder name; the object between them does, and that covers
  // the parts below it.
  EXPECT_NE(Make("Waiting", R"({ "name": "Rack", "children": [
      { "name": "Placeholder_Rack", "children": [ { "name": "Leg", "shapes": [ { "material": "Placeholder" } ] } ] } ] })"),
            nullptr)
      << "a part inside a placeholder object is a placeholder too";
  EXPECT_EQ(Make("Finished", R"({ "name": "Shelf", "shapes": [ { "material": "Placeholder" } ] })"), nullptr);
  EXPECT_EQ(Make("Unknown", R"({ "name": "Shelf", "shapes": [ { "material": "Marble" } ] })"), nullptr);
  EXPECT_EQ(Make("BadTexture", R"({ "name": "Shelf", "shapes": [ { "texture": "chequer" } ] })"), nullptr);
  // A texture name with the label: prefix is accepted, unlike the unknown plain name chequer
  // above.
  EXPECT_NE(Make("Label", R"({ "name": "Sign", "shapes": [ { "texture": "label:product_1" } ] })"), nullptr);
}

TEST_F(ArtKitContentTest, APanelCollidesAroundItsHoleAndAFrameWithItsRails) {
  GameObject* o = Make("Open", R"({ "name": "Open", "shapes": [
      { "kind": "panel", "size": [4, 3, 0.2], "cutout": [1.6, 2.3], "cutoutOffset": [-1, -0.35] },
      { "kind": "frame", "size": [2, 2, 0.5], "rail": 0.05 } ] })");
  ASSERT_NE(o, nullptr);
  auto shapes = o->GetComponents<ShapeRenderer>();
  // The hole spans x from -1.8 to -0.2 and y from -1.5 to 0.8 in a panel reaching 2 to each side
  // and 1.5 up and down. That leaves strips 0.2 wide on the left, 2.2 on the right and 0.7 high
  // above.
  std::vector<kit::ColliderBox> wall = kit::ColliderBoxes(*shapes[0]);
  // Left, right and above the doorway (it reaches the floor, so nothing below).
  ASSERT_EQ(wall.size(), 3u);
  for (const kit::ColliderBox& b : wall) {
    // Two boxes overlap when their centres are closer than half their summed sizes on both axes.
    // The small margin lets a strip touch the hole's edge.
    bool overlapsHole = std::fabs(b.Center.x - -1) < (b.Size.x + 1.6f) / 2 - 1e-3f &&
                        std::fabs(b.Center.y - -0.35f) < (b.Size.y + 2.3f) / 2 - 1e-3f;
    EXPECT_FALSE(overlapsHole) << b.Center.x << ", " << b.Center.y;
  }
  // Twelve boxes match the twelve edges of a box, one rail for each.
  EXPECT_EQ(kit::ColliderBoxes(*shapes[1]).size(), 12u);
}

TEST(ArtKitProducts, EveryModelStandsOnItsBaseWithinItsSizeAndWearsItsLabel) {
  Engine engine;
  const Vec3 size{0.08f, 0.2f, 0.06f};
  // The loop relies on FRUIT being the last model and on values running up from 0 without gaps; a
  // model placed after it would go untested.
  for (int m = 0; m <= int(kit::ProductModel::FRUIT); ++m) {
    auto model = kit::ProductModel(m);
    kit::ProductModel parsed;
    ASSERT_TRUE(kit::ParseProductModel(kit::ProductModelName(model), parsed));
    EXPECT_EQ(parsed, model);
    GameObject* o = engine.GetScene().CreateObject(kit::ProductModelName(model));
    auto parts = kit::BuildProduct(*o, model, size, {Color::White(), {1, 0, 0, 1}, {0, 0, 1, 1}}, "product_3");
    ASSERT_FALSE(parts.empty()) << kit::ProductModelName(model);
    // Both start on the wrong side for a product 0.2 high, so the first part already replaces
    // them.
    float bottom = 1, top = 0;
    bool labelled = false;
    for (ShapeRenderer* p : parts) {
      // A sphere is measured by its x size, taken as the diameter; other kinds use their y size.
      float h = p->Kind == ShapeKind::SPHERE ? p->Size->x : p->Size->y;
      bottom = std::min(bottom, p->Offset->y - h / 2);
      top = std::max(top, p->Offset->y + h / 2);
      // Half the width would be a factor of 0.5; 0.52 allows parts to reach 0.0416 instead of
      // 0.04.
      EXPECT_LE(std::fabs(p->Offset->x) + p->Size->x / 2, size.x * 0.52f) << kit::ProductModelName(model);
      labelled |= p->Texture == "label:product_3";
    }
    EXPECT_NEAR(bottom, 0, 0.01f) << kit::ProductModelName(model);
    EXPECT_LE(top, size.y + 1e-4f) << kit::ProductModelName(model);
    // FRUIT is the one model that must carry no label; each of the others needs it on at least one
    // part.
    EXPECT_EQ(labelled, model != kit::ProductModel::FRUIT) << kit::ProductModelName(model);
  }
  kit::ProductModel none;
  EXPECT_FALSE(kit::ParseProductModel("CRATE", none));
}

}  // namespace
