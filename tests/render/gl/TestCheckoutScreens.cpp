// The store's checkout as the player sees it, saved to build/screens/ for looking at: a laden
// belt with the bill on the screen from the checkout's own view and from the aisle, and the
// counter closed. Skips without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/checkout/Checkout.h"
#include "game/checkout/CheckoutBelt.h"
#include "game/checkout/CheckoutManager.h"
#include "game/checkout/CheckoutScreen.h"
#include "game/stock/Product.h"
#include "render/Window.h"
#include "tests/render/GameStoreViews.h"

using namespace tw;
using namespace tw::render;

namespace {

TEST(CheckoutScreens, ALadenBeltTheBillAndTheClosedSign) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  Window window;
  WindowOptions o;
  o.Width = 1280;
  o.Height = 720;
  o.VSync = false;
  if (!window.Open(o)) GTEST_SKIP() << "no GL window could be opened";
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
