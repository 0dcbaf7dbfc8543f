// The save folder as the game leaves it: files of a newer version are kept and not loaded,
// unfinished temporary files are removed when the folder is opened, backups are trimmed down to
// the limit, and the player is told about a newer save.
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UIText.h"
#include "game/core/SaveManager.h"
#include "tests/game/core/SaveFolderFixture.h"

using namespace tillwick;
using tillwick::testing::SaveFolder;
namespace fs = std::filesystem;

TEST_F(SaveFolder, NewerVersionFileIsKeptAsItIsAndTheNewestReadableLoads) {
  const std::string newer = R"({"FormatVersion": 2, "Progression": {"Money": "a shape this version cannot read"}})";
  fs::path newerFile = WriteFile("newer.es3", newer, 10);
  auto newerTime = fs::last_write_time(newerFile);
  WriteSave("older.es3", 55.0f, 20);

  tw::Engine engine;
  tw::LogCapture log;
  auto* managers = engine.GetScene().CreateObject("Managers");
  tw::UIText message("Message");
  auto* save = managers->AddComponent<SaveManager>();
  save->SetErrorPanel(nullptr, &message);
  engine.Step(1.0f / 60);  // wakes (loads) and starts (tells the player)

  EXPECT_FLOAT_EQ(save->Progression.Money, 55.0f);
  EXPECT_EQ(fs::path(save->CurrentSaveFilePath()).filename(), "older.es3");
  EXPECT_EQ(save->LastShownNotice(), "This save was made by a newer version of the game");
  EXPECT_EQ(message.Text, "This save was made by a newer version of the game");
  EXPECT_EQ(log.Count(tw::LogLevel::ERROR), 0);

  // Saving, even down to one backup, never touches it.
  save->SetMaxBackupCount(1);
  save->Save();
  EXPECT_EQ(ReadText(newerFile), newer);
  EXPECT_EQ(fs::last_write_time(newerFile), newerTime);
  EXPECT_FALSE(fs::exists(m_Dir / "older.es3"));
  EXPECT_EQ(CountSaves(), 2u);
  EXPECT_EQ(Names().size(), 2u);  // nothing moved aside

  // The next start reads this version's newest save, now ahead of the newer file, and its saves
  // keep the newer file too, told by its first member.
  SaveManager next;
  next.Load();
  EXPECT_FLOAT_EQ(next.Progression.Money, 55.0f);
  EXPECT_TRUE(next.NewerVersionFiles().empty());
  next.SetMaxBackupCount(1);
  fs::remove(next.CurrentSaveFilePath());  // the new save may carry the same second's name
  next.Save();
  EXPECT_EQ(ReadText(newerFile), newer);
  EXPECT_EQ(CountSaves(), 2u);
}

TEST_F(SaveFolder, NewerVersionFileThatThisVersionCannotParseIsKeptToo) {
  const std::string newer = "{\"FormatVersion\": 3, \"Progression\": <a future syntax>";
  WriteFile("newer.es3", newer, 10);
  WriteSave("older.es3", 56.0f, 20);
  SaveManager s;
  s.Load();
  EXPECT_FLOAT_EQ(s.Progression.Money, 56.0f);
  EXPECT_EQ(ReadText(m_Dir / "newer.es3"), newer);
  EXPECT_EQ(s.PendingNotice(), SaveManager::kNewerVersionNotice);
}

TEST_F(SaveFolder, FileWithoutAVersionReadsAsVersionOne) {
  WriteFile("old.es3", R"({"Progression": {"Money": 77, "CurrentDay": 3}})", 10);
  SaveManager s;
  s.Load();
  EXPECT_TRUE(s.HasProgression());
  EXPECT_EQ(s.Progression.CurrentDay, 3);
  EXPECT_TRUE(s.PendingNotice().empty());
}

TEST_F(SaveFolder, UnfinishedTemporaryFilesAreRemovedWhenTheFolderIsOpened) {
  WriteSave("a.es3", 12.0f, 30);
  WriteFile("b.es3.tmp", "{\"Progression\": {\"Mon", 5);  // cut off mid-write, newer than a.es3
  WriteFile("c.es3.tmp", std::string(100000, ' '), 5);
  WriteFile("d.es3.unreadable", "kept for the player", 5);
  WriteFile("notes.txt", "not ours", 5);
  tw::LogCapture log;
  SaveManager s;
  s.Load();
  EXPECT_FLOAT_EQ(s.Progression.Money, 12.0f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.es3", "d.es3.unreadable", "notes.txt"}));
  EXPECT_EQ(log.CountContaining("Removed an unfinished save file: "), 2);
}

TEST_F(SaveFolder, EverySaveTrimsTheBackupsDownToTheLimit) {
  // More files than the limit, as a save cut off between its rename and its trim leaves them.
  for (int i = 0; i < 6; ++i) WriteSave("old" + std::to_string(i) + ".es3", float(i), 100 - i * 10);
  SaveManager s;
  s.SetMaxBackupCount(3);
  s.Progression.Money = 99;
  s.Save();
  EXPECT_EQ(CountSaves(), 3u);
  EXPECT_TRUE(fs::exists(m_Dir / "old5.es3"));
  EXPECT_TRUE(fs::exists(m_Dir / "old4.es3"));
  SaveManager loaded;
  loaded.Load();
  EXPECT_FLOAT_EQ(loaded.Progression.Money, 99.0f);
}
