/*
 * Tests the content catalogue from loading to lookup. The shipped folder is loaded as it is and
 * must yield no problems; BrokenCatalogue damages a temporary copy through JSON, reloads it and
 * searches the problem texts. The lookup tests skip the files: they build a Catalogue in memory,
 * hand it to an IDManager and read its messages through a LogCapture. The last tests check
 * amounts, titles and positions that records compute from their own fields.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <unistd.h>

#include "engine/runtime/Log.h"
#include "game/core/Catalogue.h"
#include "game/core/IDManager.h"

using namespace tillwick;
namespace fs = std::filesystem;

namespace {

// The static local loads the folder on the first call and later calls share that result. Problems
// are not looked at here; PassesTheContentCheck reports them.
std::shared_ptr<const Catalogue> Shipped() {
  static auto result = Catalogue::LoadFromDirectory(CatalogueDirectory(TW_CONTENT_DIR));
  return result.Value;
}

// Sets nothing but the ID, which is enough for lookups; the other fields keep their defaults.
template <class T>
std::shared_ptr<T> Record(int id) {
  auto r = std::make_shared<T>();
  r->ID = id;
  return r;
}

}  // namespace

// Problems are added as non-fatal failures, so one run lists them all. The counts are lower
// limits, which lets content grow without changing the test.
TEST(ShippedCatalogue, PassesTheContentCheck) {
  auto result = Catalogue::LoadFromDirectory(CatalogueDirectory(TW_CONTENT_DIR));
  for (auto& p : result.Problems) ADD_FAILURE() << p.ToString();
  const Catalogue& c = *result.Value;
  EXPECT_GE(c.Products.size(), 32u);
  for (DisplayType t : {DisplayType::FREEZER, DisplayType::FRIDGE, DisplayType::CRATE, DisplayType::SHELF}) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& p : c.Products) n += p->ProductDisplayType == t;
    EXPECT_GE(n, 6) << DisplayTypeName(t);
  }
  // Categories are compared by number; 0 to 3 must each have at least one product.
  for (int category = 0; category < 4; ++category)
    EXPECT_TRUE(std::any_of(c.Products.begin(), c.Products.end(),
                            [&](auto& p) { return int(p->Category) == category; }));
  EXPECT_GE(c.ProductLicenses.size(), 8u);
  EXPECT_GE(c.Sections.size(), 4u);
  EXPECT_GE(c.StorageSections.size(), 3u);
  EXPECT_GE(c.Cashiers.size(), 3u);
  EXPECT_GE(c.Restockers.size(), 3u);
  EXPECT_GE(c.BankCredits.size(), 4u);
  EXPECT_GE(c.MaxStoreLevel(), 20);
}

TEST(ShippedCatalogue, EveryLevelOffersSomethingNewWithinAFewLevels) {
  // Growth is felt every few levels: a licence, a section, a loan or staff opens.
  const Catalogue& c = *Shipped();
  // The set sorts the levels and merges duplicates, so the walk below sees rising, distinct values
  // whichever list they came from.
  std::set<int> unlockLevels;
  for (auto& l : c.ProductLicenses) unlockLevels.insert(l->RequiredPlayerLevel);
  for (auto& s : c.Sections) unlockLevels.insert(s->RequiredStoreLevel);
  for (auto& s : c.StorageSections) unlockLevels.insert(s->RequiredStoreLevel);
  for (auto& b : c.BankCredits) unlockLevels.insert(b->RequiredPlayerLevel);
  for (auto& s : c.Cashiers) unlockLevels.insert(s->RequiredStoreLevel);
  for (auto& s : c.Restockers) unlockLevels.insert(s->RequiredStoreLevel);
  // Counting starts at level 1, so the first later unlock may come at level 4 at the latest.
  int last = 1;
  for (int level : unlockLevels) {
    // The levels are sorted, so nothing at or below 20 can follow.
    if (level > 20) break;
    EXPECT_LE(level - last, 3) << "nothing new between levels " << last << " and " << level;
    last = level;
  }
  // The loop checks gaps between unlocks that exist, so a list ending at level 12 would pass it.
  // Requiring 17 or more keeps the stretch up to level 20 within the same 3 levels.
  EXPECT_GE(last, 17);
}

// A small catalogue folder written by the test, to show that the check names what is wrong.
class BrokenCatalogue : public ::testing::Test {
 protected:
  // The process ID and test name keep runs side by side out of each other's folder, and remove_all
  // clears what an aborted run left. Starting from a copy of the shipped files means the problems
  // found come from the test's own edits.
  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("tw_catalogue_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    for (auto& entry : fs::directory_iterator(CatalogueDirectory(TW_CONTENT_DIR)))
      fs::copy_file(entry.path(), m_Dir / entry.path().filename());
  }
  void TearDown() override { fs::remove_all(m_Dir); }

  // An ordered_json keeps the keys in file order, so writing the document back changes just what
  // the test edited.
  nlohmann::ordered_json Read(const std::string& file) {
    std::ifstream in(m_Dir / file);
    return nlohmann::ordered_json::parse(in);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // Problems() reads it.
  void Write(const std::string& file, const nlohmann::ordered_json& j) { std::ofstream(m_Dir / file) << j.dump(1); }
  // Loads the folder afresh on each call, so edits must be written first.
  std::vector<std::string> Problems() {
    std::vector<std::string> out;
    for (auto& p : Catalogue::LoadFromDirectory(m_Dir.string()).Problems) out.push_back(p.ToString());
    return out;
  }
  // Looks for a fragment anywhere in a message, so further problems caused by the same edit do no
  // harm.
  static bool Has(const std::vector<std::string>& problems, const std::string& fragment) {
    for (auto& p : problems)
      if (p.find(fragment) != std::string::npos) return true;
    return false;
  }

  fs::path m_Dir;
};

// Puts several errors into one file and expects a message for each from a single load: the check
// has to carry on after the first problem.
TEST_F(BrokenCatalogue, NamesFileRecordAndField) {
  auto products = Read("products.json");
  auto& first = products["Products"][0];
  // Read before the edits, because the expected messages name the record by this ID. The reference
  // above points into the document, so changes through it are written out with it.
  int id = first["ID"].get<int>();
  first["ProductAmountOnPurchase"] = first["GridLayoutInBox"]["productCount"].get<int>() + 1;
  first["BasePrice"] = "cheap";
  first["Colour"] = "#FF0000";
  products["Products"][1]["ID"] = id;  // a duplicate
  products["Products"][2]["ID"] = 0;   // 0 is the "no label" value
  // Both counts become 500 together, so the rule that they must be equal stays satisfied and the
  // size of the box is what fails.
  products["Products"][3]["GridLayoutInBox"]["productCount"] = 500;
  products["Products"][3]["ProductAmountOnPurchase"] = 500;
  Write("products.json", products);
  auto problems = Problems();
  std::string rec = "products.json: product " + std::to_string(id);
  EXPECT_TRUE(Has(problems, rec + ": field \"ProductAmountOnPurchase\" must equal GridLayoutInBox.productCount"));
  EXPECT_TRUE(Has(problems, rec + ": field \"BasePrice\" must be a number"));
  EXPECT_TRUE(Has(problems, rec + ": field \"Colour\" is not a field of this record"));
  EXPECT_TRUE(Has(problems, rec + ": field \"ID\" used by more than one record"));
  EXPECT_TRUE(Has(problems, "products.json: product 0: field \"ID\" must be 1 or more"));
  EXPECT_TRUE(Has(problems, "field \"GridLayoutInBox\" units overflow the box"));
}

// Damages four files at once to show that one load reports across files, including rules that tie
// one file to another.
TEST_F(BrokenCatalogue, SectionsLevelsAndStaff) {
  auto sections = Read("sections.json");
  // Index 1 is section 2, which may require -1 (none) or an ID up to 1.
  sections["Sections"][1]["RequiredSectionID"] = 7;  // never reachable
  Write("sections.json", sections);
  auto customers = Read("customers.json");
  // With the ranges all cut to 1 to 3, level 4 is the first one left uncovered, and the message
  // names it.
  for (auto& s : customers["SpawnSettings"]) s["PlayerLevelRange"] = {1, 3};
  Write("customers.json", customers);
  auto staff = Read("staff.json");
  staff["Restockers"][0]["ID"] = 9;
  Write("staff.json", staff);
  auto boxes = Read("boxes.json");
  // Removing one box size gives two messages: one from boxes.json, and one from a product whose
  // layout uses that size.
  boxes["Boxes"].erase(0);
  Write("boxes.json", boxes);
  auto problems = Problems();
  EXPECT_TRUE(Has(problems, "sections.json: section 2: field \"RequiredSectionID\" must be -1 or at most 1"));
  EXPECT_TRUE(Has(problems, "customers.json: field \"PlayerLevelRange\" no spawn setting covers store level 4"));
  EXPECT_TRUE(Has(problems, "staff.json: field \"Restockers\" identifiers must run 1..3"));
  EXPECT_TRUE(Has(problems, "boxes.json: no box of size"));
  EXPECT_TRUE(Has(problems, ": field \"GridLayoutInBox.boxSize\" no box of size"));
}

// A file that cannot be parsed becomes a problem naming the file, not an exception out of the
// loader.
TEST_F(BrokenCatalogue, UnreadableFileIsNamed) {
  std::ofstream(m_Dir / "loans.json") << "{ not json";
  EXPECT_TRUE(Has(Problems(), "loans.json: is not valid JSON"));
}

// Two records share ID 3 to show that list order decides. The capture starts after SetCatalogue,
// so it holds messages from the lookups alone.
TEST(IDManagerLookup, FirstMatchWinsMissingIsLoggedOnceMinusOneIsSilent) {
  auto c = std::make_shared<Catalogue>();
  auto a = Record<ProductSO>(3);
  a->ProductName = "first";
  auto b = Record<ProductSO>(3);
  b->ProductName = "second";
  c->Products = {a, b};
  c->Boxes = {Record<BoxSO>(1)};
  IDManager ids;
  ids.SetCatalogue(c);

  tw::LogCapture log;
  ASSERT_NE(ids.ProductSO(3), nullptr);
  EXPECT_EQ(ids.ProductSO(3)->ProductName, "first");
  EXPECT_EQ(ids.ProductSO(-1), nullptr);
  EXPECT_EQ(ids.BoxSO(-1), nullptr);
  EXPECT_EQ(ids.SectionSO(-1), nullptr);
  EXPECT_TRUE(log.Lines().empty());

  // The lookups return different record types; const void* lets them share one table, since the
  // test needs just null or not null.
  struct Case {
    std::function<const void*()> Lookup;
    const char* Message;
  };
  // ID 42 is in none of the lists. The texts are compared whole, and the loan one says "Bank
  // Credit" instead of the type name.
  const Case cases[] = {
      {[&] { return ids.ProductSO(42); }, "Couldn't find any ProductSO with id: 42"},
      {[&] { return ids.ProductLicenseSO(42); }, "Couldn't find any ProductLicenseSO with id: 42"},
      {[&] { return ids.FurnitureSO(42); }, "Couldn't find any FurnitureSO with id: 42"},
      {[&] { return ids.SectionSO(42); }, "Couldn't find any SectionSO with id: 42"},
      {[&] { return ids.StorageSO(42); }, "Couldn't find any StorageSO with id: 42"},
      {[&] { return ids.BankCreditSO(42); }, "Couldn't find any Bank Credit with id: 42"},
      {[&] { return ids.CashierSO(42); }, "Couldn't find any CashierSO with id: 42"},
      {[&] { return ids.RestockerSO(42); }, "Couldn't find any RestockerSO with id: 42"},
      {[&] { return ids.BoxSO(42); }, "Couldn't find any BoxSO with id: 42"},
  };
  for (const Case& k : cases) {
    // Clearing before each lookup makes the count of one line apply to that lookup.
    log.Clear();
    EXPECT_EQ(k.Lookup(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u) << k.Message;
    EXPECT_EQ(log.Lines()[0].Text, k.Message);
    EXPECT_EQ(log.Lines()[0].Level, tw::LogLevel::ERROR);
  }
}

// An IDManager without a catalogue reports its missing licence list and returns null. The second
// half looks a display up by type: a type that is absent gives -1 and one error.
TEST(IDManagerLookup, LicenceListMissingAndDisplayByType) {
  IDManager empty;
  tw::LogCapture log;
  EXPECT_EQ(empty.ProductLicenseSO(1), nullptr);
  EXPECT_TRUE(log.Contains("m_ProductLicenses in IDManager is null"));

  auto c = std::make_shared<Catalogue>();
  auto shelf = std::make_shared<DisplaySO>();
  shelf->ID = 1;
  shelf->DisplayType = DisplayType::SHELF;
  c->Displays = {shelf};
  c->Furnitures = {shelf};
  IDManager ids;
  ids.SetCatalogue(c);
  // Drops the message about the licence list, which would otherwise spoil the count below.
  log.Clear();
  EXPECT_EQ(ids.DisplayIDByType(DisplayType::SHELF), 1);
  EXPECT_EQ(ids.DisplayIDByType(DisplayType::FRIDGE), -1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].Text, "A display reference with type of FRIDGE is missing from IDManager");
}

// The interest is a fraction per day: 1000 at 0.01 costs 10 a day, so 10 days return 1100, or 110
// a day. With 3 payments left 330 is due, while paying off early takes 320.
TEST(CatalogueRecords, DerivedAmountsAndTitles) {
  BankCreditSO loan;
  loan.Amount = 1000;
  loan.DailyInterestPercent = 0.01f;
  EXPECT_FLOAT_EQ(loan.EarlyPayOffAmount(10, 3), 320.0f);
  EXPECT_FLOAT_EQ(loan.DailyInterest(), 10.0f);
  EXPECT_FLOAT_EQ(loan.ReturnPayment(10), 1100.0f);
  EXPECT_FLOAT_EQ(loan.DailyPayment(10), 110.0f);
  EXPECT_FLOAT_EQ(loan.RemainingPayment(10, 3), 330.0f);

  ProductSO p;
  p.ProductBrand = "Oatlark";
  p.ProductName = "Crunch";
  // The ratio scales the font size passed in: 25 gives 17.5 and 20 gives 14. In the colour, 0.5
  // becomes 80 in hexadecimal.
  p.ProductNameSizeRatio = 0.7f;
  EXPECT_EQ(p.ComplexName(25), "Oatlark<size=17.5><color=#000000> Crunch</color>");
  p.ProductNameColor = tw::Color(1, 0.5f, 0, 1);
  EXPECT_EQ(p.ComplexName(20), "Oatlark<size=14><color=#FF8000> Crunch</color>");

  EXPECT_EQ(SectionSO().RequiredSectionID, -1);
  EXPECT_EQ(ProductSO().ID, -1);
}

// With 3 across and 2 deep a layer holds 6. Index 4 is column 1 of row 1: x = 0.3 - 0.1 and z =
// -0.2 + 0.15. Index 7 starts a second layer at y = 0.2. Columns step towards negative x, rows
// towards positive z.
TEST(CatalogueRecords, GridRuleFillsRowsThenDepthThenLayers) {
  GridLayout g;
  g.firstObjectPosition = {0.3f, 0, -0.2f};
  g.spacing = {0.1f, 0.2f, 0.15f};
  g.productPlacement = {3, 2};
  EXPECT_EQ(ItemPosition::GetPosition(g, 0), tw::Vec3(0.3f, 0, -0.2f));
  tw::Vec3 p4 = ItemPosition::GetPosition(g, 4);  // second row, middle
  EXPECT_FLOAT_EQ(p4.x, 0.2f);
  EXPECT_FLOAT_EQ(p4.z, -0.05f);
  tw::Vec3 p7 = ItemPosition::GetPosition(g, 7);  // second layer
  EXPECT_FLOAT_EQ(p7.y, 0.2f);
  // Empty placements must not divide by zero: with no columns each unit sits at the first
  // position, and with no depth the height stays at the first layer.
  g.productPlacement = {0, 0};
  EXPECT_EQ(ItemPosition::GetPosition(g, 5), g.firstObjectPosition);
  g.productPlacement = {2, 0};
  EXPECT_FLOAT_EQ(ItemPosition::GetPosition(g, 3).y, 0.0f);
}
