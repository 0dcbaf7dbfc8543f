// A saved day number below the first, from an edited or damaged save, reads as day 1 with a
// warning.
#include <fstream>

#include "engine/runtime/Log.h"
#include "tests/game/days/DayFixture.h"

using namespace tillwick;
using tillwick::testing::DayFixture;

TEST_F(DayFixture, SavedDayBelowOneReadsAsDayOne) {
  std::ofstream(m_Dir / "a.es3") << R"({"Progression": {"CurrentDay": -7, "Money": 321}})";
  tw::LogCapture log;
  m_Log.Expect("the saved day -7 is below 1; it reads as day 1");
  Build();
  Step();
  EXPECT_FLOAT_EQ(Save->Progression.Money, 321.0f);  // the rest of the file stands
  EXPECT_EQ(Day->CurrentDay(), 1);
  EXPECT_EQ(DayText->Text, "Day 1");
  EXPECT_EQ(log.CountContaining("the saved day -7 is below 1; it reads as day 1"), 1);
}
