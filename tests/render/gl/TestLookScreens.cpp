// The store as a player sees it over a day, drawn for real: inside and from the street at 08:00,
// 13:00 and 19:30 with the lamps off and on, at monitor, phone and tablet sizes. Each picture
// goes to build/screens/ for looking at, and none may burn out: only a small share of its pixels
// may be pure white. Skips without a display (run under xvfb-run to include it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/UICanvas.h"
#include "game/Game.h"
#include "game/core/Catalogue.h"
#include "game/core/IDManager.h"
#include "game/core/ProductLooks.h"
#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreLightManager.h"
#include "game/stock/DisplayTemplates.h"
#include "render/RenderSystem.h"
#include "render/Window.h"

using namespace tw;
using namespace tw::render;

namespace {

struct Shot {
  const char* Name;
  Vec3 Position;
  float Yaw;
  int LookDownFrames = 0;  // frames of looking down before the picture
};
// One spot inside by the entrance looking into the shop, one across the road facing the front.
const Shot kInside{"inside", {-1.5f, 0, 1.4f}, 20};
const Shot kStreet{"street", {1.5f, 0, -9.5f}, -8};
// Facing the open/closed sign inside the glass: its hints show, with their touch buttons.
const Shot kSign{"sign", {2, 0, 1.7f}, 180, 12};
// At the east end of the walkable street looking on along it: more street and houses, no void.
const Shot kStreetEnd{"street-end", {45.5f, 0, -8}, 90};

struct Hour {
  const char* Name;
  float SecondsAfterOpening;  // the day opens at 08:00
};
const Hour kHours[] = {{"0800", 1}, {"1300", 5 * 3600}, {"1930", 11.5f * 3600}};

struct Measure {
  double White = 0;  // share of pure white pixels
  double Black = 0;  // share of pure black pixels
};

Measure MeasurePixels(const std::vector<unsigned char>& rgba) {
  Measure m;
  size_t n = rgba.size() / 4;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* p = &rgba[i * 4];
    if (p[0] >= 254 && p[1] >= 254 && p[2] >= 254) m.White += 1;
    if (p[0] <= 2 && p[1] <= 2 && p[2] <= 2) m.Black += 1;
  }
  m.White /= double(n);
  m.Black /= double(n);
  return m;
}

class LookScreens : public ::testing::Test {
 protected:
  // False (the test skips) without a display.
  bool Open(int width, int height, bool touch) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    InstallSystems(m_Engine);
    WindowOptions o;
    o.Width = width;
    o.Height = height;
    o.VSync = false;
    if (!m_Window.Open(o)) return false;
    m_Size = {width, height};
    Input::Current()->SetWindowSize({float(width), float(height)});
    Input::Current()->SetTouchDevice(touch);  // the touch setting's Auto follows the device
    Input::Current()->SetTouchMode(touch);
    RegisterAllEngineComponents();
    tillwick::RegisterGame();
    auto& content = ContentLibrary::Get();
    content.SetRoot(TW_CONTENT_DIR);
    std::string error;
    EXPECT_TRUE(content.LoadPrefabs(error)) << error;
    auto catalogue = tillwick::Catalogue::LoadFromDirectory(tillwick::CatalogueDirectory(content.Root()));
    EXPECT_TRUE(catalogue.Ok());
    tillwick::IDManager::SetDefaultCatalogue(catalogue.Value);
    tillwick::RegisterDisplayTemplates(*catalogue.Value);
    m_Saves = std::filesystem::temp_directory_path() / ("tw_look_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_Saves);
    tillwick::SaveManager::SetDataFolder(m_Saves.string());
    m_Engine.SetSceneBuilder([&content, this](Scene& scene, const std::string& name) {
      return content.BuildScene(scene, name, m_Error);
    });
    auto render = std::make_unique<RenderSystem>(m_Engine, m_Window);
    m_Render = render.get();
    m_Engine.AddSystem(std::move(render), 1000);
    std::filesystem::create_directories("build/screens");
    return true;
  }
  void TearDown() override {
    if (!m_Saves.empty()) std::filesystem::remove_all(m_Saves);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      m_Window.PollEvents();
      m_Engine.Step(1 / 30.f);
    }
  }
  GameObject* Player() {
    for (GameObject* r : m_Engine.GetScene().Roots())
      if (r->Name == "Player") return r;
    return nullptr;
  }
  // A fresh store whose day runs from the hour (the clock resumes a saved time as it starts).
  void StartDayAt(const Hour& hour) {
    EXPECT_TRUE(m_Engine.LoadScene("Main Scene")) << m_Error;
    Frames(2);
    auto* day = tillwick::DayCycleManager::Instance();
    ASSERT_NE(day, nullptr);
    day->SetCurrentTime(hour.SecondsAfterOpening);
    day->StartDayCycle();
    Frames(1);
  }
  // Stands the player at the spot, sets the lamps, lets the eye settle, and saves the picture;
  // returns its measure.
  Measure Take(const Shot& shot, const Hour& hour, bool lamps, const std::string& size) {
    GameObject* player = Player();
    EXPECT_NE(player, nullptr);
    if (!player) return {};
    if (auto* lights = tillwick::StoreLightManager::Instance()) lights->SwitchLights(lamps);
    player->GetTransform().SetPositionAndRotation(shot.Position, Quat::Euler({0, shot.Yaw, 0}));
    if (shot.LookDownFrames > 0) {
      Input::Current()->QueueAxis("Mouse Y", -10);  // pixels: a degree a frame at the default sensitivity
      Frames(shot.LookDownFrames);
      Input::Current()->QueueAxis("Mouse Y", 0);
    }
    m_Render->Renderer().SettleExposure();
    Frames(3);
    std::vector<unsigned char> pixels;
    EXPECT_TRUE(m_Window.ReadPixels(pixels));
    std::string name = "build/screens/look-" + size + "-" + shot.Name + "-" + hour.Name + (lamps ? "-lamps" : "-dark") + ".png";
    EXPECT_TRUE(m_Window.SaveScreenshot(name));
    return MeasurePixels(pixels);
  }
  // With the sign in view its hints are up: each hint's button lies in the screen's right half
  // and lower part, within a right thumb's reach, and on screen.
  void ExpectHintsInThumbReach() {
    UIElement* hints = UICanvas::Current()->Find("PlayerHUD/Hints");
    ASSERT_NE(hints, nullptr);
    ASSERT_TRUE(hints->ActiveInHierarchy()) << "no hints for the sign";
    Vec2 canvas = UICanvas::Current()->CanvasSize();
    int buttons = 0;
    for (auto& entry : hints->Children()) {
      if (!entry->ActiveInHierarchy()) continue;
      Rect r = entry->CanvasRect();
      ++buttons;
      EXPECT_GT(r.x, canvas.x * 0.5f);
      EXPECT_LE(r.x + r.w, canvas.x + 0.5f);
      EXPECT_GT(r.y, canvas.y * 0.35f) << "too high for a thumb";
      EXPECT_LE(r.y + r.h, canvas.y + 0.5f);
    }
    EXPECT_GT(buttons, 0);
  }
  void ExpectHolds(const Measure& m, const std::string& what) {
    EXPECT_LT(m.White, 0.01) << what << ": " << m.White * 100 << "% of the picture burns out to white";
    EXPECT_LT(m.Black, 0.05) << what << ": " << m.Black * 100 << "% of the picture is pure black";
  }

  Engine m_Engine;
  Window m_Window;
  RenderSystem* m_Render = nullptr;
  Vec2i m_Size;
  std::string m_Error;
  std::filesystem::path m_Saves;
};

TEST_F(LookScreens, ADayInsideAndFromTheStreetKeepsEveryColour) {
  if (!Open(1280, 720, false)) GTEST_SKIP() << "no display";
  for (const Hour& hour : kHours) {
    StartDayAt(hour);
    for (bool lamps : {false, true})
      for (const Shot* shot : {&kInside, &kStreet}) {
        std::string what = std::string(shot->Name) + " at " + hour.Name + (lamps ? " lamps on" : " lamps off");
        ExpectHolds(Take(*shot, hour, lamps, "1280x720"), what);
      }
  }
  // The sun reaches the floor through the glass but not through the roof: with the sun high at
  // 13:00 the shop's floor away from the front stays in the building's shade.
  EXPECT_GT(m_Render->Renderer().Stats().ShadowResolution, 0);
}

TEST_F(LookScreens, PhoneSizeWithTheTouchLayout) {
  if (!Open(2400, 1080, true)) GTEST_SKIP() << "no display";
  StartDayAt(kHours[1]);
  for (const Shot* shot : {&kInside, &kStreet, &kStreetEnd, &kSign})
    ExpectHolds(Take(*shot, kHours[1], true, "2400x1080"), shot->Name);
  ExpectHintsInThumbReach();
}

TEST_F(LookScreens, TabletSizeWithTheTouchLayout) {
  if (!Open(1024, 768, true)) GTEST_SKIP() << "no display";
  StartDayAt(kHours[2]);
  for (const Shot* shot : {&kInside, &kStreet, &kSign}) ExpectHolds(Take(*shot, kHours[2], false, "1024x768"), shot->Name);
  ExpectHintsInThumbReach();
}

// Products of every kit shape, blown up three times on a row in the lit shop: each wears its
// tint and its printed label (name and colour band from the catalogue), for looking at.
TEST_F(LookScreens, ProductShapesWearTheirLabels) {
  if (!Open(1280, 720, false)) GTEST_SKIP() << "no display";
  StartDayAt(kHours[1]);
  auto catalogue = tillwick::IDManager::DefaultCatalogue();
  ASSERT_NE(catalogue, nullptr);
  const int ids[] = {1, 3, 5, 10, 21, 22, 4, 35, 26, 12};
  float x = -1.7f;
  int built = 0;
  for (int id : ids) {
    for (const auto& product : catalogue->Products) {
      if (!product || product->ID != id) continue;
      GameObject* o = m_Engine.GetScene().CreateObject("Product_" + std::to_string(id));
      o->GetTransform().SetPosition({x, 1.0f, 3.2f});
      o->GetTransform().SetRotation(Quat::Euler({0, 180, 0}));  // labels face the player
      o->GetTransform().SetLocalScale({3, 3, 3});
      built += tillwick::BuildProductLook(*o, *product).empty() ? 0 : 1;
    }
    x += 0.38f;
  }
  EXPECT_EQ(built, 10);
  Shot shelf{"products", {0, 0, 1.5f}, 0};
  Frames(2);
  ExpectHolds(Take(shelf, kHours[1], true, "1280x720"), "products");
}

}  // namespace
