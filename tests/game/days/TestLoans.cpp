// Bank loans with round figures (a loan of 1000 at 0.01 a day) in the store scene: taking one,
// the repayments each day's end issues, completing and taking again, paying off early, late fees
// and the morning's automatic payment, the payments tab's rows and summaries, saving.
#include <cmath>

#include "tests/game/core/LedgerCheck.h"
#include "tests/game/days/LoansFixture.h"

namespace tillwick::testing {
namespace {

using Type = MoneyManager::TransitionType;

class RoundLoans : public LoansScene {
 protected:
  void SetUp() override {
    LoansScene::SetUp();
    UseRoundCredit();
  }
  void TakeForTenDays() {
    LoanItem* item = Item(1);
    ASSERT_NE(item, nullptr);
    item->TermSlider()->SetValue(10);
    ASSERT_TRUE(Click(item->TakeButton()));
    ASSERT_TRUE(Loan(1)->Taken);
  }
};

// T = 10 on the Loans tab: the terms, the money at once, one repayment per day's end, the loan
// free again as soon as its tenth is issued and taken anew while repayments are open.
TEST_F(RoundLoans, TenDaysFromTakingToTakingAgain) {
  Load(3, {{"Money", 5000}});
  OpenBank();
  LoanItem* item = Item(1);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->Status(), LoanStatus::AVAILABLE);
  item->TermSlider()->SetValue(10);
  EXPECT_EQ(Plain(item->Text(LoanStatus::AVAILABLE, "Term")), "10 Day");
  EXPECT_EQ(Plain(item->Text(LoanStatus::AVAILABLE, "Return")), "$1100.00");
  EXPECT_EQ(Plain(item->Text(LoanStatus::AVAILABLE, "Daily")), "$110.00");
  EXPECT_EQ(Plain(item->Text(LoanStatus::AVAILABLE, "Interest")), "%1");

  ASSERT_TRUE(Click(item->TakeButton()));
  ASSERT_EQ(Transitions.size(), 1u);
  EXPECT_EQ(Transitions[0].Amount, 1000);
  EXPECT_EQ(Transitions[0].Type, Type::LOAN_INCOME);
  EXPECT_FLOAT_EQ(Money()->Money(), 6000);
  EXPECT_EQ(item->Status(), LoanStatus::TAKEN);
  EXPECT_EQ(Plain(item->Text(LoanStatus::TAKEN, "PaymentsLeft")), "10 Days");

  FinishDay();  // day 3's end
  ASSERT_EQ(Repayments().size(), 1u);
  EXPECT_EQ(Repayments()[0]->Amount, 110);
  EXPECT_EQ(Repayments()[0]->Date, 3);
  EXPECT_EQ(Repayments()[0]->PaymentType, PlayerPaymentType::LOAN);
  EXPECT_EQ(Loan(1)->RemainingPayments, 9);
  EXPECT_EQ(Plain(item->Text(LoanStatus::TAKEN, "PaymentsLeft")), "9 Days");
  EXPECT_EQ(Plain(item->Text(LoanStatus::TAKEN, "Remaining")), "$990.00");
  NextDay();
  FinishAndStartNextDay();
  FinishDay();  // the third day's end, none paid
  EXPECT_EQ(Bank()->TakenLoanCount(), 1);
  EXPECT_EQ(Bank()->PaymentsRemaining(), 7 + 3);
  EXPECT_FLOAT_EQ(Bank()->TotalDebt(), 770 + 330);
  EXPECT_EQ(Plain(Payments()->LoansTakenText()), "1");
  EXPECT_EQ(Plain(Payments()->PaymentsRemainingText()), "10");
  EXPECT_EQ(Plain(Payments()->TotalDebtText()), "$1100.00");
  EXPECT_EQ(Payments()->Items().size(), 3u);
  NextDay();

  for (int i = 4; i <= 9; ++i) FinishAndStartNextDay();
  EXPECT_EQ(Loan(1)->RemainingPayments, 1);
  EXPECT_EQ(Plain(item->Text(LoanStatus::TAKEN, "PaymentsLeft")), "1 Day");
  FinishDay();  // the tenth
  EXPECT_FALSE(Loan(1)->Taken);
  EXPECT_EQ(Loan(1)->TermLength, -1);
  EXPECT_EQ(Loan(1)->RemainingPayments, -1);
  EXPECT_EQ(item->Status(), LoanStatus::AVAILABLE);
  EXPECT_FALSE(Repayments().empty());
  NextDay();
  size_t open = Repayments().size();
  ASSERT_GT(open, 0u);
  OpenBank();  // the day's end put the player back on their feet
  item->TermSlider()->SetValue(5);
  ASSERT_TRUE(Click(item->TakeButton()));
  EXPECT_TRUE(Loan(1)->Taken);
  EXPECT_EQ(Loan(1)->RemainingPayments, 5);
  EXPECT_EQ(Repayments().size(), open);
  EXPECT_TRUE(LedgerBalanced());
}

// A second take would book the amount again and start the term afresh, wiping the debt; a
// locked loan is not taken either.
TEST_F(RoundLoans, TakingARunningOrLockedLoanDoesNothing) {
  Load(3, {{"Money", 100}, {"LoanDatas", {Taken(1, 10, 4), {{"LoanID", 5}}}}});
  LoanItem* running = Item(1);
  ASSERT_NE(running, nullptr);
  EXPECT_FALSE(Bank()->TakeLoan(Loan(1), 10));
  running->TakeLoan();
  EXPECT_EQ(Loan(1)->RemainingPayments, 4);

  LoanItem* locked = Item(5);
  ASSERT_EQ(locked->Status(), LoanStatus::LOCKED);
  locked->TakeLoan();
  EXPECT_FALSE(Loan(5)->Taken);
  EXPECT_TRUE(Transitions.empty());
  EXPECT_FLOAT_EQ(Money()->Money(), 100);
}

// The pay-off is the remaining principal and two days' interest, booked in cents: 420 with 4 of
// 10 still to be issued, and 686.67 (not 686.666...) with 2 of 3, which a balance of exactly
// 686.67 covers. Repayments already issued stay to be paid.
TEST_F(RoundLoans, PayingOffEarly) {
  struct Case {
    int Term, Left;
    float Money;
    const char* Text;
    float Paid;
  };
  for (const Case& c : {Case{10, 4, 1000, "$420.00", 420}, Case{3, 2, 686.67f, "$686.67", 686.67f}}) {
    SCOPED_TRACE(c.Text);
    Load(8, {{"Money", c.Money}, {"LoanDatas", {Taken(1, c.Term, c.Left)}}}, {{"LoanRepayments", {Repayment(7, 110)}}});
    OpenBank();
    LoanItem* item = Item(1);
    ASSERT_EQ(item->Status(), LoanStatus::TAKEN);
    EXPECT_EQ(Plain(item->Text(LoanStatus::TAKEN, "PayOffAmount")), c.Text);
    ASSERT_TRUE(item->PayOffButton()->Interactable);
    ASSERT_TRUE(Click(item->PayOffButton()));
    ASSERT_EQ(Transitions.size(), 1u);
    EXPECT_EQ(Transitions[0].Amount, -c.Paid);
    EXPECT_EQ(Transitions[0].Type, Type::LOAN_PAYMENT);
    EXPECT_FLOAT_EQ(Money()->Money(), c.Money - c.Paid);
    EXPECT_FALSE(Loan(1)->Taken);
    EXPECT_EQ(item->Status(), LoanStatus::AVAILABLE);
    EXPECT_EQ(Repayments().size(), 1u);
    // Every summary follows the pay-off, not only the count of loans taken.
    EXPECT_EQ(Plain(Payments()->LoansTakenText()), "0");
    EXPECT_EQ(Plain(Payments()->PaymentsRemainingText()), "1");
    EXPECT_EQ(Plain(Payments()->TotalDebtText()), "$110.00");
    EXPECT_TRUE(LedgerBalanced());
  }
}

TEST_F(RoundLoans, PayOffButtonWaitsForTheMoney) {
  Load(8, {{"Money", 419.99f}, {"LoanDatas", {Taken(1, 10, 4)}}});
  LoanItem* item = Item(1);
  EXPECT_FALSE(item->PayOffButton()->Interactable);
  item->PayOffEarly();
  EXPECT_TRUE(Loan(1)->Taken);
  Money()->MoneyTransition(0.01f, Type::CONSOLE);
  EXPECT_TRUE(item->PayOffButton()->Interactable);
}

// 110 three days past due at 0.05: the bank sets 16.50 at start-up, the row shows it and the
// total, and paying books the total.
TEST_F(RoundLoans, LateFeeOnARow) {
  Load(10, {{"Money", 500}}, {{"LoanRepayments", {Repayment(5, 110)}}});
  ASSERT_EQ(Repayments().size(), 1u);
  EXPECT_FLOAT_EQ(Repayments()[0]->LatePaymentFee, 16.5f);
  EXPECT_FLOAT_EQ(Repayments()[0]->TotalAmount(), 126.5f);
  OpenBank("Payments");
  ASSERT_EQ(Payments()->Items().size(), 1u);
  LoanRepaymentItem* row = Payments()->Items()[0];
  EXPECT_EQ(Plain(row->Text("Fee")), "$16.50");
  EXPECT_EQ(Plain(row->Text("Amount")), "$126.50");
  EXPECT_EQ(Plain(row->Text("DaysLeft")), "(3 days past due)");
  EXPECT_EQ(Plain(Payments()->LatePaymentFeeText()), "$16.50");
  ASSERT_TRUE(Click(row->PayButton()));
  ASSERT_EQ(Transitions.size(), 1u);
  EXPECT_FLOAT_EQ(Transitions[0].Amount, -126.5f);
  EXPECT_EQ(Transitions[0].Type, Type::LOAN_PAYMENT);
  EXPECT_TRUE(Repayments().empty());
  EXPECT_TRUE(Payments()->Items().empty());
  EXPECT_TRUE(Payments()->Placeholder()->ActiveSelf());
  EXPECT_EQ(Plain(Payments()->LatePaymentFeeText()), "$0.00");
  EXPECT_TRUE(LedgerBalanced());
}

// A payment the ledger refuses keeps its record; a record paid already is not paid twice.
TEST_F(RoundLoans, RefusedOrRepeatedPaymentsKeepTheBooks) {
  Load(6, {{"Money", -500}}, {{"LoanRepayments", {Repayment(5, 110)}}});
  PaymentRecord record = Repayments()[0];
  EXPECT_FALSE(Bank()->PayRepayment(record, false));
  EXPECT_EQ(Repayments().size(), 1u);
  Money()->MoneyTransition(1000, Type::CONSOLE);
  EXPECT_TRUE(Bank()->PayRepayment(record, false));
  EXPECT_FALSE(Bank()->PayRepayment(record, false));
  EXPECT_FLOAT_EQ(Money()->Money(), 500 - 110);
}

// Issued at the end of day 5 with 2 days to pay and 3 more before the automatic payment: the row
// counts down to its due day and past it, and the start of day 10 pays it with three days' fee,
// whether the Payments tab was ever opened or not.
class DueDays : public RoundLoans, public ::testing::WithParamInterface<bool> {};

TEST_P(DueDays, CountDownThenPaidOnTheTenthMorning) {
  const bool opened = GetParam();
  Load(5, {{"Money", 5000}, {"LoanDatas", {Taken(1, 10, 10)}}});
  if (opened) OpenBank("Payments");
  FinishDay();
  ASSERT_EQ(Repayments().size(), 1u);
  PaymentRecord record = Repayments()[0];
  LoanRepaymentItem* row = Payments()->Items().at(0);
  EXPECT_EQ(Plain(row->Text("Issue")), "Day 5");
  EXPECT_EQ(Plain(row->Text("Due")), "Day 7");
  EXPECT_EQ(Plain(row->Text("DaysLeft")), "(2 days left)");
  EXPECT_EQ(row->Text("DaysLeft")->TextColor, Hex("#2B3440"));

  struct Morning {
    int Day;
    const char* Text;
    const char* Color;
    const char* Fee;
  };
  for (const Morning& m : {Morning{6, "(1 day left)", "#B7791F", "$0.00"}, Morning{7, "(Today)", "#B7791F", "$0.00"},
                           Morning{8, "(Yesterday)", "#B5392B", "$5.50"},
                           Morning{9, "(2 days past due)", "#B5392B", "$11.00"}}) {
    NextDay();
    SCOPED_TRACE(m.Day);
    ASSERT_EQ(Day()->CurrentDay(), m.Day);
    ASSERT_EQ(Payments()->Items().size(), size_t(m.Day - 5));
    row = Payments()->Items()[0];
    ASSERT_EQ(row->Data(), record);
    EXPECT_EQ(Plain(row->Text("DaysLeft")), m.Text);
    EXPECT_EQ(row->Text("DaysLeft")->TextColor, Hex(m.Color));
    EXPECT_EQ(Plain(row->Text("Fee")), m.Fee);
    EXPECT_EQ(row->Text("Fee")->TextColor, Hex(m.Fee == std::string("$0.00") ? "#2B3440" : "#B7791F"));
    FinishDay();
  }
  Transitions.clear();
  NextDay();  // day 10
  auto payments = TransitionsOf(Type::LOAN_PAYMENT);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_FLOAT_EQ(payments[0].Amount, -126.5f);
  EXPECT_FLOAT_EQ(record->LatePaymentFee, 16.5f);
  EXPECT_EQ(std::find(Repayments().begin(), Repayments().end(), record), Repayments().end());
  EXPECT_NE(Payments()->Items()[0]->Data(), record);
  EXPECT_TRUE(LedgerBalanced());
}

INSTANTIATE_TEST_SUITE_P(TabOpenedOrNot, DueDays, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Opened" : "NeverOpened"; });

// The morning pays what has come due by force, below zero: with 5 in hand, the repayment of 110
// three days past due leaves -121.50, and the pop-up lists it as "LOAN". Two due on the same
// morning are both paid (each payment removes its record, so the list is walked on a copy), after
// an overdue rent and listed after it; one not yet due stays. Left deep in the red by a large rent,
// where the ledger would refuse a charge, the morning still pays the instalment.
TEST_F(RoundLoans, MorningPaysByForceBelowZero) {
  struct Case {
    nlohmann::json Rents;
    nlohmann::json Records;
    float Balance;
    size_t Left;
    std::vector<std::string> Lines;
  };
  const nlohmann::json rent = {{"Date", 5}, {"Amount", 45}, {"PaymentType", 0}};
  const nlohmann::json largeRent = {{"Date", 5}, {"Amount", 500}, {"PaymentType", 0}};
  for (const Case& c : {Case{nlohmann::json::array(), {Repayment(5, 110)}, 5 - 126.5f, 0, {"LOAN"}},
                        Case{{rent}, {Repayment(5, 110), Repayment(4, 60), Repayment(9, 110)}, 5 - 45 - 126.5f - 72, 1,
                             {"RENT", "LOAN", "LOAN"}},
                        Case{{largeRent}, {Repayment(5, 110)}, 5 - 500 - 126.5f, 0, {"RENT", "LOAN"}}}) {
    SCOPED_TRACE(c.Balance);
    Load(9, {{"Money", 5}}, {{"LoanRepayments", c.Records}, {"Rents", c.Rents}});
    FinishAndStartNextDay();  // day 10
    EXPECT_FLOAT_EQ(Money()->Money(), c.Balance);
    EXPECT_EQ(Repayments().size(), c.Left);
    EXPECT_EQ(TransitionsOf(Type::LOAN_PAYMENT).size(), c.Records.size() - c.Left);
    EXPECT_TRUE(LedgerBalanced());

    AutoPaidBillsCanvas* popup = Find<AutoPaidBillsCanvas>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ShownLines().size(), c.Lines.size());
    for (size_t i = 0; i < c.Lines.size(); ++i)
      EXPECT_EQ(popup->ShownLines()[i]->Text.rfind(c.Lines[i] + "   -", 0), 0u) << popup->ShownLines()[i]->Text;
    const tw::UIText* loanLine = popup->ShownLines()[c.Lines.size() - c.Records.size() + c.Left];
    EXPECT_NE(loanLine->Text.find(Extensions::ToMoneyText(126.5f, loanLine->FontSize)), std::string::npos) << loanLine->Text;
  }
}

// The records, their fees and the running loan survive a reload between days, and the loan goes
// on issuing after it.
TEST_F(RoundLoans, ReloadKeepsLoansAndRepayments) {
  Load(4, {{"Money", 5000}, {"LoanDatas", {Taken(1, 10, 8)}}}, {{"LoanRepayments", {Repayment(2, 110), Repayment(3, 110)}}});
  FinishAndStartNextDay();  // day 5: the repayment of day 2 is past due by one day
  ASSERT_EQ(Repayments().size(), 3u);
  EXPECT_FLOAT_EQ(Repayments()[0]->LatePaymentFee, 5.5f);
  LoadScene();
  ASSERT_EQ(Day()->CurrentDay(), 5);
  ASSERT_EQ(Repayments().size(), 3u);
  EXPECT_EQ(Repayments()[0]->Date, 2);
  EXPECT_FLOAT_EQ(Repayments()[0]->LatePaymentFee, 5.5f);
  EXPECT_EQ(Repayments()[2]->Date, 4);
  EXPECT_TRUE(Loan(1)->Taken);
  EXPECT_EQ(Loan(1)->TermLength, 10);
  EXPECT_EQ(Loan(1)->RemainingPayments, 7);
  EXPECT_EQ(Payments()->Items().size(), 3u);
  EXPECT_EQ(Item(1)->Status(), LoanStatus::TAKEN);
  FinishDay();
  EXPECT_EQ(Repayments().size(), 4u);
  EXPECT_EQ(Loan(1)->RemainingPayments, 6);
}

}  // namespace
}  // namespace tillwick::testing
