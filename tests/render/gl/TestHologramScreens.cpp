// The placing hologram drawn for real, to be looked at: green on the shop floor, red against a
// shelf; and the bin a carried box is thrown into. Skips without a display (run under xvfb-run to include it); the pictures go to
// build/screens/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Engine.h"
#include "game/GameStart.h"
#include "render/RenderSystem.h"
#include "render/Window.h"
#include "tests/game/player/TestCarrying.h"

using namespace tw;
using namespace tw::render;
using tillwick::test::TestCarryMode;

TEST(HologramScreens, GreenOnTheFloorRedAgainstAShelfAndTheBin) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  Engine engine;
  auto saves = std::filesystem::temp_directory_path() / ("tw_hologram_screens_" + std::to_string(::getpid()));
  std::filesystem::create_directories(saves);
  tillwick::GameStartOptions options;
  options.ContentDir = TW_CONTENT_DIR;
  options.DataDir = saves.string();
  std::string error;
  ASSERT_TRUE(tillwick::StartGame(engine, options, error)) << error;
  Window window;
  WindowOptions o;
  o.Width = 1280;
  o.Height = 720;
  o.VSync = false;
  if (!window.Open(o)) GTEST_SKIP() << "no GL window could be opened";
  Input::Current()->SetWindowSize({float(o.Width), float(o.Height)});
  // The test mode joins the player before it wakes, as the modes of the prefab do.
  TestCarryMode* mode = nullptr;
  engine.SetSceneBuilder([&](Scene& scene, const std::string& name) {
    scene.BeginBatch();
    bool ok = ContentLibrary::Get().BuildScene(scene, name, error);
    if (ok)
      if (GameObject* p = scene.Find("Player")) mode = p->AddComponent<TestCarryMode>();
    scene.EndBatch();
    return ok;
  });
  engine.AddSystem(std::make_unique<RenderSystem>(engine, window), 1000);
  ASSERT_TRUE(engine.LoadScene("Main Scene")) << error;
  ASSERT_NE(mode, nullptr);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      window.PollEvents();
      engine.Step(1 / 60.f);
    }
  };
  frames(5);
  GameObject* player = engine.GetScene().Find("Player");
  auto* fpc = player->GetComponent<tillwick::FirstPersonController>();
  auto* holder = tillwick::PlayerObjectHolder::Instance();
  Input& input = *Input::Current();
  std::filesystem::create_directories("build/screens");

  struct Shot {
    Vec3 Feet;
    float Heading, FloorDistance;
    Color Expected;
    const char* File;
  };
  // A crate a step ahead on the open floor; then one pushed against the middle shelf's front.
  for (Shot s : {Shot{{0.6f, 0, 3}, -20, 1.7f, tillwick::IPlacingMode::kFree, "build/screens/hologram-floor.png"},
                 Shot{{-1.7f, 0, 4}, 0, 1.72f, tillwick::IPlacingMode::kBlocked, "build/screens/hologram-shelf.png"}}) {
    player->GetTransform().SetPositionAndRotation(s.Feet, Quat::Euler(0, s.Heading, 0));
    frames(2);
    // Picked up as the crosshair would: made current, then used.
    GameObject* crate = tillwick::test::BuildTestCrate(engine.GetScene(), s.Feet + player->GetTransform().Forward() * 1.2f);
    tillwick::PlayerInteraction::Instance()->SetCurrentInteractable(crate->GetComponent<tillwick::test::TestCrate>());
    tillwick::PlayerInteraction::Instance()->Interact(false, false);
    float eye = 1.62f;
    tillwick::test::AimAtPitch(*fpc, input, std::atan2(eye, s.FloorDistance) * kRad2Deg);
    frames(25);
    input.QueueKey(KeyCode::T, true);
    frames(1);
    input.QueueKey(KeyCode::T, false);
    frames(40);
    auto* placing = crate->GetComponent<tillwick::IPlacingMode>();
    EXPECT_TRUE(holder->OnSurface()) << s.File;
    EXPECT_EQ(placing->HologramColor(), s.Expected) << s.File;
    EXPECT_TRUE(window.SaveScreenshot(s.File));
    // Put it back in the hands and away, for the next picture.
    input.QueueKey(KeyCode::ESCAPE, true);
    frames(1);
    input.QueueKey(KeyCode::ESCAPE, false);
    frames(1);
    holder->ThrowObjectToBin();
    tillwick::PlayerInteraction::Instance()->InteractionEnd(mode);
    engine.GetScene().Destroy(crate);
    frames(2);
  }
  // The shop's bin in its corner, from where a player carrying a box would aim at it.
  GameObject* bin = engine.GetScene().Find("Spots")->FindChild("TrashBin");
  ASSERT_NE(bin, nullptr);
  Vec3 at = bin->GetTransform().Position();
  player->GetTransform().SetPositionAndRotation(at + Vec3{1.6f, 0, -1.2f}, Quat::Euler(0, -53, 0));
  tillwick::test::AimAtPitch(*fpc, input, 28);
  frames(3);
  EXPECT_TRUE(window.SaveScreenshot("build/screens/trash-bin.png"));
  std::filesystem::remove_all(saves);
}
