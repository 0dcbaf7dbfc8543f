#include "engine/content/ContentLibrary.h"
#include "engine/graphics/Renderables.h"
#include "engine/runtime/Audio.h"
#include "engine/runtime/Random.h"
#include "engine/setup/EngineSetup.h"
#include "game/core/CoreComponents.h"
#include "game/core/SettingsSO.h"
#include "game/Game.h"
#include "game/GameStart.h"
#include "game/days/CeilingLight.h"
#include "game/days/DaysRegistration.h"
#include "game/days/LightSwitch.h"
#include "game/ui/SFXManager.h"
#include "game/days/StoreLightManager.h"
#include "game/days/StoreStatusSign.h"
#include "game/days/StreetLight.h"
#include "game/days/StreetLightManager.h"
#include "tests/game/days/DayFixture.h"

using namespace tillwick;
using tillwick::testing::DayFixture;

namespace {

std::shared_ptr<LightingPresetsSO> Preset() {
  auto p = std::make_shared<LightingPresetsSO>();
  p->AmbientColors = {tw::Gradient({{tw::Color{0, 0, 1, 1}, 0}, {tw::Color{1, 0, 0, 1}, 1}}, {}),
                      tw::Gradient({{tw::Color{0, 1, 0, 1}, 0}}, {}), tw::Gradient({{tw::Color{0, 0, 0, 1}, 0}}, {})};
  p->LightIntensities = tw::AnimationCurve::Linear(1.0f, 0.2f);
  p->LightTemperatures = tw::AnimationCurve::Linear(6500, 3000);
  p->SunStartingAngles = {10, -60, 0};
  p->SunSetAngles = {170, 60, 0};
  p->SkyboxRotationStartingValue = 30;
  // The day sky holds until three quarters of the day, then turns to the evening's.
  p->SkyboxTransition = tw::AnimationCurve({{0, 0, 0, 0}, {0.75f, 0, 0, 4}, {1, 1, 4, 0}});
  return p;
}

class DayLights : public DayFixture {
 protected:
  void BeforeWake() override {
    auto* sunObject = GetScene().CreateObject("Sun");
    Sun = sunObject->AddComponent<tw::Light>();
    Sun->IsSun = true;
    Day->SetLightingPreset(Preset());
  }
  tw::Light* Sun = nullptr;
};

}  // namespace

TEST_F(DayLights, SunAmbientSkyAndFlareFollowTheDay) {
  Build();
  Step();
  tw::RenderSettings& render = tw::RenderSettings::Get();
  EXPECT_FLOAT_EQ(Sun->Intensity, 1.0f);
  EXPECT_TRUE(Sun->Shadows);
  EXPECT_TRUE(Sun->SoftShadows);
  EXPECT_NEAR(Sun->GetTransform().EulerAngles().x, 10, 0.01);
  EXPECT_FLOAT_EQ(render.AmbientSky.b, 1.0f);
  EXPECT_FLOAT_EQ(render.LensFlareIntensity, 2.0f);
  EXPECT_NEAR(render.SkyRotation, 30 + 0.25f * 1 * 72 / 1000, 1e-4);  // one frame of rotation
  Status->SetIsOpen(true);
  ASSERT_TRUE(StepUntil([&] { return Day->DayPercentage() >= 0.5f; }));
  EXPECT_NEAR(Sun->Intensity, 0.6f, 0.01f);
  EXPECT_NEAR(Sun->ColorTemperature, 4750, 5);
  EXPECT_NEAR(render.AmbientSky.r, 0.5f, 0.01f);
  EXPECT_NEAR(render.SkyBlend, 0.0f, 0.01f) << "the sky follows the preset's curve, still the day's";
  // Past the threshold the flare has faded out and its elements after the first are hidden.
  EXPECT_LE(render.LensFlareIntensity, 0.0f);
  EXPECT_EQ(Day->LensFlare().ElementsVisible, (std::vector<bool>{true, false, false, false}));
  ASSERT_TRUE(StepUntil([&] { return Day->EndOfDay(); }));
  Step(2);
  EXPECT_FALSE(Sun->Shadows);
  tw::Vec3 setForward = tw::Quat::Euler({170, 60, 0}) * tw::Vec3::Forward();
  tw::Vec3 sunForward = Sun->GetTransform().Forward();
  EXPECT_NEAR(sunForward.x, setForward.x, 1e-3);  // clamped at the set angles
  EXPECT_NEAR(sunForward.y, setForward.y, 1e-3);
  EXPECT_NEAR(sunForward.z, setForward.z, 1e-3);
  Day->FinishTheDay();
  Step();  // the next day
  EXPECT_TRUE(Sun->Shadows);
  EXPECT_FLOAT_EQ(Sun->Intensity, 1.0f);
  EXPECT_FLOAT_EQ(Day->LensFlare().Intensity, 2.0f);
  EXPECT_EQ(Day->LensFlare().ElementsVisible, (std::vector<bool>{true, true, true, true}));
  EXPECT_FLOAT_EQ(render.SkyRotation, 30);
}

TEST_F(DayLights, SwitchTogglesCeilingLightsAndClosesTheLightsNotice) {
  Build();
  tw::Audio::Reset();
  auto* root = GetScene().CreateObject("CeilingLights");
  GetScene().BeginBatch();
  auto* lights = root->AddComponent<StoreLightManager>();
  auto* lampObject = GetScene().CreateObject("Lamp", &root->GetTransform());
  auto* on = GetScene().CreateObject("On", &lampObject->GetTransform());
  auto* off = GetScene().CreateObject("Off", &lampObject->GetTransform());
  auto* bulb = lampObject->AddComponent<tw::Light>();
  auto* lamp = lampObject->AddComponent<CeilingLight>();
  lamp->SetParts(on, off, bulb);
  auto* switchObject = GetScene().CreateObject("Switch");
  auto* lightSwitch = switchObject->AddComponent<LightSwitch>();
  switchObject->AddComponent<SFXManager>();  // the switch's click goes through the sound manager
  GetScene().EndBatch();
  Step();
  EXPECT_FALSE(on->ActiveSelf());
  EXPECT_TRUE(off->ActiveSelf());
  EXPECT_FALSE(bulb->Enabled());
  EXPECT_EQ(lightSwitch->InstantInteractionHint(), "Turn On");
  EXPECT_EQ(lightSwitch->Type(), InteractactableType::LIGHT_SWITCH);

  Onboarding->ShowLightsTutorial(true);
  EXPECT_FALSE(lightSwitch->InstantInteract());
  EXPECT_TRUE(lights->LightsOn());
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());
  EXPECT_TRUE(bulb->Enabled());
  EXPECT_EQ(lightSwitch->InstantInteractionHint(), "Turn Off");
  EXPECT_EQ(tw::Audio::Silent()->CountEffect("SwitchOn"), 1);
  EXPECT_FALSE(Onboarding->ShowingLights());
  EXPECT_TRUE(Save->Onboarding.LightsTutorial);

  // A light placed later takes the current state.
  auto* lateObject = GetScene().CreateObject("Late", &root->GetTransform());
  auto* late = lateObject->AddComponent<CeilingLight>();
  Step();
  EXPECT_TRUE(late->IsOn());
  // A destroyed light is dropped before the next switch.
  GetScene().Destroy(lateObject);
  Step();
  lightSwitch->InstantInteract();
  EXPECT_EQ(lights->Lights().size(), 1u);
  lightSwitch->InstantInteract();

  // Each new day starts dark.
  Day->FinishTheDay();
  Step();
  EXPECT_FALSE(lights->LightsOn());
  EXPECT_FALSE(lamp->IsOn());
}

// Street lights: on at 7 PM, each after its own delay of real seconds (so also while paused),
// once a day, off at the new day, and a light still waiting does not come on in the morning.
TEST_F(DayLights, StreetLightsComeOnAtTheirHourOncePerDay) {
  tw::Random::Seed(7);
  Build();
  auto* root = GetScene().CreateObject("StreetLights");
  GetScene().BeginBatch();
  auto* manager = root->AddComponent<StreetLightManager>();
  manager->SetHour(7, false);
  manager->SetDelayRange({1, 3});
  std::vector<StreetLight*> lamps;
  for (int i = 0; i < 4; ++i)
    lamps.push_back(GetScene().CreateObject("Lamp", &root->GetTransform())->AddComponent<StreetLight>());
  GetScene().EndBatch();
  Step();
  Day->SetCurrentTime(10.9f * 3600);  // resumes at 6:54 PM
  Status->SetIsOpen(true);
  EXPECT_FALSE(manager->LightsOn());
  ASSERT_TRUE(StepUntil([&] { return Day->CurrentHour() == 7; }));
  EXPECT_TRUE(manager->LightsOn());
  tw::Time::SetTimeScale(0);  // the delays run on real time
  std::vector<int> onFrame(lamps.size(), -1);
  for (int frame = 0; frame < 16; ++frame) {
    for (size_t i = 0; i < lamps.size(); ++i)
      if (onFrame[i] < 0 && lamps[i]->IsOn()) onFrame[i] = frame;
    Step();
  }
  for (size_t i = 0; i < lamps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(onFrame[i], 4);   // not before one second
    EXPECT_LE(onFrame[i], 13);  // by three seconds and a frame
  }
  EXPECT_FALSE(std::equal(onFrame.begin() + 1, onFrame.end(), onFrame.begin()));  // each its own delay
  tw::Time::SetTimeScale(1);
  lamps[0]->SetOn(false);
  ASSERT_TRUE(StepUntil([&] { return Day->CurrentHour() == 8; }));
  Step(20);
  EXPECT_FALSE(lamps[0]->IsOn());  // the 8 PM hour does not switch them again

  Day->FinishTheDay();
  Step();
  EXPECT_FALSE(manager->LightsOn());
  for (auto* lamp : lamps) EXPECT_FALSE(lamp->IsOn());

  // Next day: on again at 7 PM; a new day before the delays end leaves them off.
  Day->SetCurrentTime(10.99f * 3600);
  Status->SetIsOpen(true);
  ASSERT_TRUE(StepUntil([&] { return manager->LightsOn(); }));
  Day->FinishTheDay();
  Step();
  Step(20);
  for (auto* lamp : lamps) EXPECT_FALSE(lamp->IsOn());
}

TEST_F(DayLights, SignFacesSwapWithTheStatus) {
  Build();
  auto* signObject = GetScene().CreateObject("Sign");
  GetScene().BeginBatch();
  auto* openFace = GetScene().CreateObject("Open", &signObject->GetTransform());
  auto* closedFace = GetScene().CreateObject("Closed", &signObject->GetTransform());
  auto* sign = signObject->AddComponent<StoreStatusSign>();
  sign->SetFaces(openFace, closedFace);
  GetScene().EndBatch();
  Step();
  EXPECT_FALSE(openFace->ActiveSelf());
  EXPECT_TRUE(closedFace->ActiveSelf());
  EXPECT_EQ(sign->GetInteractionType(), InteractionType::INSTANT);
  EXPECT_FALSE(sign->ContinousInteraction());
  EXPECT_FALSE(sign->HoldingInteract());
  sign->InstantInteract();
  EXPECT_TRUE(openFace->ActiveSelf());
  EXPECT_EQ(openFace->GetTransform().LocalScale().x, 0);  // grows from nothing
  Step(4);
  sign->InstantInteract();  // closing halfway through the swap
  Step(8);
  EXPECT_TRUE(closedFace->ActiveSelf());
  EXPECT_FALSE(openFace->ActiveSelf());
  EXPECT_NEAR(closedFace->GetTransform().LocalScale().x, 1, 1e-4);
  EXPECT_FALSE(Status->IsOpen());
}

// The shipped prefabs build with every field read and their references found.
TEST(DayPrefabs, Build) {
  tw::Engine engine;
  GameStartOptions options;
  options.ContentDir = TW_CONTENT_DIR;
  std::string error;
  ASSERT_TRUE(StartGame(engine, options, error)) << error;
  auto& content = tw::ContentLibrary::Get();
  for (const char* name : {"DayCycle", "StoreSign", "LightSwitch", "CeilingLight", "StreetLight", "Onboarding"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(content.Instantiate(name, engine.GetScene()), nullptr);
  }
  engine.Step(0.25f);
  auto* day = DayCycleManager::Instance();
  ASSERT_NE(day, nullptr);
  EXPECT_FLOAT_EQ(day->GameTimeScale(), 72);
}
