/*
 * Checks how SaveManager picks, reads, writes and trims save files, using real files in the
 * fixture's folder. Many tests plant files with a chosen age in seconds, let a manager load or
 * save, and then look at its fields, the log and the names left behind. Planted saves mostly
 * differ in their money, so the amount loaded tells which file was taken. Several tests then load
 * with a second manager, as the next start of the game would. The data folder and the hook before
 * the rename belong to the whole program, so changing them reaches beyond one manager.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

#include "engine/runtime/Log.h"
#include "game/core/SaveFiles.h"
#include "game/core/SaveManager.h"
#include "tests/game/core/SaveFolderFixture.h"

using namespace tillwick;
using tillwick::testing::SaveFolder;
namespace fs = std::filesystem;


TEST_F(SaveFolder, NoFileKeepsDefaults) {
  SaveManager s;
  s.Load();
  EXPECT_FALSE(s.HasProgression());
  EXPECT_FLOAT_EQ(s.Progression.Money, 1000.0f);
  EXPECT_EQ(s.Progression.CurrentDay, 1);
  EXPECT_EQ(s.Settings.FOV, 60);
  EXPECT_FLOAT_EQ(s.Settings.MouseSensitivity, 0.5f);
  EXPECT_EQ(s.Settings.ResolutionSetting, -1);
  EXPECT_TRUE(s.Settings.FullScreen);
}

// The ages are 300, 10 and 100 seconds, so the file with money 2 must load. Choosing by the date
// in the name would give 1, from the 2030 file.
TEST_F(SaveFolder, NewestByLastWriteTimeWhateverTheNames) {
  WriteSave("31-12-2030-23-59-59.es3", 1.0f, 300);
  WriteSave("01-01-2020-00-00-00.es3", 2.0f, 10);  // the oldest name, the newest file
  WriteSave("15-06-2025-12-00-00.es3", 3.0f, 100);
  SaveManager s;
  s.Load();
  EXPECT_FLOAT_EQ(s.Progression.Money, 2.0f);
  EXPECT_TRUE(s.HasProgression());
  EXPECT_EQ(fs::path(s.CurrentSaveFilePath()).filename(), "01-01-2020-00-00-00.es3");
}

TEST_F(SaveFolder, TornNewestIsMovedAsideAndTheNextLoads) {
  WriteFile("a.es3", "{\"Progression\": {\"Money\": 5", 10);  // torn: no JSON document
  WriteSave("b.es3", 77.0f, 20);
  WriteSave("c.es3", 88.0f, 30);
  tw::LogCapture log;
  SaveManager s;
  s.Load();
  EXPECT_FLOAT_EQ(s.Progression.Money, 77.0f);
  EXPECT_EQ(log.CountContaining("Couldn't parse JSON from save file: a.es3"), 1);
  // Renamed, not deleted, and no longer loaded or counted as a backup.
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.es3.unreadable", "b.es3", "c.es3"}));
  // A second start must log no error: the rename took the torn file out of the running, so it is
  // reported once and not at every start.
  tw::LogCapture again;
  SaveManager next;
  next.Load();
  EXPECT_EQ(again.Count(tw::LogLevel::ERROR), 0);
}

TEST_F(SaveFolder, MalformedMemberIsMovedAsideAndTheNextLoads) {
  SaveManager broken;
  broken.Progression.Money = 5;
  // Day 9 is a marker. A load that kept what it had read before meeting the bad member would leave
  // 9 behind, where the check below expects the default 1.
  broken.Progression.CurrentDay = 9;
  Json doc = broken.ToJson();
  // The document is still valid JSON, so parsing succeeds and the fault shows only when the
  // members are read into their types.
  doc["Price"]["Prices"] = "not a list";
  WriteFile("new.es3", doc.dump(), 10);
  WriteSave("old.es3", 66.0f, 20);
  tw::LogCapture log;
  SaveManager s;
  s.Load();
  EXPECT_FLOAT_EQ(s.Progression.Money, 66.0f);
  // Nothing of the broken file is left behind, although its progression member was fine.
  EXPECT_EQ(s.Progression.CurrentDay, 1);
  EXPECT_EQ(fs::path(s.CurrentSaveFilePath()).filename(), "old.es3");
  EXPECT_EQ(log.CountContaining("Couldn't parse JSON from save file: "), 1);
  // The log gives the path of the bad member, not just the file, so the damage can be found in the
  // renamed copy.
  EXPECT_TRUE(log.Contains("Price.Prices"));
  EXPECT_FALSE(fs::exists(m_Dir / "new.es3"));
  EXPECT_TRUE(fs::exists(m_Dir / "new.es3.unreadable"));  // the player's data is kept
}

TEST_F(SaveFolder, NumbersNoFloatCanHoldMarkTheFileDamaged) {
  // 1e39 is valid JSON and fits a double, but the largest float is about 3.4028235e38, so
  // narrowing it would not give a finite amount.
  WriteFile("new.es3", R"({"Progression": {"Money": 1e39}})", 10);
  SaveManager edge;
  // The largest float is 3.40282346...e38 and is written as 3.4028235e38, slightly more. A range
  // check comparing the parsed double with the float limit would call this good file damaged; the
  // value has to be judged as it rounds to a float.
  edge.Progression.Money = std::numeric_limits<float>::max();  // its shortest text lies above it
  WriteFile("old.es3", edge.ToJson().dump(), 20);
  tw::LogCapture log;
  SaveManager s;
  s.Load();
  EXPECT_EQ(s.Progression.Money, std::numeric_limits<float>::max());
  EXPECT_TRUE(log.Contains("Progression.Money"));
  EXPECT_TRUE(fs::exists(m_Dir / "new.es3.unreadable"));
}

TEST_F(SaveFolder, MissingKeysAndFieldsKeepDefaultsUnknownMembersAreIgnored) {
  SaveManager written;
  written.Progression.Money = 42;
  written.Storage.Purchased = true;
  Json doc = written.ToJson();
  // One whole section and one single field are removed, since each has to fall back to its
  // defaults without disturbing the rest: money 42 still loads from the section that lost its
  // store level.
  doc.erase("Storage");
  doc["Progression"].erase("CurrentStoreLevel");
  doc["Progression"]["SomethingNew"] = {1, 2, 3};
  doc["Extra"] = "ignored";
  WriteFile("x.es3", doc.dump(), 5);
  SaveManager s;
  s.Load();
  EXPECT_FLOAT_EQ(s.Progression.Money, 42.0f);
  EXPECT_EQ(s.Progression.CurrentStoreLevel, 1);
  EXPECT_FALSE(s.Storage.Purchased);
  EXPECT_EQ(s.Storage.StorageLevel, 0);
}

TEST_F(SaveFolder, BackupLimitKeepsTheNewestFiles) {
  WriteSave("one.es3", 1, 300);
  WriteSave("two.es3", 2, 200);
  WriteSave("three.es3", 3, 100);
  SaveManager s;
  // Three files and the new one make four, so a limit of 3 removes exactly one, the 300 seconds
  // old one.es3.
  s.SetMaxBackupCount(3);
  s.Save();
  EXPECT_EQ(CountSaves(), 3u);
  EXPECT_FALSE(fs::exists(m_Dir / "one.es3"));
  EXPECT_TRUE(fs::exists(m_Dir / "two.es3"));
  EXPECT_TRUE(fs::exists(m_Dir / "three.es3"));
  // The new file has the dated name and no temporary file is left.
  for (auto& name : Names()) EXPECT_FALSE(name.ends_with(".tmp")) << name;
  auto files = SaveFiles::ListNewestFirst(m_Dir);
  // Only the length is compared, 23 characters, because the name itself depends on the clock. The
  // new file is at the front, as the others are at least 100 seconds old.
  EXPECT_EQ(files.front().filename().string().size(), std::string("07-03-2025-18-42-09.es3").size());
}

TEST_F(SaveFolder, BackupLimitNeverRemovesTheFileJustWritten) {
  // A file from a clock that ran ahead: by last-write time it is newer than the new save.
  fs::path ahead = WriteFile("ahead.es3", SaveManager().ToJson().dump(), -3600);
  SaveManager s;
  // With room for one file, trimming by time alone would keep ahead.es3, dated an hour in the
  // future, and delete the save just made.
  s.SetMaxBackupCount(1);
  s.Progression.Money = 12;
  s.Save();
  ASSERT_EQ(CountSaves(), 1u);
  EXPECT_FALSE(fs::exists(ahead));
  SaveManager loaded;
  loaded.Load();
  EXPECT_FLOAT_EQ(loaded.Progression.Money, 12.0f);
}

TEST_F(SaveFolder, RoundTripKeepsEveryFieldIdentityFreeListsAndFloats) {
  SaveManager a;
  auto& p = a.Progression;
  p.UnlockedLicenses = {0, 3};
  auto loan = std::make_shared<LoanData>();
  loan->LoanID = 2;
  loan->Taken = true;
  loan->TermLength = 10;
  p.LoanDatas = {loan};
  p.Money = 0.1f;
  auto line = std::make_shared<ItemQuantity>();
  line->Products[7] = 2;
  line->Products[3] = 1;  // insertion order, not key order
  line->ProductPrice[7] = 2.675f;
  p.CartData.ProductInCarts = {line};
  auto box = std::make_shared<BoxData>();
  box->Size = BoxSize::_40x26x26;
  box->Transform = TransformData({1.5f, 0, -2}, tw::Quat(0, 0.7071068f, 0, 0.7071068f));
  box->ProductID = 4;
  box->ProductCount = 12;
  p.BoxDatas = {box};
  auto display = std::make_shared<DisplayData>();
  display->FurnitureID = 1;
  display->DisplaySlots = {std::make_shared<ItemQuantity>(5, 1e-7f), std::make_shared<ItemQuantity>()};
  p.DisplayDatas = {display};
  auto rack = std::make_shared<RackData>();
  auto slot = std::make_shared<RackSlotData>();
  slot->Setup(4, 6);
  // The slot holds its own copy of the box, apart from the loose one in BoxDatas, so its total
  // after loading is the 12 products of that single copy.
  slot->RackedBoxDatas = {std::make_shared<BoxData>(*box)};
  rack->RackSlots = {slot};
  p.RackDatas = {rack};
  p.DailyStatisticsData.CheckoutIncome = 123.45f;
  p.DailyStatisticsData.ShortChangeAmount = 2;
  p.CurrentTime = 1234.567f;
  p.CurrentDay = 12;
  p.IsStoreOpen = true;
  a.Settings.FOV = 75;
  a.Settings.MouseSensitivity = 0.33f;
  a.Onboarding.Version = "1.2";
  a.Price.Prices = {std::make_shared<Pricing>(4, 3.3f)};
  auto bill = std::make_shared<PlayerPaymentData>();
  bill->PaymentType = PlayerPaymentType::LOAN;
  bill->Amount = 110.1f;
  bill->LatePaymentFee = 5.5f;
  a.Expenses.LoanRepayments = {bill};
  a.Employees.RestockersData = {1, 2};
  a.Storage.StorageLevel = 2;

  // Going through text, and not only the Json tree, also tests how floats are printed and parsed.
  std::string text = a.ToJson().dump();
  // Widened to a double, 0.1f would print as 0.10000000149011612. The comma in the searched text
  // makes sure that nothing follows 0.1.
  EXPECT_NE(text.find("\"Money\":0.1,"), std::string::npos) << "floats are written in their shortest form";
  SaveManager b;
  b.FromJson(Json::parse(text));
  EXPECT_EQ(b.ToJson(), a.ToJson());
  // Comparing two ToJson results cannot reveal a field that both leave out, so the loaded objects
  // are also read directly. Floats use EXPECT_EQ here because they must return bit for bit, not
  // just nearly.
  EXPECT_EQ(b.Progression.Money, 0.1f);
  EXPECT_EQ(b.Progression.CartData.ProductInCarts[0]->Products.Keys(), (std::vector<int>{7, 3}));
  EXPECT_EQ(b.Progression.CartData.ProductInCarts[0]->ProductPrice.At(7), 2.675f);
  EXPECT_EQ(b.Progression.DisplayDatas[0]->DisplaySlots[0]->ProductPrice.At(5), 1e-7f);
  EXPECT_FALSE(b.Progression.DisplayDatas[0]->DisplaySlots[1]->HasLabel());
  EXPECT_EQ(b.Progression.RackDatas[0]->RackSlots[0]->TotalProductCount(), 12);
  EXPECT_EQ(b.Progression.BoxDatas[0]->Transform, box->Transform);
  EXPECT_EQ(b.Expenses.LoanRepayments[0]->TotalAmount(), 110.1f + 5.5f);
}

TEST_F(SaveFolder, ClearResetsInPlaceAndKeepsSettings) {
  SaveManager s;
  auto& boxes = s.Progression.BoxDatas;  // what a manager holds
  auto& stats = s.Progression.DailyStatisticsData;
  // The values set from here on differ from the defaults, so a field that Clear forgot would show
  // up below.
  s.Progression.Money = -50;
  s.Progression.CurrentDay = 8;
  s.Progression.CurrentStoreLevel = 6;
  boxes.push_back(std::make_shared<BoxData>());
  s.Progression.CartData.ProductInCarts.push_back(std::make_shared<ItemQuantity>(1, 1));
  stats.TotalCustomerCount = 4;
  s.Price.Prices.push_back(std::make_shared<Pricing>(1, 2));
  s.Expenses.Bills.push_back(std::make_shared<PlayerPaymentData>());
  s.Employees.CashiersData.push_back(1);
  s.Storage.Purchased = true;
  s.Onboarding.Step = 12;
  s.Settings.FOV = 90;

  s.Clear();
  EXPECT_FLOAT_EQ(s.Progression.Money, 1000.0f);
  EXPECT_EQ(s.Progression.CurrentDay, 1);
  EXPECT_EQ(s.Progression.CurrentStoreLevel, 1);
  EXPECT_TRUE(s.Progression.BoxDatas.empty());
  EXPECT_TRUE(s.Progression.CartData.ProductInCarts.empty());
  EXPECT_EQ(stats.TotalCustomerCount, 0);
  EXPECT_TRUE(s.Price.Prices.empty());
  EXPECT_TRUE(s.Expenses.Bills.empty());
  EXPECT_TRUE(s.Employees.CashiersData.empty());
  EXPECT_FALSE(s.Storage.Purchased);
  EXPECT_EQ(s.Onboarding.Step, 0);
  EXPECT_EQ(s.Settings.FOV, 90);

  // The manager's reference is still the live list: what it adds is saved.
  boxes.push_back(std::make_shared<BoxData>());
  // The count is one: the box from before Clear is gone, and the one added through the old
  // reference is written.
  EXPECT_EQ(s.ToJson()["Progression"]["BoxDatas"].size(), 1u);
}

TEST_F(SaveFolder, SaveInterruptedBeforeItsRenameLeavesThePreviousNewest) {
  WriteSave("previous.es3", 31.0f, 60);
  // Throwing here stops the save after its data is written but before the file gets a save's name,
  // so the folder still counts one save.
  SaveFiles::BeforeRenameForTests = [](const fs::path&) { throw std::runtime_error("power cut"); };
  tw::LogCapture log;
  SaveManager s;
  s.Progression.Money = 99;
  s.Save();  // no exception reaches the caller
  EXPECT_EQ(s.LastShownErrorKey(), SaveManager::kIOErrorKey);
  // The hook outlives this test's manager; left in place, it would make later saves in the same
  // process fail too.
  SaveFiles::BeforeRenameForTests = nullptr;
  EXPECT_EQ(CountSaves(), 1u);
  SaveManager loaded;
  loaded.Load();
  EXPECT_FLOAT_EQ(loaded.Progression.Money, 31.0f);
}

TEST_F(SaveFolder, SaveErrorsShowTheirKeyAtMostOncePerInterval) {
  // The data folder is a file, so nothing can be written into it.
  fs::path blocked = m_Dir / "blocked";
  std::ofstream(blocked) << "x";
  SaveManager::SetDataFolder(blocked.string());
  SaveManager s;
  s.SetErrorInterval(5);
  tw::LogCapture log;
  s.Save();
  EXPECT_EQ(s.LastShownErrorKey(), SaveManager::kIOErrorKey);  // shown, even in the first seconds
  EXPECT_TRUE(log.Contains("Couldn't save the game: "));
  // A different key is used on purpose: if this second error were shown, the last shown key would
  // change. No frame advances the time in between, so the 5 seconds cannot have passed.
  s.ShowSaveError(SaveManager::kSecurityErrorKey);
  EXPECT_EQ(s.LastShownErrorKey(), SaveManager::kIOErrorKey);  // within the interval: not shown
}

// The window opens before any scene: it asks the newest readable save for the quality level,
// passing over a damaged file, and takes the default without any.
TEST_F(SaveFolder, TheQualityLevelIsReadAheadFromTheNewestReadableSave) {
  // The expected value comes from a fresh SettingsContainer, so the test holds even if the default
  // level changes.
  EXPECT_EQ(SaveManager::PeekQualitySetting(), SettingsContainer().QualitySetting);
  SaveManager old;
  old.Settings.QualitySetting = 0;
  WriteFile("old.es3", old.ToJson().dump(), 50);
  SaveManager chosen;
  chosen.Settings.QualitySetting = 2;
  WriteFile("chosen.es3", chosen.ToJson().dump(), 20);
  // The newest file is torn, and both it and old.es3 hold 0, so a result of 2 can't have come from
  // either of them.
  WriteFile("torn.es3", "{\"Quality\": {\"QualitySetting\": 0", 5);
  EXPECT_EQ(SaveManager::PeekQualitySetting(), 2);
  // Load renames a damaged file, but the look ahead must leave that to it and change nothing in
  // the folder.
  EXPECT_EQ(Names().size(), 3u) << "looking ahead moves nothing aside";
}
