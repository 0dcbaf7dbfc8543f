#pragma once
// "Main Scene" as the game builds it, loaded from a save written into a scratch data folder
// first, at a fixed step: for play tests of the day's end that start at closing time. A warning or
// an error in the log fails the test unless the test said it expects it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIText.h"
#include "game/GameStart.h"
#include "game/core/SaveFiles.h"
#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"
#include "tests/support/LogWatch.h"

namespace tillwick::testing {

namespace fs = std::filesystem;

class StatementScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 30.0f;

  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("tw_statement_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    GameStartOptions options;
    options.ContentDir = TW_CONTENT_DIR;
    options.DataDir = m_Dir.string();
    std::string error;
    ASSERT_TRUE(StartGame(m_Engine, options, error)) << error;
  }
  void TearDown() override {
    m_Log.Check();
    SaveManager::SetDataFolder("");
    fs::remove_all(m_Dir);
  }

  // A save at closing time of `day` (the store open, the clock past its end), with more fields
  // of the progression container merged in, then the scene loaded from it.
  void LoadAtClosingTime(int day, const nlohmann::json& progression = nlohmann::json::object(),
                         const nlohmann::json& more = nlohmann::json::object()) {
    nlohmann::json p = {{"CurrentDay", day}, {"CurrentTime", 12 * 3600 + 60}, {"IsStoreOpen", true}};
    p.update(progression);
    nlohmann::json document = {{"Progression", p}};
    document.update(more);
    WriteSave("01-01-2026-08-00-00.es3", document);
    LoadScene();
  }
  void WriteSave(const std::string& name, const nlohmann::json& document) {
    std::ofstream(m_Dir / name) << document.dump();
    // Older than anything the game writes.
    fs::last_write_time(m_Dir / name, fs::file_time_type::clock::now() - std::chrono::hours(24));
  }
  void LoadScene() {
    ASSERT_TRUE(m_Engine.LoadScene("Main Scene"));
    Step(3);
  }

  // A warning or error containing the fragment is part of what the test plays.
  void ExpectLog(const std::string& fragment) { m_Log.Expect(fragment); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) m_Engine.Step(kDt);
  }
  void Seconds(float s) { Step(int(s / kDt + 0.5f)); }
  void TapKey(tw::KeyCode key) {
    tw::Input::Current()->QueueKey(key, true);
    Step();
    tw::Input::Current()->QueueKey(key, false);
    Step();
  }
  // The player's finish-the-day key, then the statement's entrance played out.
  void FinishTheDay() {
    TapKey(tw::KeyCode::KEYPAD_ENTER);
    ASSERT_TRUE(DayCycleManager::Instance()->DayFinished()) << "the day could not be finished";
    Seconds(3);
  }
  // Clicks through the input model, as a player's tap.
  bool Click(const std::string& path) {
    bool queued = tw::UICanvas::Current()->ClickPath(path);
    Step(3);  // down, up (the click), and the frame that follows it
    return queued;
  }

  tw::UIText* Text(const std::string& path) const { return tw::UICanvas::Current()->Find<tw::UIText>(path); }
  tw::UIElement* UI(const std::string& path) const { return tw::UICanvas::Current()->Find(path); }

  std::vector<fs::path> Saves() const { return SaveFiles::ListNewestFirst(m_Dir); }
  nlohmann::json NewestSave() const {
    std::ifstream in(Saves().front());
    return nlohmann::json::parse(in);
  }

  tw::test::LogWatch m_Log;  // before the engine: it watches the whole life of the scene
  fs::path m_Dir;
  tw::Engine m_Engine;
};

}  // namespace tillwick::testing
