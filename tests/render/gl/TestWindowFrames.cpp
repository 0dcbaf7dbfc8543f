// Frames drawn for real: a window on the demo store, read back and looked at. Skips without a
// display (run under xvfb-run to include it).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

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
