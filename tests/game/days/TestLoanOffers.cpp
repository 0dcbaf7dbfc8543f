// The catalogue's loans on the computer's Bank window in the store scene: the records a new game
// gets and what a saved list keeps, the Starter Credit locked until store level 2, its terms on
// the slider (which a finger drags on a touch screen), and the console's report and commands.
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/console/CommandRegistry.h"
#include "engine/ui/UILayoutLoader.h"
#include "game/core/SaveFiles.h"
#include "tests/game/core/LedgerCheck.h"
#include "tests/game/days/LoansFixture.h"

namespace tillwick::testing {
namespace {

using Type = MoneyManager::TransitionType;

TEST_F(LoansScene, NewGameOffersEveryLoanInOrder) {
  Load(1);
  std::vector<int> ids;
  for (const auto& loan : Bank()->Loans()) {
    ids.push_back(loan->LoanID);
    EXPECT_FALSE(loan->Taken);
    EXPECT_EQ(loan->TermLength, -1);
    EXPECT_EQ(loan->RemainingPayments, -1);
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
  ASSERT_EQ(Loans()->Items().size(), 5u);
  for (LoanItem* item : Loans()->Items()) EXPECT_EQ(item->Status(), LoanStatus::LOCKED);
  EXPECT_TRUE(Payments()->Placeholder()->ActiveSelf());
  EXPECT_EQ(Plain(Payments()->TotalDebtText()), "$0.00");
}

// A saved list is the player's: never extended with offers added since, and a record whose credit
// has left the catalogue is logged, offered nowhere and kept in the next save.
TEST_F(LoansScene, SavedListIsKeptAsItIs) {
  m_Log.Expect("the saved loan 99 has no credit in the catalogue");
  Load(3, {{"LoanDatas", {{{"LoanID", 2}}, Taken(99, 10, 4)}}});
  ASSERT_EQ(Bank()->Loans().size(), 2u);
  ASSERT_EQ(Loans()->Items().size(), 1u);
  EXPECT_EQ(Loans()->Items()[0]->LoanID(), 2);
  EXPECT_EQ(Bank()->TakenLoanCount(), 1);
  FinishAndStartNextDay();  // nothing issued for it, and it stays
  EXPECT_TRUE(Repayments().empty());
  EXPECT_EQ(Loan(99)->RemainingPayments, 4);
  std::vector<fs::path> files = SaveFiles::ListNewestFirst(m_Dir);
  ASSERT_FALSE(files.empty());
  std::ifstream in(files.front());
  nlohmann::json saved = nlohmann::json::parse(in)["Progression"]["LoanDatas"];
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1]["LoanID"], 99);
  EXPECT_EQ(saved[1]["Taken"], true);
}

// A running loan saved without a term (a damaged file) runs on with its remaining payments as the
// term, rather than dividing by zero.
TEST_F(LoansScene, RunningLoanWithoutATermIsRepaired) {
  m_Log.Expect("was saved with a term of 0 days; it runs on with 6");
  Load(3, {{"CurrentStoreLevel", 2}, {"LoanDatas", {Taken(1, 0, 6)}}});
  EXPECT_EQ(Loan(1)->TermLength, 6);
  FinishDay();
  ASSERT_EQ(Repayments().size(), 1u);
  EXPECT_FLOAT_EQ(Repayments()[0]->Amount, 500.0f / 6 + 10);
}

// Locked at level 1 with its level named; open the moment the store reaches level 2, with the
// slider's 10 days; a falling level locks it no more.
TEST_F(LoansScene, StarterCreditOpensAtLevelTwo) {
  Load(2);
  OpenBank();
  LoanItem* item = Item(1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Status(), LoanStatus::LOCKED);
  EXPECT_TRUE(item->Layout(LoanStatus::LOCKED)->ActiveInHierarchy());
  EXPECT_FALSE(item->Layout(LoanStatus::AVAILABLE)->ActiveInHierarchy());
  EXPECT_EQ(Plain(item->Text(LoanStatus::LOCKED, "Required")), "Required store level: 2");
  EXPECT_EQ(Plain(item->Text(LoanStatus::LOCKED, "Name")), "Starter Credit");

  StoreLevelManager* level = StoreLevelManager::Instance();
  level->AddPoint(level->NextLevelRequirement() + 1);
  ASSERT_EQ(level->CurrentLevel(), 2);
  EXPECT_EQ(item->Status(), LoanStatus::AVAILABLE);
  EXPECT_FALSE(item->ListensForLevel());
  EXPECT_TRUE(item->Layout(LoanStatus::AVAILABLE)->ActiveInHierarchy());
  EXPECT_FALSE(item->Layout(LoanStatus::LOCKED)->ActiveInHierarchy());
  EXPECT_EQ(Plain(item->Text(LoanStatus::AVAILABLE, "Term")), "10 Day");
  EXPECT_EQ(Plain(item->Text(LoanStatus::AVAILABLE, "Daily")), "$60.00");
  EXPECT_EQ(Plain(item->Text(LoanStatus::AVAILABLE, "Return")), "$600.00");
  EXPECT_EQ(Plain(item->Text(LoanStatus::AVAILABLE, "Interest")), "%2");
  EXPECT_EQ(Plain(item->Text(LoanStatus::AVAILABLE, "Amount")), "$500.00");
  EXPECT_EQ(Item(2)->Status(), LoanStatus::LOCKED);  // the Shopkeeper Credit waits for level 5

  level->RemovePoint(level->CurrentPoint() + 1);
  ASSERT_EQ(level->CurrentLevel(), 1);
  EXPECT_EQ(item->Status(), LoanStatus::AVAILABLE);
}

// Every credit's rate reads as a percentage of the amount a day.
TEST_F(LoansScene, RatesReadAsPercentages) {
  Load(2, {{"CurrentStoreLevel", 20}});
  std::vector<std::string> rates;
  for (LoanItem* item : Loans()->Items()) rates.push_back(Plain(item->Text(LoanStatus::AVAILABLE, "Interest")));
  EXPECT_EQ(rates, (std::vector<std::string>{"%2", "%1.8", "%1.5", "%1.2", "%1"}));
}

// On a touch screen a finger pressed on the slider and drawn along it picks the term under it.
TEST_F(LoansScene, TermSliderFollowsAFinger) {
  Load(2, {{"CurrentStoreLevel", 2}});
  tw::Input* input = tw::Input::Current();
  input->SetTouchMode(true);
  OpenBank();
  LoanItem* item = Item(1);
  tw::UISlider* slider = item->TermSlider();
  tw::UICanvas::Current()->Layout();
  tw::Rect r = slider->CanvasRect();
  float y = r.y + r.h / 2;
  float handle = slider->HandleSize * slider->WorldScale().x;
  input->QueuePointer(tw::PointerEventKind::DOWN, r.x + handle / 2, y);
  Step(2);
  EXPECT_EQ(Plain(item->Text(LoanStatus::AVAILABLE, "Term")), std::to_string(int(slider->Min())) + " Day");
  std::string last;
  for (int i = 1; i <= 10; ++i) {
    input->QueuePointer(tw::PointerEventKind::MOVE, r.x + handle / 2 + (r.w - handle) * float(i) / 10, y);
    Step();
  }
  EXPECT_EQ(item->LoanTermLength(), int(slider->Max()));
  EXPECT_EQ(Plain(item->Text(LoanStatus::AVAILABLE, "Term")), "30 Day");
  EXPECT_EQ(Plain(item->Text(LoanStatus::AVAILABLE, "Daily")), "$26.67");
  input->QueuePointer(tw::PointerEventKind::MOVE, r.x + handle / 2 + (r.w - handle) * (20 - 3) / 27.0f, y);
  Step();
  input->QueuePointer(tw::PointerEventKind::UP, r.x + handle / 2 + (r.w - handle) * (20 - 3) / 27.0f, y);
  Step(2);
  EXPECT_EQ(item->LoanTermLength(), 20);
  EXPECT_EQ(Plain(item->Text(LoanStatus::AVAILABLE, "Return")), "$700.00");
  EXPECT_FALSE(Loan(1)->Taken);  // dragging takes nothing
}

// The console sees what the tabs show and presses their buttons, refusing what a player could
// not do.
TEST_F(LoansScene, ConsoleReportsTakesAndPaysOff) {
  Load(4, {{"Money", 40}}, {{"LoanRepayments", {Repayment(1, 60)}}});
  tw::CommandRegistry& console = tw::CommandRegistry::Get();
  auto state = [&] { return console.State()["loans"]; };
  EXPECT_EQ(state()["offers"][0]["status"], "LOCKED");
  EXPECT_EQ(state()["repayments"][0]["due"], 3);
  EXPECT_EQ(state()["repayments"][0]["fee"], 3.0);  // 60 × 1 day × 0.05
  EXPECT_EQ(state()["payments_remaining"], 1);
  EXPECT_EQ(state()["total_debt"], 63.0);

  struct Refusal {
    const char* Line;
    const char* Says;
  };
  for (const Refusal& r : {Refusal{"loan.take 1 10", "locked until store level 2"},
                           Refusal{"loan.take 7 10", "there is no loan 7 on offer (the loans are 1, 2, 3, 4, 5)"},
                           Refusal{"loan.payoff 1", "is not taken"}}) {
    tw::CommandResult result = console.Execute(r.Line);
    EXPECT_FALSE(result.Ok) << r.Line;
    ASSERT_FALSE(result.Lines.empty());
    EXPECT_NE(result.Lines[0].find(r.Says), std::string::npos) << result.Lines[0];
  }
  StoreLevelManager* level = StoreLevelManager::Instance();
  level->AddPoint(level->NextLevelRequirement() + 1);
  tw::CommandResult bad = console.Execute("loan.take 1 31");
  EXPECT_FALSE(bad.Ok);
  EXPECT_NE(bad.Lines[0].find("TERM must be 3 to 30 days"), std::string::npos) << bad.Lines[0];

  tw::CommandResult took = console.Execute("loan.take 1 20");
  ASSERT_TRUE(took.Ok) << took.Lines[0];
  EXPECT_EQ(Item(1)->Status(), LoanStatus::TAKEN);
  EXPECT_EQ(Loan(1)->TermLength, 20);
  EXPECT_FLOAT_EQ(Money()->Money(), 540);
  EXPECT_EQ(state()["offers"][0]["status"], "TAKEN");
  EXPECT_EQ(state()["loans_taken"], 1);
  EXPECT_FALSE(console.Execute("loan.take 1 10").Ok);  // already running

  Money()->MoneyTransition(-530, Type::CONSOLE);
  tw::CommandResult poor = console.Execute("loan.payoff 1");  // 500 + 20 of interest
  EXPECT_FALSE(poor.Ok);
  EXPECT_NE(poor.Lines[0].find("does not cover the pay-off of $520.00"), std::string::npos) << poor.Lines[0];
  Money()->MoneyTransition(510, Type::CONSOLE);
  tw::CommandResult paid = console.Execute("loan.payoff 1");
  ASSERT_TRUE(paid.Ok) << paid.Lines[0];
  EXPECT_EQ(Item(1)->Status(), LoanStatus::AVAILABLE);
  EXPECT_FLOAT_EQ(Money()->Money(), 0);
  EXPECT_EQ(TransitionsOf(Type::LOAN_PAYMENT).size(), 1u);

  FinishDay();
  EXPECT_FALSE(console.Execute("loan.take 1 10").Ok);  // not while the day's statement shows
  EXPECT_TRUE(LedgerBalanced());
}

}  // namespace
}  // namespace tillwick::testing

namespace tillwick::testing {
namespace {

// A layout whose slider starts at 0 days still offers no term below one day: A / 0 would be no
// instalment at all.
TEST(LoanItemLayout, SliderNeverOffersZeroDays) {
  std::ifstream in(std::string(TW_CONTENT_DIR) + "/ui/days/LoanItem.json");
  nlohmann::json layout = nlohmann::json::parse(in);
  std::function<void(nlohmann::json&)> zero = [&](nlohmann::json& e) {
    if (e.value("kind", "") == "slider") e["min"] = e["value"] = 0;
    if (e.contains("children"))
      for (auto& c : e["children"]) zero(c);
  };
  zero(layout);
  tw::UILayoutResult built = tw::UILayoutLoader::FromJson(layout, "LoanItem.json");
  ASSERT_TRUE(built.Ok()) << built.Error;
  BankCreditSO credit;
  credit.ID = 1;
  credit.Amount = 1000;
  credit.DailyInterestPercent = 0.01f;
  credit.RequiredPlayerLevel = 1;
  auto loan = std::make_shared<LoanData>();
  loan->LoanID = 1;
  LoanItem item(*built.Root);
  item.Setup(loan, &credit, 1);
  ASSERT_EQ(item.Status(), LoanStatus::AVAILABLE);
  EXPECT_EQ(item.TermSlider()->Min(), 1);
  EXPECT_EQ(item.LoanTermLength(), 1);
  EXPECT_EQ(item.Text(LoanStatus::AVAILABLE, "Daily")->PlainText(), "$1010.00");
}

}  // namespace
}  // namespace tillwick::testing
