// Store points and levels on the shipped requirements (0, 40, 65, ... 615 over 25 levels), and
// the level bar under the balance: its fill, its level changes, its floating points and the
// interstitials it asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/AppServices.h"
#include "game/core/Catalogue.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyText.h"
#include "game/days/DailyStatisticsManager.h"
#include "game/growth/StoreLevelManager.h"
#include "game/growth/StorePointSlider.h"
#include "tests/support/LogWatch.h"

using namespace tillwick;

namespace {

// AppServices takes the instance over as a unique_ptr, so the count goes to an int the fixture
// keeps, where a test can still read it. The pointer is not owned and has to outlive the service.
class CountingServices : public LoggingAppServices {
 public:
  explicit CountingServices(int* interstitials) : m_Interstitials(interstitials) {}
  void ShowInterstitial() override { ++*m_Interstitials; }

 private:
  int* m_Interstitials;
};

class StoreLevel : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 100.0f;

  void SetUp() override {
    tw::ContentLibrary::Get().SetRoot(TW_CONTENT_DIR);
    auto catalogue = Catalogue::LoadFromDirectory(CatalogueDirectory(TW_CONTENT_DIR));
    ASSERT_TRUE(catalogue.Ok());
    IDManager::SetDefaultCatalogue(catalogue.Value);
    AppServices::Set(std::make_unique<CountingServices>(&Interstitials));
  }
  // The engine goes first, while the service its objects may call is still installed. The log
  // check comes last, so messages from the teardown count too.
  void TearDown() override {
    m_Engine.reset();
    AppServices::Set(nullptr);
    m_Log.Check();
  }

  // The manager at a saved level and points, with the statistics beside it and, on request, the
  // bar on code-built elements.
  void Build(int level, int points, bool withBar = false, std::vector<int> requirements = {}) {
    // A fresh engine each time: the earlier one's objects go first.
    m_Engine.reset();
    m_Engine = std::make_unique<tw::Engine>();
    tw::EngineSetupOptions options;
    options.Physics = false;
    options.Navigation = false;
    tw::InstallSystems(*m_Engine, options);
    Events.clear();
    auto& scene = m_Engine->GetScene();
    scene.BeginBatch();
    auto* o = scene.CreateObject("Growth");
    Statistics = o->AddComponent<DailyStatisticsManager>();
    Levels = o->AddComponent<StoreLevelManager>();
    if (!requirements.empty()) Levels->SetLevelRequirements(requirements);
    Levels->SetCurrentLevel(level);
    Levels->SetCurrentPoint(points);
    if (withBar) {
      Slider = o->AddComponent<StorePointSlider>();
      Slider->SetBar(&Bar);
      Slider->SetLevelText(&LevelText);
      Slider->SetIndicatorPosition(&Anchor);
    }
    scene.EndBatch();
    Step();
    // Subscribing after the first Step keeps start-up out of Events. The amount n comes without a
    // sign, so a loss of 5 gets its minus from the added flag alone.
    Levels->onLevelChanged.Add(this, [this](bool up) { Events.push_back(up ? "level up" : "level down"); });
    Levels->onPointChanged.Add(this, [this](int n, bool added) { Events.push_back((added ? "+" : "-") + std::to_string(n)); });
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) m_Engine->Step(kDt);
  }
  void Seconds(float s) { Step(int(s / kDt + 0.5f)); }
  void Change(int amount) { amount >= 0 ? Levels->AddPoint(amount) : Levels->RemovePoint(-amount); }
  std::vector<std::string> FloatingTexts() const {
    std::vector<std::string> out;
    for (auto& i : Slider->Indicators())
      if (i->Busy()) out.push_back(i->Text->Text);
    return out;
  }

  tw::test::LogWatch m_Log;
  std::unique_ptr<tw::Engine> m_Engine;
  DailyStatisticsManager* Statistics = nullptr;
  StoreLevelManager* Levels = nullptr;
  StorePointSlider* Slider = nullptr;
  // The slider holds plain pointers to these. As members declared after m_Engine they would be
  // destroyed before it, so TearDown resets the engine first.
  tw::UIImage Bar{"Fill"};
  tw::UIText LevelText{"Level"};
  tw::UIElement Anchor{"PointIndicatorAnchor"};
  std::vector<std::string> Events;
  int Interstitials = 0;
};

}  // namespace

// A gain changes the level only when the points pass the requirement, which is then taken off: 35
// + 10 = 45 passes 40 and leaves 5. A loss that ends at 0 or below drops a level and adds the
// lower level's requirement: 5 - 200 + 40 = -155. One change moves one level at most, so 200 gives
// level 2 with 160, and the next point makes 161 - 65 = 96 at level 3.
TEST_F(StoreLevel, PointsAndLevels) {
  struct Case {
    const char* Name;
    int Level, Points;
    std::vector<int> Changes;  // gains positive, losses negative, in turn
    int WantLevel, WantPoints;
    std::vector<std::string> WantEvents;
    // The statistic takes the full amount asked for, even when the points are capped: 600 + 20
    // stops at 615 but counts 20. Gains at the cap, and losses at level 1 with no points left,
    // raise no event and count nothing.
    int WantStatistic;
  } cases[] = {
      {"a gain past the requirement", 1, 35, {10}, 2, 5, {"level up", "+10"}, 10},
      {"reaching it exactly stays", 1, 30, {10}, 1, 40, {"+10"}, 10},
      {"one more point", 1, 40, {1}, 2, 1, {"level up", "+1"}, 1},
      {"down to zero drops a level", 2, 5, {-5}, 1, 40, {"level down", "-5"}, -5},
      {"no negative points at level 1", 1, 3, {-10, -1}, 1, 0, {"-10"}, -10},
      {"a loss past two levels", 2, 5, {-200, -1, -30}, 1, -155, {"level down", "-200"}, -200},
      {"one level per change", 1, 0, {200, 1}, 3, 96, {"level up", "+200", "level up", "+1"}, 201},
      {"the last level caps", 25, 600, {20, 5, 1}, 25, 615, {"+20"}, 20},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Build(c.Level, c.Points);
    for (int change : c.Changes) Change(change);
    EXPECT_EQ(Levels->CurrentLevel(), c.WantLevel);
    EXPECT_EQ(Levels->CurrentPoint(), c.WantPoints);
    EXPECT_EQ(Events, c.WantEvents);
    EXPECT_EQ(Statistics->DailyStatisticsData().StorePoint, c.WantStatistic);
  }
}

TEST_F(StoreLevel, LevelQueriesAndASavedLevelOutOfRange) {
  Build(25, 0);
  EXPECT_TRUE(Levels->IsLastLevel());
  // At level 25 with 0 points this is the last level, yet MaxLevel is false: the two queries are
  // not the same.
  EXPECT_FALSE(Levels->MaxLevel());
  EXPECT_EQ(Levels->NextLevelRequirement(), 615);
  Levels->SetCurrentLevel(1);
  EXPECT_TRUE(Levels->IsFirstLevel());
  EXPECT_EQ(Levels->NextLevelRequirement(), 40);
  m_Log.Expect("StoreLevelManager: the saved store level");
  for (auto [saved, want] : {std::pair{40, 25}, {0, 1}, {-3, 1}}) {
    // A new capture for each saved level counts that build's warning alone. 40 comes down to 25,
    // while 0 and -3 come up to 1.
    tw::LogCapture log;
    Build(saved, 7);
    EXPECT_EQ(Levels->CurrentLevel(), want) << saved;
    EXPECT_EQ(log.CountContaining("StoreLevelManager: the saved store level " + std::to_string(saved)), 1);
  }
}

TEST_F(StoreLevel, TheBarFillsAtOneBarPerSecond) {
  Build(1, 20, true);
  EXPECT_FLOAT_EQ(Slider->BarValue(), 0.5f);
  EXPECT_EQ(LevelText.Text, "Store Level 1");
  // From 20 of 40 to 30 of 40 is a quarter of the bar, so 0.25 s: near 0.62 after 12 frames, and
  // resting at 0.75 after 26.
  Levels->AddPoint(10);
  EXPECT_EQ(FloatingTexts(), (std::vector<std::string>{"+10 SP"}));
  Seconds(0.12f);
  EXPECT_NEAR(Slider->BarValue(), 0.62f, 0.02f);
  EXPECT_TRUE(Slider->FillingBar());
  Seconds(0.14f);
  EXPECT_FLOAT_EQ(Slider->BarValue(), 0.75f);
  EXPECT_FALSE(Slider->FillingBar());
  // A loss floats in the fail colour and empties the bar the same way.
  Levels->RemovePoint(5);
  EXPECT_EQ(FloatingTexts().back(), "-5 SP");
  EXPECT_EQ(Slider->Indicators().back()->Text->TextColor, Slider->m_FailColor);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(Slider->BarValue(), 25.0f / 40);
}

TEST_F(StoreLevel, ALevelUpRunsTheBarOutThenFillsTheNewLevel) {
  Build(1, 30, true);  // 0.75
  // The bar has 0.25 s to run from 0.75 to its end, and the text keeps the old level until then.
  // After 0.27 s it has only just restarted.
  Levels->AddPoint(15);  // level 2 with 5 of 65
  EXPECT_TRUE(Slider->ChangingBarForNewLevel());
  EXPECT_EQ(LevelText.Text, "Store Level 1");
  Seconds(0.2f);  // 0.25 s to the end of the bar
  EXPECT_GT(Slider->BarValue(), 0.9f);
  Seconds(0.07f);
  EXPECT_FALSE(Slider->ChangingBarForNewLevel());
  EXPECT_EQ(LevelText.Text, "Store Level 2");
  EXPECT_LT(Slider->BarValue(), 0.08f);  // from 0 again
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(Slider->BarValue(), 5.0f / 65);
  // And down: out to 0, back in from a full bar.
  Levels->RemovePoint(5);
  // From 5 of 65 the bar needs under 0.08 s to reach 0, and 40 of 40 then needs no further
  // movement.
  EXPECT_TRUE(Slider->ChangingBarForNewLevel());
  Seconds(0.2f);
  EXPECT_EQ(LevelText.Text, "Store Level 1");
  EXPECT_FLOAT_EQ(Slider->BarValue(), 1);  // 40 of 40
}

TEST_F(StoreLevel, FullBarsAtTheTopAndWithoutARequirement) {
  Build(25, 615, true);
  EXPECT_EQ(LevelText.Text, "Store Level MAX");
  EXPECT_FLOAT_EQ(Slider->BarValue(), 1);
  Levels->AddPoint(3);
  EXPECT_TRUE(FloatingTexts().empty());
  // Level 1 reads the second entry of the list, here 0. With nothing to reach, the bar shows full.
  Build(1, 0, true, {0, 0, 10});
  EXPECT_EQ(Levels->NextLevelRequirement(), 0);
  EXPECT_FLOAT_EQ(Slider->BarValue(), 1);
}

TEST_F(StoreLevel, OneInterstitialPerLevelUpAndPerFifthGain) {
  Build(1, 0, true);
  for (int i = 0; i < 4; ++i) Levels->AddPoint(1);
  Levels->RemovePoint(1);  // losses are not counted
  EXPECT_EQ(Interstitials, 0);
  Levels->AddPoint(1);
  EXPECT_EQ(Interstitials, 1);
  Seconds(1);
  Levels->AddPoint(50);  // a level-up: one, and the count starts again
  EXPECT_EQ(Interstitials, 2);
  // No frame passes between the level-up and these gains, so the bar is still running. They bring
  // the points to 19, and the last five to 24 of 65, so no second level-up adds to the count.
  for (int i = 0; i < 5; ++i) Levels->AddPoint(1);  // while the bar runs out: not counted
  EXPECT_EQ(Interstitials, 2);
  Seconds(1.5f);
  for (int i = 0; i < 5; ++i) Levels->AddPoint(1);
  EXPECT_EQ(Interstitials, 3);
}
