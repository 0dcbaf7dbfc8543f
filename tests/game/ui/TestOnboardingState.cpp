/*
 * Checks how tutorial progress moves, is saved and holds back the day clock, without loading a
 * scene from the game's content. The fixture puts the four managers on one object in an engine
 * without physics or navigation. Tests drive the onboarding manager directly, then read the
 * outcome from it, from the save's onboarding fields or from the day manager's clock. Waits pass
 * only when a test steps frames.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/setup/EngineSetup.h"
#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreStatus.h"
#include "game/ui/OnboardingManager.h"

using namespace tillwick;

namespace {

// The tutorial's state on a new game's save (an empty data folder of its own; nothing saves).
class OnboardingState : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders. Ids
    // get reused, so the folder is emptied before use as well as after.
    m_Dir = std::filesystem::temp_directory_path() / ("tw_onboarding_" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_Dir);
    SaveManager::SetDataFolder(m_Dir.string());
    tw::EngineSetupOptions options;
    options.Physics = false;
    options.Navigation = false;
    tw::InstallSystems(m_Engine, options);
    auto& scene = m_Engine.GetScene();
    scene.BeginBatch();
    auto* o = scene.CreateObject("Managers");
    m_Save = o->AddComponent<SaveManager>();
    m_Day = o->AddComponent<DayCycleManager>();
    m_Status = o->AddComponent<StoreStatus>();
    m_Onboarding = o->AddComponent<OnboardingManager>();
    scene.EndBatch();
    m_Save->Clear();
  }
  // The data folder and the time scale are set through static calls, so they outlast the fixture
  // and would reach the next test in this process.
  void TearDown() override {
    SaveManager::SetDataFolder("");
    std::filesystem::remove_all(m_Dir);
    tw::Time::SetTimeScale(1);
  }
  // Each frame is a quarter of a second, which binary floats hold exactly: a 2 s wait is eight
  // frames.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) m_Engine.Step(0.25f);
  }

  std::filesystem::path m_Dir;
  tw::Engine m_Engine;
  SaveManager* m_Save = nullptr;
  DayCycleManager* m_Day = nullptr;
  StoreStatus* m_Status = nullptr;
  OnboardingManager* m_Onboarding = nullptr;
};

}  // namespace

TEST_F(OnboardingState, StepsForwardToTheSaveAndCompleteAfterTheLast) {
  Step();
  EXPECT_EQ(m_Onboarding->Step(), 0);
  int completed = 0;
  m_Onboarding->onOnboardingCompleted.Add(this, [&] { ++completed; });
  // Starting one short of the last step makes the first advance land on it and the second pass it,
  // which stores StepCount and raises the event once.
  m_Onboarding->SetStep(OnboardingManager::ApproveCardReader - 1);
  m_Onboarding->NextStep(0, false);
  EXPECT_EQ(m_Save->Onboarding.Step, OnboardingManager::ApproveCardReader);
  EXPECT_FALSE(m_Onboarding->Completed());
  EXPECT_EQ(completed, 0);
  m_Onboarding->NextStep(0, false);
  EXPECT_TRUE(m_Onboarding->Completed());
  EXPECT_EQ(m_Save->Onboarding.Step, OnboardingManager::StepCount);
  EXPECT_EQ(completed, 1);
}

// The step advances at once, so a second placement during the shelf step's wait cannot skip the
// bin step; the wait only delays what the next step shows.
TEST_F(OnboardingState, WaitDelaysShowingNotAdvancing) {
  m_Onboarding->SetStep(OnboardingManager::PlaceProducts);
  Step();
  m_Onboarding->NextStep(2, false);
  EXPECT_EQ(m_Onboarding->Step(), OnboardingManager::TrashBin);
  // The open-the-store step moves on by itself when the store is open already, after the wait.
  m_Onboarding->SetStep(OnboardingManager::SetPrice);
  m_Status->SetIsOpen(true);
  m_Onboarding->NextStep(2, false);
  EXPECT_EQ(m_Onboarding->Step(), OnboardingManager::OpenStore);
  // Seven frames are 1.75 s, still inside the 2 s wait; two more make 2.25 s, past it.
  Step(7);
  EXPECT_EQ(m_Onboarding->Step(), OnboardingManager::OpenStore);
  Step(2);
  EXPECT_EQ(m_Onboarding->Step(), OnboardingManager::WaitForCustomer);
}

TEST_F(OnboardingState, FinishingTheCashPaymentStartsTheClock) {
  Step();
  m_Status->SetIsOpen(true);
  EXPECT_FALSE(m_Day->DayCycling());  // the tutorial holds the clock
  m_Onboarding->SetStep(OnboardingManager::ApproveCheckout);
  m_Onboarding->NextStep(0, false);
  EXPECT_TRUE(m_Day->DayCycling());
}

TEST_F(OnboardingState, SkippedTutorialNeverAdvancesAndOpensTheClock) {
  // Set before the first frame, so the manager never runs one with the tutorial on.
  m_Onboarding->SkipOnboarding = true;
  Step();
  m_Onboarding->NextStep(0, false);
  EXPECT_EQ(m_Onboarding->Step(), 0);
  m_Status->SetIsOpen(true);
  EXPECT_TRUE(m_Day->DayCycling());
}

TEST_F(OnboardingState, LightsNoticeIsRecordedWhenHidden) {
  Step();
  // A notice still on screen does not count as seen; hiding it sets the flag and copies it to the
  // save.
  m_Onboarding->ShowLightsTutorial(true);
  EXPECT_TRUE(m_Onboarding->ShowingLights());
  EXPECT_FALSE(m_Onboarding->Lights());
  m_Onboarding->ShowLightsTutorial(false);
  EXPECT_FALSE(m_Onboarding->ShowingLights());
  EXPECT_TRUE(m_Onboarding->Lights());
  EXPECT_TRUE(m_Save->Onboarding.LightsTutorial);
}
