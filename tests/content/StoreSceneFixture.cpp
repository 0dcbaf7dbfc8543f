#include "tests/content/StoreSceneFixture.h"

#include <unistd.h>

#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/runtime/Log.h"
#include "engine/setup/EngineSetup.h"
#include "game/Game.h"
#include "game/core/Catalogue.h"
#include "game/core/IDManager.h"
#include "game/core/SaveManager.h"

namespace tw::test {

namespace {
std::filesystem::path SaveFolder() {
  return std::filesystem::temp_directory_path() / ("tw_scene_saves_" + std::to_string(::getpid()));
}
}  // namespace

void StoreSceneTest::TearDownTestSuite() { std::filesystem::remove_all(SaveFolder()); }

void StoreSceneTest::SetUpTestSuite() {
  static bool once = false;
  if (once) return;
  once = true;
  RegisterAllEngineComponents();
  tillwick::RegisterGame();
  auto& content = ContentLibrary::Get();
  content.SetRoot(TW_CONTENT_DIR);
  std::string error;
  ASSERT_TRUE(content.LoadPrefabs(error)) << error;
  ASSERT_TRUE(content.CheckPrefabs(error)) << error;
  auto catalogue = tillwick::Catalogue::LoadFromDirectory(tillwick::CatalogueDirectory(content.Root()));
  ASSERT_TRUE(catalogue.Ok());
  tillwick::IDManager::SetDefaultCatalogue(catalogue.Value);
  auto saves = SaveFolder();
  std::filesystem::remove_all(saves);
  std::filesystem::create_directories(saves);
  tillwick::SaveManager::SetDataFolder(saves.string());
}

void StoreSceneTest::SetUp() {
  std::filesystem::create_directories(SaveFolder());
  InstallSystems(m_Engine);
  m_Engine.SetSceneBuilder([](Scene& scene, const std::string& name) {
    std::string error;
    bool ok = ContentLibrary::Get().BuildScene(scene, name, error);
    if (!ok) ADD_FAILURE() << error;
    return ok;
  });
  LogCapture log;
  m_Loaded = m_Engine.LoadScene("Main Scene");
  m_LoadErrors = log.Count(LogLevel::ERROR);
  ASSERT_TRUE(m_Loaded);
}

GameObject* StoreSceneTest::Object(const std::string& root, const std::string& path) {
  for (GameObject* r : GetScene().Roots()) {
    if (r->Name != root) continue;
    if (path.empty()) return r;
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
  ASSERT_FALSE(nav->Mesh().ObstaclesPending());
}

}  // namespace tw::test
