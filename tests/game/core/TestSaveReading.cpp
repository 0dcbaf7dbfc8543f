// What a save file's text may hold: the cases a damaged or tampered file brings (deep nesting,
// numbers at the edges of their types, a NUL byte, values that would overflow later), null list
// entries, and a full round trip of every record through the disk.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "game/core/SaveLimits.h"
#include "game/core/SaveManager.h"
#include "game/core/SaveText.h"
#include "tests/game/core/SaveFill.h"
#include "tests/game/core/SaveFolderFixture.h"

using namespace tillwick;
using tillwick::testing::SaveFolder;
namespace fs = std::filesystem;

namespace {

// Feeds small JSON texts straight to ReadSaveText and checks the status, the message and the
// values left in a SaveState, then repeats the harder cases through SaveManager with files in the
// fixture's folder. In those folder tests the last number given to WriteFile and WriteSave orders
// the files: the one with 10 is tried before the one with 20. A second, older save serves as the
// fallback, so the loaded Money tells which file was really used. The last test goes the whole way
// round, from a filled manager to disk, into a fresh engine and back to disk.
SaveReadResult Read(const std::string& text, SaveState& into) { return ReadSaveText(text, into); }

// Nested(2, "1") gives [[1]], and an empty inner leaves the innermost array empty. The depth must
// not be negative: as a size_t it would become a huge length and the string constructor would
// throw.
std::string Nested(int depth, const std::string& inner) {
  return std::string(size_t(depth), '[') + inner + std::string(size_t(depth), ']');
}

}  // namespace

// FOV is read as an int, so 2147483647 loads and one more is refused, while a value written with a
// point loads only if it is whole and in range. The two boxes of 60000000 add up to 120000000,
// past the 100000001 refused for a single box.
TEST(SaveText, EdgesOfNumbersAndTextAreAcceptedOrRefusedAsTheirTypesAllow) {
  struct Case {
    const char* Text;
    bool Loads;
  };
  const Case cases[] = {
      // Only unsigned 64-bit holds it; it must not wrap to -1.
      {R"({"Quality": {"FOV": 18446744073709551615}})", false},
      {R"({"Quality": {"FOV": 2147483648}})", false},
      {R"({"Quality": {"FOV": 2147483647}})", true},
      {R"({"Quality": {"FOV": -2147483648}})", true},
      {R"({"Quality": {"FOV": -2147483648.0}})", true},
      {R"({"Quality": {"FOV": -2147483649.0}})", false},
      {R"({"Quality": {"FOV": 60.5}})", false},
      // The parser stops at a NUL byte; what follows must not be ignored.
      {"{\"Quality\": {\"FOV\": 70}}\n", true},
      {"{\"Quality\": {\"FOV\": 70}} trailing", false},
      {"", false},
      {"[1, 2]", false},
      // Beyond float range, or beyond what the game's arithmetic on the value takes.
      {R"({"Progression": {"Money": 1e39}})", false},
      {R"({"Progression": {"Money": 3.4e38}})", true},
      {R"({"Progression": {"CurrentDay": 2147483647}})", false},
      {R"({"Progression": {"CurrentDay": 1000000}})", true},
      {R"({"Progression": {"CurrentDay": -1000001}})", false},
      {R"({"Progression": {"CurrentTime": 1e8}})", false},
      {R"({"Progression": {"CompletedCheckoutCount": 2147483647}})", false},
      {R"({"Progression": {"BoxDatas": [{"ProductCount": 100000001}]}})", false},
      {R"({"Progression": {"BoxDatas": [{"ProductCount": 60000000}, {"ProductCount": 60000000}]}})", false},
      {R"({"Progression": {"ComputerTransform": {"Position": {"x": 1e7}}}})", false},
      {R"({"Expenses": {"Bills": [{"Date": 2147483647}]}})", false},
      {R"({"Progression": {"CartData": {"ProductInCarts": [{"Products": {"7": 2147483647}}]}}})", false},
      {R"({"Progression": {"CartData": {"ProductInCarts": [{"Products": {"x7": 1}}]}}})", false},
      // Merely outside a feature's range: left for the feature to repair.
      {R"({"Progression": {"CurrentDay": -5, "CurrentStoreLevel": 999}})", true},
      {R"({"Progression": {"BoxDatas": [{"ProductCount": -3}]}})", true},
  };
  for (const Case& c : cases) {
    // Each text gets its own state, so nothing read from one case can carry over into the next.
    SaveState s;
    EXPECT_EQ(Read(c.Text, s).Loaded(), c.Loads) << c.Text;
  }
  // The length is given because a constructor taking only the pointer would stop at the inner NUL.
  // The 34 are 24 characters of JSON, the newline, the NUL, the 7 of "garbage" and the literal's
  // own terminator; a larger number would read past the literal.
  std::string withNul("{\"Quality\": {\"FOV\": 70}}\n\0garbage", 34);
  SaveState s;
  SaveReadResult r = Read(withNul, s);
  EXPECT_FALSE(r.Loaded());
  // The message has to name the NUL, or a refusal for some other reason would pass as well.
  EXPECT_NE(r.Message.find("NUL"), std::string::npos) << r.Message;
}

TEST(SaveText, ValuesAtTheEdgesReadAsTheyStand) {
  SaveState s;
  // The lowest int is written with a decimal point and the highest without, so both ways of
  // reading a number are held to the exact value.
  ASSERT_TRUE(Read(R"({"Quality": {"FOV": -2147483648.0, "QualitySetting": 2147483647}})", s).Loaded());
  EXPECT_EQ(s.Settings.FOV, INT_MIN);
  EXPECT_EQ(s.Settings.QualitySetting, INT_MAX);
}

TEST(SaveText, NestingIsLimitedAndParsingStaysLinear) {
  SaveState s;
  SaveReadResult deep = Read(R"({"Progression": {"CurrentTime": )" + Nested(5000, "1") + "}}", s);
  EXPECT_FALSE(deep.Loaded());
  // An array is also the wrong type for CurrentTime, so the message is checked to show that the
  // depth was the reason.
  EXPECT_NE(deep.Message.find("nested deeper"), std::string::npos) << deep.Message;
  // One array more than the limit is refused. The accepted text below stays at the limit: one
  // level for the object plus kMaxNesting - 1 arrays.
  EXPECT_FALSE(Read(Nested(int(SaveLimits::kMaxNesting) + 1, ""), s).Loaded());
  // Within the limit an unknown member of any depth is ignored.
  EXPECT_TRUE(Read(R"({"Extra": )" + Nested(int(SaveLimits::kMaxNesting) - 1, "1") + "}", s).Loaded());

  // A map of 100k keys keeps its order and a repeated key keeps its first place with its last value.
  std::string products = R"({"Progression": {"CartData": {"ProductInCarts": [{"Products": {"7": 1, "3": 2, "07": 5)";
  // The ids start at 10 so that none of them repeats the 7 and the 3 already in the text.
  for (int id = 10; id < 100010; ++id) products += ",\"" + std::to_string(id) + "\":1";
  products += "}}]}}}";
  SaveState big;
  ASSERT_TRUE(Read(products, big).Loaded());
  const auto& map = big.Progression.CartData.ProductInCarts.at(0)->Products;
  // "07" reads as the number 7 and adds no key: 7 and 3 plus the 100000 ids from 10 to 100009 make
  // 100002. Key 7 stays in front but now holds 5, and 3 stays second.
  EXPECT_EQ(map.Size(), 100002u);
  EXPECT_EQ(map.FirstKey(), 7);
  EXPECT_EQ(map.At(7), 5);
  EXPECT_EQ(map.begin()[1].first, 3);
}

TEST(SaveText, FormatVersionIsWrittenFirstAndReadBack) {
  SaveState s;
  std::string text = WriteSaveText(s);
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(text.rfind("{\n\t\"FormatVersion\": 1,", 0), 0u) << text.substr(0, 40);
  EXPECT_EQ(PeekFormatVersion(text), 1);
  // The text after the number is not JSON, so the version has to be found without parsing the
  // whole document. A text without a version counts as version 1.
  EXPECT_EQ(PeekFormatVersion(R"( { "FormatVersion" : 7, garbage)"), 7);
  EXPECT_EQ(PeekFormatVersion(R"({"Progression": {}})"), 1);

  // The version is judged before the content: a Money of the wrong type, or text that isn't JSON
  // at all, still counts as NEWER_VERSION when the number is above 1. Zero, a negative number or a
  // string is DAMAGED instead.
  const std::pair<const char*, SaveReadStatus> cases[] = {
      {R"({"Progression": {}})", SaveReadStatus::LOADED},  // no version: version 1
      {R"({"FormatVersion": 1, "Progression": {}})", SaveReadStatus::LOADED},
      {R"({"FormatVersion": 2, "Progression": {"Money": "a newer shape"}})", SaveReadStatus::NEWER_VERSION},
      {R"({"FormatVersion": 99999999999, "Progression": {}})", SaveReadStatus::NEWER_VERSION},
      {R"({"FormatVersion": 3, "Progression": [[[ not json)", SaveReadStatus::NEWER_VERSION},
      {R"({"FormatVersion": 0})", SaveReadStatus::DAMAGED},
      {R"({"FormatVersion": "1"})", SaveReadStatus::DAMAGED},
      {R"({"FormatVersion": -2})", SaveReadStatus::DAMAGED},
  };
  for (auto& [t, status] : cases) {
    SaveState into;
    EXPECT_EQ(Read(t, into).Status, status) << t;
  }
}

TEST_F(SaveFolder, DeeplyNestedNewestIsMovedAsideAndTheBackupLoads) {
  WriteFile("deep.es3", R"({"Progression":{"CurrentTime":)" + Nested(5000, "1") + R"(,"Money":5}})", 10);
  WriteSave("backup.es3", 61.0f, 20);
  // The capture has to exist before Load, or the line about the unreadable file would be missed.
  tw::LogCapture log;
  SaveManager s;
  s.Load();
  // The nested file holds a Money of 5 and the backup 61, so this value can only come from the
  // backup.
  EXPECT_FLOAT_EQ(s.Progression.Money, 61.0f);
  EXPECT_TRUE(fs::exists(m_Dir / "deep.es3.unreadable"));
  EXPECT_EQ(log.CountContaining("Couldn't parse JSON from save file: deep.es3: nested deeper"), 1);
}

TEST_F(SaveFolder, NullEntriesOfSavedListsAreSkippedWithALogLineAndTheRestLoads) {
  SaveState filled;
  tillwick::testing::FillEveryRecord(filled);
  // The document starts from a fully filled state, so the nulls put in below are its only
  // irregular part.
  Json doc = SaveDocument(filled);
  auto& p = doc["Progression"];
  // The null goes first, so the real entry has to move from place 1 to place 0 when the null is
  // dropped.
  p["FurnitureDatas"] = Json::array({nullptr, p["FurnitureDatas"][0]});
  p["BoxDatas"].push_back(nullptr);
  p["UnlockedLicenses"] = Json::array({nullptr, 3});
  p["RackDatas"][0]["RackSlots"][0]["RackedBoxDatas"].insert(p["RackDatas"][0]["RackSlots"][0]["RackedBoxDatas"].begin(), nullptr);
  // A slot's place is its slot number: a null slot reads as an empty one, the next keeps its place.
  p["DisplayDatas"][0]["DisplaySlots"] = Json::array({nullptr, p["DisplayDatas"][0]["DisplaySlots"][0]});
  doc["Expenses"]["Bills"] = Json::array({nullptr});
  WriteFile("nulls.es3", doc.dump(), 10);
  // If one null made the whole newest file unreadable, this save would load in its place; the file
  // name checked below rules that out.
  WriteSave("older.es3", 1.0f, 20);

  tw::LogCapture log;
  SaveManager s;
  s.Load();
  ASSERT_EQ(fs::path(s.CurrentSaveFilePath()).filename(), "nulls.es3");
  EXPECT_FLOAT_EQ(s.Progression.Money, filled.Progression.Money);
  ASSERT_EQ(s.Progression.FurnitureDatas.size(), 1u);
  EXPECT_EQ(s.Progression.FurnitureDatas[0]->FurnitureID, 45);
  EXPECT_EQ(s.Progression.BoxDatas.size(), 2u);
  EXPECT_EQ(s.Progression.UnlockedLicenses, std::vector<int>{3});
  EXPECT_EQ(s.Progression.RackDatas[0]->RackSlots[0]->RackedBoxDatas.size(), 2u);
  ASSERT_EQ(s.Progression.DisplayDatas[0]->DisplaySlots.size(), 2u);
  // The null slot is a real object here, not a null pointer, so code that walks the slots can use
  // it like the others.
  EXPECT_FALSE(s.Progression.DisplayDatas[0]->DisplaySlots[0]->HasLabel());
  EXPECT_EQ(s.Progression.DisplayDatas[0]->DisplaySlots[1]->FirstItemID(), 7);
  EXPECT_TRUE(s.Expenses.Bills.empty());
  EXPECT_EQ(s.Price.Prices.size(), 1u);
  EXPECT_EQ(log.CountContaining("Skipped a null entry of a saved list: Progression.FurnitureDatas[0]"), 1);
  EXPECT_EQ(log.CountContaining("Skipped a null entry of a saved list: Progression.BoxDatas[2]"), 1);
  EXPECT_EQ(log.CountContaining("Skipped a null entry of a saved list: Progression.UnlockedLicenses[0]"), 1);
  EXPECT_EQ(log.CountContaining("Skipped a null entry of a saved list: Expenses.Bills[0]"), 1);
  EXPECT_EQ(log.CountContaining("as an empty one: Progression.DisplayDatas[0].DisplaySlots[0]"), 1);
  EXPECT_EQ(log.Count(tw::LogLevel::ERROR), 0);
  EXPECT_TRUE(fs::exists(m_Dir / "nulls.es3"));
}

TEST_F(SaveFolder, EveryRecordFilledSavesLoadsIntoAFreshGameAndSavesTheSameText) {
  SaveManager first;
  tillwick::testing::FillEveryRecord(first);
  // The fill leaves no field at a new game's value, so a field either side drops shows here.
  Json filled = first.ToJson(), fresh = SaveManager().ToJson();
  for (auto& [key, container] : fresh.items()) {
    // Top-level members that aren't objects, such as the format version, have no fields to
    // compare.
    if (!container.is_object()) continue;
    for (auto& [field, value] : container.items()) {
      const Json& mine = filled[key][field];
      // A list only has to be non-empty, and a nested object is compared one level down by its
      // plain values. Lists and objects deeper than that are not compared here; the text
      // comparison at the end covers what the save wrote of them.
      if (value.is_array()) {
        EXPECT_FALSE(mine.empty()) << key << "." << field << " is left empty";
      } else if (value.is_object() && !value.empty()) {
        for (auto& [inner, v] : value.items()) {
          if (!v.is_array() && !v.is_object()) {
            EXPECT_NE(mine[inner], v) << key << "." << field << "." << inner;
          }
        }
      } else {
        EXPECT_NE(mine, value) << key << "." << field << " keeps its new-game value";
      }
    }
  }

  first.Save();
  auto files = SaveFiles::ListNewestFirst(m_Dir);
  ASSERT_EQ(files.size(), 1u);
  // The text is kept in memory because the file is removed before the second save.
  std::string firstText = ReadText(files[0]);

  tw::Engine engine;
  auto* managers = engine.GetScene().CreateObject("Managers");
  tw::LogCapture log;
  auto* loaded = managers->AddComponent<SaveManager>();  // loads as it wakes, as in the game
  engine.Step(1.0f / 60);
  ASSERT_TRUE(loaded->HasProgression());
  fs::remove(files[0]);  // two saves within a second share a name
  loaded->Save();
  files = SaveFiles::ListNewestFirst(m_Dir);
  ASSERT_EQ(files.size(), 1u);
  // Comparing the whole text also catches changes of order or number format, not just lost values.
  EXPECT_EQ(ReadText(files[0]), firstText);
  EXPECT_EQ(log.Count(tw::LogLevel::WARNING) + log.Count(tw::LogLevel::ERROR), 0);
}
