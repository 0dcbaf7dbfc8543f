// Frames drawn for real: a window on the demo store, read back and looked at. Skips without a
// display (run under xvfb-run to include it).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Engine.h"
#include "render/InstancedMesh.h"
#include "render/RenderSystem.h"
#include "render/Window.h"
#include "tests/render/DemoScene.h"

using namespace tw;
using namespace tw::render;

namespace {

struct Image {
  int W = 0, H = 0;
  std::vector<unsigned char> Rgba;
  const unsigned char* At(int x, int y) const { return &Rgba[(size_t(y) * size_t(W) + size_t(x)) * 4]; }
};

bool Load(const std::string& path, Image& out) {
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &out.W, &out.H, &n, 4);
  if (!data) return false;
  out.Rgba.assign(data, data + size_t(out.W) * size_t(out.H) * 4);
  stbi_image_free(data);
  return true;
}

struct WindowFixture : ::testing::Test {
  Window window;
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    WindowOptions o;
    o.Width = 320;
    o.Height = 240;
    o.VSync = false;
    if (!window.Open(o)) GTEST_SKIP() << "no GL window could be opened";
  }
};

}  // namespace

TEST_F(WindowFixture, TheStoreIsDrawnAndTheScreenshotShowsIt) {
  Engine engine;
  engine.SetSceneBuilder([](Scene& scene, const std::string&) {
    demo::BuildStore(scene, 200);
    return true;
  });
  auto rs = std::make_unique<RenderSystem>(engine, window);
  RenderSystem* render = rs.get();
  engine.AddSystem(std::move(rs), 1000);
  ASSERT_TRUE(engine.LoadScene("Store"));
  int iconsMade = 0;
  render->Icons().SetSource([&](const std::string&, std::vector<IconShape>& out) {
    ++iconsMade;
    out.push_back({ShapeKind::SPHERE, {1, 1, 1}, osg::Matrixf(), {1, 0, 0, 1}, Color::Black(), 0, "", 0});
    return true;
  });
  SpriteImage sprite;
  EXPECT_FALSE(render->Icons().Lookup("icon:Ball", sprite));  // asked for: drawn with the next frame
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(render->Icons().Lookup("icon:Ball", sprite));
  EXPECT_NE(sprite.Texture, nullptr);
  EXPECT_EQ(iconsMade, 1);
  EXPECT_FALSE(render->Icons().Lookup("Ball", sprite));  // not an icon name

  std::string path = (std::filesystem::temp_directory_path() / "tw_render_gl_test.png").string();
  ASSERT_TRUE(window.SaveScreenshot(path));
  Image img;
  ASSERT_TRUE(Load(path, img));
  std::remove(path.c_str());
  EXPECT_EQ(img.W, 320);
  EXPECT_EQ(img.H, 240);
  // Sky above (blue over red), the lit floor below: both far from black.
  const unsigned char* sky = img.At(160, 5);
  const unsigned char* floor = img.At(160, 230);
  EXPECT_GT(sky[2], sky[0]);
  EXPECT_GT(floor[0] + floor[1] + floor[2], 200);
  EXPECT_GT(render->Renderer().Stats().Shapes, 200u);
}

// A product carried through a big store sends its own slot of its batch to the GPU, not the
// batch; a still frame sends nothing.
TEST_F(WindowFixture, AMovedProductSendsItsOwnSlotOnly) {
  Engine engine;
  engine.SetSceneBuilder([](Scene& scene, const std::string&) {
    demo::BuildStore(scene, 5000);
    return true;
  });
  auto rs = std::make_unique<RenderSystem>(engine, window);
  RenderSystem* render = rs.get();
  engine.AddSystem(std::move(rs), 1000);
  ASSERT_TRUE(engine.LoadScene("Store"));
  // The count is taken as a frame begins: what the frames before it sent.
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
  size_t sent = render->Renderer().Stats().InstanceBytesSent;
  EXPECT_GT(sent, 5000u * sizeof(InstanceGpu));
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(render->Renderer().Stats().InstanceBytesSent, sent) << "a still frame sends nothing";
  GameObject* product = engine.GetScene().Find("Product");
  ASSERT_NE(product, nullptr);
  product->GetTransform().SetPosition(product->GetTransform().Position() + Vec3{0, 0.01f, 0});
  engine.Step(1.0f / 60.0f);
  engine.Step(1.0f / 60.0f);
  size_t moved = render->Renderer().Stats().InstanceBytesSent - sent;
  EXPECT_GT(moved, 0u);
  EXPECT_LE(moved, 32u * sizeof(InstanceGpu)) << "one run of slots around the product";
}

// An outlined box rings only its silhouette: a label printed just in front of it stays as drawn,
// whether the label is outlined with the box or not (a racked box leaves its labels out).
TEST_F(WindowFixture, AnOutlinedBoxKeepsItsLabelAndRingsItsSilhouette) {
  for (bool labelOutlined : {false, true}) {
    SCOPED_TRACE(labelOutlined ? "label outlined too" : "label not outlined");
    Engine engine;
    engine.SetSceneBuilder([&](Scene& s, const std::string&) {
      s.BeginBatch();
      GameObject* cam = s.CreateObject("Main Camera");
      cam->Tag = "MainCamera";
      cam->GetTransform().SetPosition({0, 0, -2});
      auto* c = cam->AddComponent<Camera>();
      c->ClearColor = Color::Black();
      auto shape = [&](const char* name, Vec3 pos, Vec3 size, Color color, bool outlined) {
        GameObject* o = s.CreateObject(name);
        o->GetTransform().SetPosition(pos);
        auto* r = o->AddComponent<ShapeRenderer>();
        r->Kind = ShapeKind::BOX;
        r->Size = size;
        r->BaseColor = color;
        r->EmissiveColor = color;
        r->Outlined = outlined;
        r->OutlineColor = {1, 0, 1, 1};
      };
      shape("Box", {0, 0, 0}, {1, 1, 1}, {0.5f, 0.35f, 0.2f, 1}, true);
      // As a box's printed label: a thin slab a hair in front of its face.
      shape("Label", {0, 0, -0.5012f}, {0.6f, 0.4f, 0.0016f}, {0.1f, 0.3f, 0.9f, 1}, labelOutlined);
      s.EndBatch();
      return true;
    });
    auto rs = std::make_unique<RenderSystem>(engine, window);
    RenderSystem* render = rs.get();
    engine.AddSystem(std::move(rs), 1000);
    ASSERT_TRUE(engine.LoadScene("Outline"));
    render->Renderer().OutlineWidth = 0.05f;
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
    std::string path = (std::filesystem::temp_directory_path() / "tw_render_gl_outline.png").string();
    ASSERT_TRUE(window.SaveScreenshot(path));
    Image img;
    ASSERT_TRUE(Load(path, img));
    std::remove(path.c_str());
    auto outline = [&](int x, int y) {
      const unsigned char* p = img.At(x, y);
      return p[0] > 200 && p[1] < 80 && p[2] > 200;
    };
    int inside = 0, ring = 0;
    for (int y = 0; y < img.H; ++y)
      for (int x = 0; x < img.W; ++x) {
        bool o = outline(x, y);
        // The label covers the middle fifth of the frame and more; the box's face the middle third.
        bool middle = std::abs(x - img.W / 2) < img.W / 10 && std::abs(y - img.H / 2) < img.H / 10;
        inside += o && middle;
        ring += o && !middle;
      }
    EXPECT_EQ(inside, 0) << "the label is painted over";
    EXPECT_GT(ring, 100) << "no ring around the box";
    // Right of the box's middle, a ring, then the black clear colour beyond it.
    int y = img.H / 2, x = img.W / 2;
    while (x < img.W && !outline(x, y)) ++x;
    EXPECT_GT(x, img.W / 2 + img.W / 6) << "the first ring pixel lies inside the box's face";
    EXPECT_LT(x, img.W - 1);
  }
}
