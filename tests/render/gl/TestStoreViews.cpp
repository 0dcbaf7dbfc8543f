// The store as players see it, at a few hours and from a few spots, saved to build/screens/ for
// looking at (and for comparing before and after a renderer change), a price tag up close and the
// checkout at work.
// Skips without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "engine/graphics/Renderables.h"
#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutBelt.h"
#include "game/checkout/CheckoutManager.h"
#include "game/stock/Product.h"
#include "render/RenderSystem.h"
#include "render/Window.h"
#include "tests/render/DemoScene.h"
#include "tests/render/GameStoreViews.h"

using namespace tw;
using namespace tw::render;

namespace {

Window* SharedWindow() {
  static Window* window = [] {
    auto* w = new Window;
    WindowOptions o;
    o.Width = 1280;
    o.Height = 720;
    o.VSync = false;
    if (!w->Open(o)) {
      delete w;
      return static_cast<Window*>(nullptr);
    }
    return w;
  }();
  return window;
}

struct View {
  const char* Name;
  float Hour;
  bool CeilingLights;
  Vec3 Feet;
  float Yaw;
};

void PrintTo(const View& v, std::ostream* os) { *os << v.Name; }

class StoreViews : public ::testing::TestWithParam<View> {};

TEST_P(StoreViews, DrawTheStoreAsItStands) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  Window* window = SharedWindow();
  if (!window) GTEST_SKIP() << "no GL window could be opened";
  const View& v = GetParam();
  views::GameStore store(*window);
  ASSERT_TRUE(store.Ok()) << store.Error();
  store.SetHour(v.Hour);
  store.SetCeilingLights(v.CeilingLights);
  store.SetView(v.Feet, v.Yaw);
  store.Frames(4);
  const RenderStats& s = store.Render().Renderer().Stats();
  // Lit by the ceiling lamps nearest the eye, as many as the quality level takes, or by the sun
  // alone.
  if (v.CeilingLights) {
    EXPECT_EQ(s.Lights, size_t(std::min(8, RenderQuality::Current().LightsPerPixel)));
  } else if (v.Hour < 17) {
    EXPECT_EQ(s.Lights, 0u);
  }
  EXPECT_GT(s.Shapes, 100u);
  std::filesystem::create_directories("build/screens");
  EXPECT_TRUE(window->SaveScreenshot(std::string("build/screens/") + v.Name + ".png"));
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreViews,
    ::testing::Values(View{"store-10am-front", 10, false, {0, 0, -5.5f}, 0},
                      View{"store-10am-inside", 10, false, {0, 0, 1.6f}, 0},
                      View{"store-1pm-checkout", 13, false, {1.0f, 0, 1.4f}, 60},
                      View{"store-7pm-inside-lit", 19, true, {0, 0, 1.6f}, 0},
                      View{"store-7pm-street", 19.5f, true, {-2, 0, -1.2f}, 200}),
    [](const ::testing::TestParamInfo<View>& info) {
      std::string n = info.param.Name;
      for (char& c : n)
        if (c == '-') c = '_';
      return n;
    });

// The demo store's price tag seen from half a metre: the cents of a money text are smaller than
// its dollars.
TEST(StoreViews, PriceTagUpClose) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  Window* window = SharedWindow();
  if (!window) GTEST_SKIP() << "no GL window could be opened";
  Engine engine;
  engine.SetSceneBuilder([](Scene& scene, const std::string&) {
    demo::BuildStore(scene, 600);
    return true;
  });
  engine.AddSystem(std::make_unique<RenderSystem>(engine, *window), 1000);
  ASSERT_TRUE(engine.LoadScene("Demo"));
  GameObject* cam = engine.GetScene().Find("Main Camera");
  ASSERT_NE(cam, nullptr);
  cam->GetTransform().SetPosition({-1.3f, 0.8f, -0.9f});
  cam->GetTransform().SetEulerAngles({5, 0, 0});
  for (int i = 0; i < 3; ++i) {
    window->PollEvents();
    engine.Step(1 / 60.f);
  }
  std::filesystem::create_directories("build/screens");
  EXPECT_TRUE(window->SaveScreenshot("build/screens/demo-price-tag.png"));
}

// The checkout from its own view with a laden belt and the bill on its screen, from the aisle,
// and closed.
TEST(StoreViews, CheckoutLadenBeltBillAndClosedSign) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  Window* shared = SharedWindow();
  if (!shared) GTEST_SKIP() << "no GL window could be opened";
  Window& window = *shared;
  views::GameStore store(window);
  ASSERT_TRUE(store.Ok()) << store.Error();
  store.SetHour(11);
  auto* manager = tillwick::CheckoutManager::Instance();
  ASSERT_TRUE(manager && !manager->Checkouts().empty());
  tillwick::Checkout* checkout = manager->Checkouts()[0];
  tillwick::ItemQuantity cart;
  const std::pair<int, float> lines[] = {{2, 1.25f}, {3, 4.10f}, {5, 0.95f}, {21, 1.80f}, {8, 6.40f}, {35, 0.45f}, {31, 7.99f}};
  for (auto [id, price] : lines) {
    cart.Products[id] = id == 2 ? 3 : id == 35 ? 4 : 1;
    cart.ProductPrice[id] = price;
  }
  checkout->StartCheckout(cart);
  store.Frames(40);
  // A few scanned: the screen lists them, the rest wait on the belt.
  std::vector<tillwick::Product*> units = checkout->Belt()->Products();
  for (size_t i = 0; i < 5 && i < units.size(); ++i) units[i]->Scan();
  store.Frames(80);
  std::filesystem::create_directories("build/screens");
  ASSERT_TRUE(checkout->InstantInteract());
  store.Frames(3);
  EXPECT_TRUE(window.SaveScreenshot("build/screens/checkout-vcam.png"));
  checkout->StopInteraction();
  // From the aisle, in front of the counter's tail.
  Transform& t = checkout->GetTransform();
  Vec3 feet = t.Position() + t.Forward() * 1.6f + t.Right() * 0.5f;
  Vec3 look = t.Position() - feet;
  store.SetView({feet.x, 0, feet.z}, std::atan2(look.x, look.z) * kRad2Deg);
  store.Frames(3);
  EXPECT_TRUE(window.SaveScreenshot("build/screens/checkout-aisle.png"));
  checkout->CustomInteract();
  store.Frames(3);
  EXPECT_TRUE(checkout->ClosedSignShown());
  EXPECT_TRUE(window.SaveScreenshot("build/screens/checkout-closed.png"));
}

}  // namespace
