/*
 * Starts the game's main scene anew for each test and lets tests look up objects, advance frames
 * and wait for navigation. The save folder outlives a single test: it is emptied before the suite,
 * shared by its tests and removed after the last.
 */
#include "tests/content/StoreSceneFixture.h"

#include <unistd.h>

#include <filesystem>

#include "engine/navigation/NavigationWorld.h"
#include "engine/runtime/Log.h"
#include "game/GameStart.h"

namespace tw::test {

namespace {
std::filesystem::path SaveFolder() {
  // The process id keeps test programs running side by side out of each other's saves.
  return std::filesystem::temp_directory_path() / ("tw_scene_saves_" + std::to_string(::getpid()));
}
}  // namespace

void StoreSceneTest::ClearSaves() {
  std::filesystem::remove_all(SaveFolder());
  std::filesystem::create_directories(SaveFolder());
}

void StoreSceneTest::TearDownTestSuite() { std::filesystem::remove_all(SaveFolder()); }

void StoreSceneTest::SetUpTestSuite() {
  auto saves = SaveFolder();
  std::filesystem::remove_all(saves);
  std::filesystem::create_directories(saves);
}

void StoreSceneTest::SetUp() {
  std::filesystem::create_directories(SaveFolder());
  tillwick::GameStartOptions options;
  options.ContentDir = TW_CONTENT_DIR;
  options.DataDir = SaveFolder().string();
  options.Scene = "Main Scene";
  std::string error;
  m_Loaded = tillwick::StartGame(m_Engine, options, error);
  ASSERT_TRUE(m_Loaded) << error;
}

GameObject* StoreSceneTest::Object(const std::string& root, const std::string& path) {
  for (GameObject* r : GetScene().Roots()) {
    if (r->Name != root) continue;
    if (path.empty()) return r;
    // A root without the path does not end the search, since a later root may share its name.
    if (GameObject* o = r->FindChild(path)) return o;
  }
  return nullptr;
}

void StoreSceneTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) m_Engine.Step(kDt);
}

void StoreSceneTest::SettleNavigation() {
  NavigationWorld* nav = NavigationWorld::Current();
  for (int i = 0; i < 200 && nav->Mesh().ObstaclesPending(); ++i) Step();
  Step();
  // A failed ASSERT here returns from this helper alone; the calling test carries on.
  ASSERT_FALSE(nav->Mesh().ObstaclesPending());
}

}  // namespace tw::test
