/*
 * Steps the day cycle through fixed frames and checks the hour, minute, AM flag and clock text
 * that come out. Apart from the new-game check, each test builds a day from its length in real
 * minutes, its game hours and its start hour, steps once, and then opens the store, which starts
 * the clock. Opening already takes the first frame's time, so expected times count one frame more
 * than the steps that follow. The saved time is counted in game seconds from the start hour, and
 * tests that set it do so before opening.
 */
#include <cmath>

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UIText.h"
#include "game/days/NextDayInteraction.h"
#include "game/days/SystemDate.h"
#include "game/days/TimeText.h"
#include "tests/game/days/DayFixture.h"

using namespace tillwick;
using tillwick::testing::DayFixture;

namespace {

// Adds a clock display to the day fixture. The test owns the text element and the component only
// gets a raw pointer, so the element must live as long as the clock is stepped.
class DayClock : public DayFixture {
 protected:
  void BeforeWake() override {
    Clock = m_Managers->AddComponent<TimeText>();
    ClockText = std::make_unique<tw::UIText>("Time");
    // The AM/PM suffix is written at 0.4 of this size, hence the 20 in the expected texts; a font
    // of 36 gives 14.4.
    ClockText->FontSize = 50;
    Clock->SetText(ClockText.get());
  }
  TimeText* Clock = nullptr;
  std::unique_ptr<tw::UIText> ClockText;
};

}  // namespace

// 12 game hours in 10 real minutes: 72 game seconds a real second, 18 a frame.
TEST_F(DayClock, CarriesElevenAmThroughNoonToOnePm) {
  Build(true, 10, 12, 11);
  Step();
  EXPECT_EQ(ClockText->Text, "11:00<size=20>AM");
  int fullHours = 0, timeChanges = 0;
  Day->OnFullHour.Add(this, [&] { ++fullHours; }, 1);
  Day->OnTimeChanged.Add(this, [&] { ++timeChanges; }, 2);
  Status->SetIsOpen(true);  // the routine's first step takes this frame's 18 game seconds
  Step(198);                // 3582 game seconds: still 11:59
  EXPECT_EQ(Day->CurrentHour(), 11);
  EXPECT_EQ(Day->CurrentMinute(), 59);
  EXPECT_TRUE(Day->AM());
  // The 200th frame since opening: 200 x 18 = 3600 game seconds, exactly one hour.
  Step();
  EXPECT_EQ(Day->CurrentHour(), 12);
  EXPECT_EQ(Day->CurrentMinute(), 0);
  EXPECT_FALSE(Day->AM());
  EXPECT_EQ(fullHours, 1);
  EXPECT_EQ(timeChanges, 60);  // once a game minute
  EXPECT_EQ(ClockText->Text, "12:00<size=20>PM");
  Step(200);
  EXPECT_EQ(Day->CurrentHour(), 1);
  EXPECT_FALSE(Day->AM());
  EXPECT_EQ(fullHours, 2);
  EXPECT_EQ(ClockText->Text, "01:00<size=20>PM");
}

TEST_F(DayClock, TextAtFiveMinutesPastNine) {
  Build(true, 10, 12, 9);
  Step();
  Status->SetIsOpen(true);
  Step(16);  // 306 game seconds
  EXPECT_EQ(ClockText->Text, "09:05<size=20>AM");
  EXPECT_EQ(TimeText::Format(9, 5, true, 50), "09:05<size=20>AM");
  EXPECT_EQ(TimeText::Format(12, 30, false, 36), "12:30<size=14.4>PM");
}

TEST_F(DayClock, DayFractionPassesOneAfterTenRealMinutes) {
  Build(true, 10, 12, 8);
  RegisterPlayer();
  auto* next = m_Managers->AddComponent<NextDayInteraction>();
  Day->SetNextDayInteraction(next);
  Step();
  Status->SetIsOpen(true);
  // Read after the opening, which has already taken one frame's game time; the half second allowed
  // below is two frames.
  double opened = tw::Time::RealTime();
  ASSERT_TRUE(StepUntil([&] { return Day->DayPercentage() > 1; }));
  double elapsed = tw::Time::RealTime() - opened;
  EXPECT_NEAR(elapsed, 600.0, 0.5);
  EXPECT_FALSE(next->Enabled());  // closing time is set on the next frame of the routine
  Step();
  EXPECT_EQ(Day->CurrentHour(), 8);
  EXPECT_EQ(Day->CurrentMinute(), 0);
  EXPECT_FALSE(Day->AM());
  EXPECT_TRUE(Day->EndOfDay());
  EXPECT_TRUE(next->Enabled());
  EXPECT_EQ(ClockText->Text, "08:00<size=20>PM");
}

TEST_F(DayClock, NothingMovesAtTimeScaleZeroWhileTheDateUpdates) {
  Build(true, 10, 12, 8);
  auto* date = m_Managers->AddComponent<SystemDate>();
  tw::UIText dateText("Date");
  date->SetDateText(&dateText);
  date->SetUpdateInterval(1);
  int day = 1;
  date->Now = [&] {
    std::tm t{};
    t.tm_year = 2031 - 1900;
    t.tm_mon = 0;
    t.tm_mday = day++;
    return t;
  };
  Step();
  Status->SetIsOpen(true);
  Step(40);  // ten real seconds into the day; the flare threshold is not reached
  tw::Time::SetTimeScale(0);
  float time = Day->CurrentTime();
  float sky = tw::RenderSettings::Get().SkyRotation;
  int hour = Day->CurrentHour(), minute = Day->CurrentMinute();
  std::string before = dateText.Text;
  Step(40);
  // Exact equality is meant: at time scale 0 not even a fraction of a frame may be added.
  EXPECT_EQ(Day->CurrentTime(), time);
  EXPECT_EQ(Day->CurrentHour(), hour);
  EXPECT_EQ(Day->CurrentMinute(), minute);
  EXPECT_EQ(tw::RenderSettings::Get().SkyRotation, sky);
  EXPECT_NE(dateText.Text, before);  // ten more real seconds: ten more dates
  std::tm march{};
  // The tm fields count years from 1900 and months from 0, so 131 and 2 mean March 2031. The
  // expected text also shows the padding to two digits.
  march.tm_year = 131;
  march.tm_mon = 2;
  march.tm_mday = 9;
  EXPECT_EQ(SystemDate::Format(march), "2031.03.09");
  tw::Time::SetTimeScale(1);
  Step();
  EXPECT_GT(Day->CurrentTime(), time);
}

TEST_F(DayClock, NewGameCountsNoDaysSinceThePriceChange) {
  Build();
  EXPECT_EQ(Day->CurrentDay(), 1);
  EXPECT_EQ(Day->NumberOfDaysSinceLastPriceChange(), 0);
  Step();
  EXPECT_EQ(DayText->Text, "Day 1");
}

// The closing hour: noon stays 12 (the rule as first written gave "00:00 PM").
TEST_F(DayClock, ClosingHourKeepsNoonAtTwelve) {
  struct Case {
    int start, hours, closing;
    bool am;
    const char* text;
  };
  // The closing hour is start plus length on a 12-hour dial: 8 + 12 = 20 shows as 8 PM, 6 + 3 = 9
  // stays AM, and a sum of 12 is noon, so PM.
  for (Case c : {Case{8, 4, 12, false, "12:00<size=20>PM"}, Case{8, 12, 8, false, "08:00<size=20>PM"},
                 Case{6, 3, 9, true, "09:00<size=20>AM"}, Case{11, 1, 12, false, "12:00<size=20>PM"}}) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.hours));
    // Each case needs a new world, so the fixture is torn down and set up by hand; the framework's
    // own teardown then serves the last case.
    TearDown();
    SetUp();
    Build(true, 10, c.hours, c.start);
    Step();
    Status->SetIsOpen(true);
    ASSERT_TRUE(StepUntil([&] { return Day->EndOfDay() && Day->CurrentMinute() == 0; }));
    Step(2);
    EXPECT_EQ(Day->CurrentHour(), c.closing);
    EXPECT_EQ(Day->AM(), c.am);
    EXPECT_EQ(ClockText->Text, c.text);
  }
}

TEST_F(DayClock, SavedTimePastClosingResumesAtClosingTime) {
  Build(true, 10, 12, 8);
  RegisterPlayer();
  auto* next = m_Managers->AddComponent<NextDayInteraction>();
  Day->SetNextDayInteraction(next);
  Step();
  Day->SetCurrentTime(12 * 3600 + 500);
  Status->SetIsOpen(true);
  // No frame is stepped after opening: the routine's first step alone must put the clock at 8 PM,
  // not at the 500 seconds beyond it.
  EXPECT_EQ(Day->CurrentHour(), 8);
  EXPECT_FALSE(Day->AM());
  EXPECT_TRUE(Day->EndOfDay());
  EXPECT_TRUE(next->Enabled());
}

TEST_F(DayClock, BrokenSavedTimeStartsAFreshDay) {
  Build(true, 10, 12, 8);
  Step();
  // NaN would survive every addition and fail every comparison with closing time, so the day could
  // never end.
  Day->SetCurrentTime(std::nanf(""));
  Status->SetIsOpen(true);
  Step(4);
  // The opening frame plus four steps, counted from zero: 90 game seconds.
  EXPECT_FLOAT_EQ(Day->CurrentTime(), 5 * 18.0f);
  EXPECT_EQ(Day->CurrentHour(), 8);
}
