#pragma once
// "Main Scene" as the game builds it, from a save written into a scratch data folder first (or
// none: a new game), at a fixed step and a fixed seed: the common ground of play tests that set a
// store up from its saved records. A warning or an error in the log fails the test unless the test
// said it expects it. Each subsystem's tests name their own fixture after it (a suite name).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIText.h"
#include "game/GameStart.h"
#include "game/core/SaveFiles.h"
#include "game/core/SaveManager.h"
#include "tests/support/LogWatch.h"

namespace tillwick::testing {

namespace fs = std::filesystem;

class SavedStoreScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 30.0f;

  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parametrized names hold slashes
    m_Dir = fs::temp_directory_path() / ("tw_scene_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    GameStartOptions options;
    options.ContentDir = TW_CONTENT_DIR;
    options.DataDir = m_Dir.string();
    std::string error;
    ASSERT_TRUE(StartGame(m_Engine, options, error)) << error;
    tw::Random::Seed(17);
  }
  void TearDown() override {
    m_Log.Check();
    SaveManager::SetDataFolder("");
    fs::remove_all(m_Dir);
  }

  // A save holding these containers (by save key: "Progression", "Price", "Onboarding"...), then
  // the scene loaded from it. The tutorial is done unless the document says otherwise.
  void LoadFrom(nlohmann::json document) {
    if (!document.contains("Onboarding")) document["Onboarding"] = {{"Step", 18}};
    WriteSave("01-01-2026-08-00-00.es3", document);
    LoadScene();
  }
  // A new game: no save at all.
  void LoadNewGame() { LoadScene(); }

  void WriteSave(const std::string& name, const nlohmann::json& document) {
    std::ofstream(m_Dir / name) << document.dump();
    // Older than anything the game writes.
    fs::last_write_time(m_Dir / name, fs::file_time_type::clock::now() - std::chrono::hours(24));
  }
  void LoadScene() {
    ASSERT_TRUE(m_Engine.LoadScene("Main Scene"));
    Step(3);
  }
  // Saves as the pause menu does and loads the newest save into the scene again.
  void SaveAndReload() {
    ASSERT_TRUE(SaveManager::Instance()->Save());
    // A later save in the same second would share the name; the reload reads this one.
    LoadScene();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) m_Engine.Step(kDt);
  }
  void Seconds(float s) { Step(int(s / kDt + 0.5f)); }

  tw::CommandResult Command(const std::string& line) {
    tw::CommandResult r = tw::CommandRegistry::Get().Execute(line);
    Step();
    return r;
  }
  nlohmann::ordered_json State(const std::string& key) { return tw::CommandRegistry::Get().State()[key]; }

  tw::UIText* Text(const std::string& path) const { return tw::UICanvas::Current()->Find<tw::UIText>(path); }
  tw::UIElement* UI(const std::string& path) const { return tw::UICanvas::Current()->Find(path); }

  nlohmann::json NewestSave() const {
    std::ifstream in(SaveFiles::ListNewestFirst(m_Dir).front());
    return nlohmann::json::parse(in);
  }

  tw::test::LogWatch m_Log;  // before the engine: it watches the whole life of the scene
  fs::path m_Dir;
  tw::Engine m_Engine;
};

}  // namespace tillwick::testing
