#pragma once
// The game started the way the app starts it (every system, the shipped content), saves in a
// scratch folder of the test's own, the silent audio and the headless screen fresh. Scenes load
// by name; clicks go through the pointer like a player's; frames step at 1/60 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Audio.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UICanvas.h"
#include "game/GameStart.h"
#include "game/core/SaveManager.h"
#include "tests/support/LogWatch.h"

namespace tillwick::testing {

namespace fs = std::filesystem;

class MenuFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("tw_menus_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    tw::Audio::Reset();
    tw::Screen::Reset();
    Restart();
  }
  void TearDown() override {
    m_Engine.reset();
    m_Log.Check();
    tw::Time::SetTimeScale(1);
    tw::Audio::Reset();
    tw::Screen::Reset();
    SaveManager::SetDataFolder("");
    fs::remove_all(m_Dir);
  }

  // A fresh engine over the same save folder, as a new run of the app.
  void Restart(bool touch = false) {
    m_Engine.reset();
    m_Engine = std::make_unique<tw::Engine>();
    GameStartOptions options;
    options.ContentDir = TW_CONTENT_DIR;
    options.DataDir = m_Dir.string();
    options.Touch = touch;
    std::string error;
    ASSERT_TRUE(StartGame(*m_Engine, options, error)) << error;
  }
  void Load(const std::string& scene) { ASSERT_TRUE(m_Engine->LoadScene(scene)); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) m_Engine->Step(kDt);
  }
  template <class F>
  bool StepUntil(F&& condition, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }
  // Clicks through the pointer and steps until the click has landed.
  void Click(const std::string& path) {
    tw::UICanvas* canvas = tw::UICanvas::Current();
    ASSERT_NE(canvas, nullptr);
    tw::UIElement* e = canvas->Find(path);
    ASSERT_NE(e, nullptr) << path;
    ASSERT_TRUE(canvas->Click(e)) << path << " is not visible";
    Step(2);
  }
  void TapKey(tw::KeyCode key) {
    tw::Input::Current()->QueueKey(key, true);
    tw::Input::Current()->QueueKey(key, false);
    Step(2);
  }
  tw::UIElement* UI(const std::string& path) { return tw::UICanvas::Current()->Find(path); }
  bool Shown(const std::string& path) {
    tw::UIElement* e = UI(path);
    return e && e->ActiveInHierarchy();
  }
  const std::string& SceneName() { return m_Engine->SceneName(); }

  std::vector<fs::path> Saves() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(m_Dir))
      if (e.path().extension() == ".es3") out.push_back(e.path());
    return out;
  }
  // The newest save, read back as the game reads it.
  struct SavedGame {
    int Day = 0;
    float Money = 0;
    SettingsContainer Settings;
  };
  SavedGame NewestSave() {
    SaveManager reader;
    reader.Load();
    return {reader.Progression.CurrentDay, reader.Progression.Money, reader.Settings};
  }
  // A save of a game in progress, written as the game writes one.
  void WriteSave(int day, int fov) {
    SaveManager writer;
    writer.Progression.CurrentDay = day;
    writer.Progression.Money = 2500;
    writer.Settings.FOV = fov;
    writer.Save();
  }
  int Interstitials() const { return m_Log.Capture().CountContaining("Services: interstitial requested"); }

  tw::test::LogWatch m_Log;
  fs::path m_Dir;
  std::unique_ptr<tw::Engine> m_Engine;
};

}  // namespace tillwick::testing
