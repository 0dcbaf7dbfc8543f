#pragma once
// A real engine at a fixed frame time, a save game in a real temporary data folder and the day's
// managers on one object, as the DayCycle prefab puts them in the store scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/LogWatch.h"
#include "engine/ui/UIText.h"
#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/FinishDayInput.h"
#include "game/days/StoreStatus.h"
#include "game/ui/OnboardingManager.h"

namespace tillwick::testing {

namespace fs = std::filesystem;

class DayFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.25f;

  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("tw_days_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    SaveManager::SetDataFolder(m_Dir.string());
    tw::ContentLibrary::Get().SetRoot(TW_CONTENT_DIR);
    m_Engine = std::make_unique<tw::Engine>();
    tw::EngineSetupOptions options;
    options.Physics = false;
    options.Navigation = false;
    tw::InstallSystems(*m_Engine, options);
  }
  void TearDown() override {
    FinishDayInput::Unregister(this);
    m_Engine.reset();
    m_Log.Check();
    tw::Time::SetTimeScale(1);
    SaveManager::SetDataFolder("");
    fs::remove_all(m_Dir);
  }

  tw::Scene& GetScene() { return m_Engine->GetScene(); }

  // The managers; `skipOnboarding` as the editor flag. Call Configure on the day before Build.
  void Build(bool skipOnboarding = true, float realMinutes = 10, int gameHours = 12, int startingHour = 8) {
    GetScene().BeginBatch();
    m_Managers = GetScene().CreateObject("Managers");
    Save = m_Managers->AddComponent<SaveManager>();
    Day = m_Managers->AddComponent<DayCycleManager>();
    Day->SetDayLength(realMinutes, gameHours, startingHour);
    DayText = std::make_unique<tw::UIText>("Day");
    Day->SetDayText(DayText.get());
    Status = m_Managers->AddComponent<StoreStatus>();
    Onboarding = m_Managers->AddComponent<OnboardingManager>();
    Onboarding->SkipOnboarding = skipOnboarding;
    BeforeWake();
    GetScene().EndBatch();
  }
  // A hook for tests that add components to the same batch.
  virtual void BeforeWake() {}

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) m_Engine->Step(kDt);
  }
  // Steps until the condition holds; false after maxFrames.
  template <class F>
  bool StepUntil(F&& condition, int maxFrames = 100000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }
  // Registers a player: its finish-the-day input, disabled event and interaction flag.
  void RegisterPlayer() {
    FinishDayInput input;
    input.OnFinishDay = &PlayerFinishDay;
    input.OnDisable = &PlayerDisabled;
    input.InInteraction = [this] { return PlayerInInteraction; };
    FinishDayInput::Register(this, input);
  }
  size_t CountSaves() const {
    size_t n = 0;
    for (auto& e : fs::directory_iterator(m_Dir)) n += e.path().extension() == ".es3";
    return n;
  }

  fs::path m_Dir;
  // A warning or error the test did not announce (m_Log.Expect) fails it.
  tw::test::LogWatch m_Log;
  std::unique_ptr<tw::Engine> m_Engine;
  tw::GameObject* m_Managers = nullptr;
  SaveManager* Save = nullptr;
  DayCycleManager* Day = nullptr;
  StoreStatus* Status = nullptr;
  OnboardingManager* Onboarding = nullptr;
  std::unique_ptr<tw::UIText> DayText;
  tw::Event<> PlayerFinishDay;
  tw::Event<> PlayerDisabled;
  bool PlayerInInteraction = false;
};

}  // namespace tillwick::testing
