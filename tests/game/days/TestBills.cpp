// Rent and electricity bills played in the store scene: the meter and its devices, the records
// each finished day issues, the bills tab's rows and pay buttons, the morning's automatic
// payments and their pop-up, saving, and the console's report and command.
#include <cmath>

#include "engine/console/CommandRegistry.h"
#include "engine/runtime/Pause.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/Extensions.h"
#include "game/days/ElectricalDevice.h"
#include "game/days/PlayerPayment.h"
#include "tests/game/core/LedgerCheck.h"
#include "tests/game/days/BillsFixture.h"

using namespace tillwick;
using tillwick::testing::BillsScene;
using Type = MoneyManager::TransitionType;

namespace {

// Extends the shared bills scene with a device the test controls alone, so a meter reading can be
// tied to one known source.
class Bills : public BillsScene {
 protected:
  // A device of its own on a new object, outside the store's lamps.
  ElectricalDevice* AddDevice(ExpenseType type) {
    tw::Scene& scene = m_Engine.GetScene();
    // The expense type is set before EndBatch, so the device already has its rate's key when the
    // batch closes.
    scene.BeginBatch();
    tw::GameObject* object = scene.CreateObject("TestDevice");
    ElectricalDevice* device = object->AddComponent<ElectricalDevice>();
    device->m_ExpenseType = type;
    scene.EndBatch();
    return device;
  }
  std::string DaysLeft(const BillItem& item) const { return item.Text("DaysLeft")->Text; }
};

}  // namespace

// Covers which finished days issue what. Day 1 issues nothing and hands its reading on, day 2
// issues a rent and a bill over both days, and day 3 issues a rent alone because its meter stayed
// at zero.
TEST_F(Bills, TheSecondDayIssuesRentAndABillCarryingTheFirstDaysMeter) {
  Load(1);
  OpenStore();
  Lights(true);
  Seconds(10);
  // Kept for exact comparison later: after the day's end and after two idle seconds in the
  // morning, the reading must still be this one.
  const float day1 = Expenses()->BillAmount();
  EXPECT_NEAR(day1, kLamps * kLampRate * 10, 0.01);

  FinishDay();
  EXPECT_TRUE(Expenses()->Bills().empty());
  EXPECT_TRUE(Expenses()->Rents().empty());
  EXPECT_FLOAT_EQ(Expenses()->BillAmount(), day1) << "day 1's reading carries into day 2";
  EXPECT_FALSE(Expenses()->IncreasingBills()) << "the day's end stops the meter";
  NextDay();
  ASSERT_EQ(Day()->CurrentDay(), 2);
  Seconds(2);
  EXPECT_FLOAT_EQ(Expenses()->BillAmount(), day1) << "the lamps are lit but the store is not open yet";

  OpenStore();
  Lights(true);
  Seconds(10);
  FinishDay();
  ASSERT_EQ(Expenses()->Bills().size(), 1u);
  ASSERT_EQ(Expenses()->Rents().size(), 1u);
  const PlayerPaymentData& bill = *Expenses()->Bills()[0];
  EXPECT_EQ(bill.PaymentType, PlayerPaymentType::BILL);
  EXPECT_EQ(bill.Date, 2);
  // 20 is the 10 lit seconds of day 1 plus the 10 of day 2. The two seconds before day 2's opening
  // add nothing, though the lamps burned.
  EXPECT_NEAR(bill.Amount, kLamps * kLampRate * 20, 0.01);
  const PlayerPaymentData& rent = *Expenses()->Rents()[0];
  EXPECT_EQ(rent.PaymentType, PlayerPaymentType::RENT);
  EXPECT_EQ(rent.Date, 2);
  EXPECT_FLOAT_EQ(rent.Amount, 45);
  // Issuing the bill empties the meter. Without that, day 3 would bill the same seconds again.
  EXPECT_EQ(Expenses()->BillAmount(), 0);

  // Day 3: the store never opens, the lamps burn for nothing.
  NextDay();
  Lights(true);
  Seconds(5);
  FinishDay();
  // Still only day 2's bill: a zero meter issues none, while the rent below is issued whether or
  // not the store opened.
  EXPECT_EQ(Expenses()->Bills().size(), 1u);
  ASSERT_EQ(Expenses()->Rents().size(), 2u);
  EXPECT_EQ(Expenses()->Rents()[1]->Date, 3);
  EXPECT_EQ(Expenses()->GetBills(PlayerPaymentType::RENT).size(), 2u);
  EXPECT_EQ(Expenses()->GetBills(PlayerPaymentType::BILL).size(), 1u);
}

// Isolates one device to check the rate, then each condition that must stop it: a held pause, an
// inactive object and a type without a rate. It ends with the rounding of the issued amounts.
TEST_F(Bills, ADeviceRunsUpTheMeterOnScaledTimeWhileActive) {
  Load(2);
  OpenStore();  // the lamps stay off: only the test's device runs
  ASSERT_TRUE(Expenses()->IncreasingBills());
  ElectricalDevice* lamp = AddDevice(ExpenseType::INDOOR_LIGHT);
  Seconds(100);
  // 1.50 over 100 seconds means an indoor light costs 0.015 a second.
  EXPECT_NEAR(Expenses()->BillAmount(), 1.50, 0.01);

  // The checks against this value use exact equality, since even one frame's accrual would be a
  // failure.
  const float before = Expenses()->BillAmount();
  // The hold is tied to this object and reason, so the release below must name the same pair for
  // time to run again.
  tw::Pause::Hold(*lamp, "test");
  Seconds(5);
  EXPECT_EQ(Expenses()->BillAmount(), before) << "nothing accrues at time scale 0";
  tw::Pause::Release(*lamp, "test");

  lamp->GetGameObject()->SetActive(false);
  Seconds(5);
  EXPECT_EQ(Expenses()->BillAmount(), before) << "an inactive device costs nothing";

  // A type without a rate says so every frame and adds nothing.
  m_Log.Expect("Expense of 7 is not set in Expenses Manager");
  AddDevice(ExpenseType(7));
  Step(3);
  // Expecting the message only allows it in the log. Counting the lines shows that the warning
  // comes once a frame, three for three steps, and is not reported just once.
  size_t warnings = 0;
  for (const auto& line : m_Log.Capture().Lines()) warnings += line.Text == "Expense of 7 is not set in Expenses Manager";
  EXPECT_EQ(warnings, 3u);
  EXPECT_EQ(Expenses()->BillAmount(), before);

  // Issued bills are rounded half to even; rents only when paid.
  Expenses()->SetBillAmount(12.125f);
  // The new rent has to be in place before the day finishes, because the record takes its amount
  // then. 12.125 and 45.125 are exact in binary, so they really are ties: 1212.5 cents goes to the
  // even 1212, where rounding half up would give 12.13.
  UseSettings(kLampRate, 45.125f, 3);
  FinishDay();
  ASSERT_EQ(Expenses()->Bills().size(), 1u);
  EXPECT_FLOAT_EQ(Expenses()->Bills()[0]->Amount, 12.12f);
  ASSERT_EQ(Expenses()->Rents().size(), 1u);
  EXPECT_FLOAT_EQ(Expenses()->Rents()[0]->Amount, 45.125f);
  // A handle of its own, because paying takes the record off the list. The amount is read through
  // it after the payment, which shows that rounding changes the record itself and not just the sum
  // charged.
  PaymentRecord rent = Expenses()->Rents()[0];
  EXPECT_TRUE(Expenses()->PayBill(rent, false));
  EXPECT_FLOAT_EQ(rent->Amount, 45.12f);
  ASSERT_FALSE(TransitionsOf(Type::RENT).empty());
  EXPECT_FLOAT_EQ(TransitionsOf(Type::RENT).back().Amount, -45.12f);
}

// Clock times count from the 8 AM start, so 12.5 hours is 8:30 PM and 13 hours is 9 PM. The day is
// set to 14 hours because one of 12 would end at 8 PM, before the cutoff could be seen.
TEST_F(Bills, TheMeterStartsOnOpeningAndStopsFromNinePm) {
  Load(2);
  // A longer day than the store's, one that runs past 9 PM.
  Day()->SetDayLength(10, 14, 8);
  Lights(true);
  Seconds(1);
  EXPECT_FALSE(Expenses()->IncreasingBills());
  EXPECT_EQ(Expenses()->BillAmount(), 0);
  OpenStore();
  EXPECT_TRUE(Expenses()->IncreasingBills());
  StoreStatus::Instance()->SetIsOpen(false);
  Seconds(1);
  EXPECT_TRUE(Expenses()->IncreasingBills()) << "closing the store does not stop the meter";
  EXPECT_GT(Expenses()->BillAmount(), 0);
  OpenStore();

  // The first full hour from 9 PM on stops it, and opening after it does not start it again.
  std::string reason;
  ASSERT_TRUE(Day()->AdvanceClockTo(12.5f * 3600, reason)) << reason;  // 8:30 PM
  EXPECT_TRUE(Expenses()->IncreasingBills());
  ASSERT_TRUE(Day()->AdvanceClockTo(13 * 3600, reason)) << reason;  // 9 PM
  EXPECT_FALSE(Expenses()->IncreasingBills());
  // Closed first so that the opening is a real change: the store's status raises no event when it
  // is set to the value it already has, and the check below would then prove nothing.
  StoreStatus::Instance()->SetIsOpen(false);
  OpenStore();
  EXPECT_FALSE(Expenses()->IncreasingBills());
  const float stopped = Expenses()->BillAmount();
  Seconds(2);
  EXPECT_EQ(Expenses()->BillAmount(), stopped);
}

// Follows one bill from issue to automatic payment. Issued on day 3 and due on day 6, it reads two
// days, tomorrow and today on mornings 4, 5 and 6, and is charged on morning 7, the first one past
// its due day.
TEST_F(Bills, ABillCountsDownToItsDueDayAndIsPaidTheMorningAfter) {
  // The saved reading of 20 becomes day 3's bill when that day finishes, so no lamp has to be lit.
  Load(3, {{"Money", 500}}, {{"CurrentDayBillAmount", 20}});
  FinishAndStartNextDay();  // day 4
  BillsTab* tab = Tab();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->BillItems().size(), 1u);
  ASSERT_EQ(tab->RentItems().size(), 1u);
  EXPECT_FALSE(tab->BillsPlaceholder()->ActiveSelf());
  const BillItem& row = *tab->BillItems()[0];
  EXPECT_EQ(row.Text("Issue")->Text, "Day 3");
  EXPECT_EQ(row.Text("Due")->Text, "Day 6");
  EXPECT_EQ(row.Text("Amount")->Text, Extensions::ToMoneyText(20, row.Text("Amount")->FontSize));

  // Close marks the due day itself, the one morning on which the days-left text must change
  // colour.
  struct Morning {
    int Day;
    const char* Text;
    bool Close;
  };
  // Day 4 was already started above, so the loop advances the calendar only for days 5 and 6.
  for (Morning m : {Morning{4, "(2 days left)", false}, Morning{5, "(Tomorrow)", false}, Morning{6, "(Today)", true}}) {
    if (m.Day > 4) FinishAndStartNextDay();
    ASSERT_EQ(Day()->CurrentDay(), m.Day);
    ASSERT_EQ(tab->BillItems().size(), 1u) << "day " << m.Day;
    const BillItem& item = *tab->BillItems()[0];
    EXPECT_EQ(DaysLeft(item), m.Text) << "day " << m.Day;
    EXPECT_EQ(item.Text("DaysLeft")->TextColor.ToHexRGB(), m.Close ? "B5392B" : "2B3440") << "day " << m.Day;
  }
  EXPECT_TRUE(Popup()->ShownLines().empty()) << "nothing was overdue yet";

  // Drops what was recorded up to the due day, leaving the charges of day 7's morning to be
  // counted.
  Transitions.clear();
  FinishAndStartNextDay();  // day 7: day 3's records are overdue
  ASSERT_EQ(Day()->CurrentDay(), 7);
  auto bills = TransitionsOf(Type::BILLS);
  ASSERT_EQ(bills.size(), 1u);
  EXPECT_FLOAT_EQ(bills[0].Amount, -20);
  // Empty and not just shorter: the store stayed closed on days 4 to 6, so their meters were zero
  // and issued no bills.
  EXPECT_TRUE(Expenses()->Bills().empty());
  EXPECT_TRUE(tab->BillItems().empty());
  EXPECT_TRUE(tab->BillsPlaceholder()->ActiveSelf());
  // Day 3's rent went with it; days 4 to 6 are still to pay.
  ASSERT_EQ(Expenses()->Rents().size(), 3u);
  EXPECT_EQ(Expenses()->Rents()[0]->Date, 4);

  AutoPaidBillsCanvas* popup = Popup();
  ASSERT_EQ(popup->ShownLines().size(), 2u);
  const std::string red = popup->m_NegativeTextColor.ToHexRGB();
  // The money text depends on the font size, so the expected strings are built with the size the
  // line really has.
  float size = popup->ShownLines()[0]->FontSize;
  EXPECT_EQ(popup->ShownLines()[0]->Text, "BILL   -<color=#" + red + ">" + Extensions::ToMoneyText(20, size) + "</color>");
  EXPECT_EQ(popup->ShownLines()[1]->Text, "RENT   -<color=#" + red + ">" + Extensions::ToMoneyText(45, size) + "</color>");
  EXPECT_TRUE(tillwick::testing::LedgerBalanced());
}

// A record keeps the amount it was issued with. Day 2's rent is listed at 45 before the purchase
// and stays there, while day 3's is issued at the new 60.
TEST_F(Bills, ABoughtSectionRaisesTheNextRentOnly) {
  Load(2);
  FinishAndStartNextDay();
  ASSERT_EQ(Expenses()->Rents().size(), 1u);
  Expenses()->OnSectionPurchased(1);
  EXPECT_FLOAT_EQ(Expenses()->RentAmount(), 60);
  FinishDay();
  ASSERT_EQ(Expenses()->Rents().size(), 2u);
  EXPECT_FLOAT_EQ(Expenses()->Rents()[0]->Amount, 45);
  EXPECT_FLOAT_EQ(Expenses()->Rents()[1]->Amount, 60);
}

TEST_F(Bills, TheRentFollowsTheSavedSections) {
  Load(2, {{"StoreUpgradeLevel", 2}});
  // 45, plus 15 for the first section and 25 for the second.
  EXPECT_FLOAT_EQ(Expenses()->RentAmount(), 85);
}

// Overdue records are charged even when the balance cannot cover them: 10 - 100 - 45 = -135. In
// RecordJson the first argument is 1 for a bill and 0 for a rent, followed by the issue day and
// the amount.
TEST_F(Bills, OverduePaymentsAreChargedByForceBelowZero) {
  Load(5, {{"Money", 10}},
       {{"Bills", {RecordJson(1, 1, 100)}}, {"Rents", {RecordJson(0, 1, 45)}}});
  // The bill of day 1 was due on day 4, yet loading on day 5 leaves it listed. The charge comes
  // with the start of the next day.
  ASSERT_EQ(Expenses()->Bills().size(), 1u);
  FinishAndStartNextDay();
  EXPECT_FLOAT_EQ(Money()->Money(), -135);
  EXPECT_TRUE(Expenses()->Bills().empty());
  ASSERT_EQ(Expenses()->Rents().size(), 1u) << "only day 5's own rent is left";
  EXPECT_EQ(Expenses()->Rents()[0]->Date, 5);

  AutoPaidBillsCanvas* popup = Popup();
  ASSERT_EQ(popup->ShownLines().size(), 2u);
  // Finding the text at position 0 makes this a prefix check; the amount is checked through the
  // transitions below.
  EXPECT_EQ(popup->ShownLines()[0]->Text.rfind("BILL   -", 0), 0u);
  EXPECT_EQ(popup->ShownLines()[1]->Text.rfind("RENT   -", 0), 0u);
  ASSERT_EQ(TransitionsOf(Type::BILLS).size(), 1u);
  ASSERT_EQ(TransitionsOf(Type::RENT).size(), 1u);
  EXPECT_FLOAT_EQ(TransitionsOf(Type::BILLS)[0].Amount, -100);
  EXPECT_FLOAT_EQ(TransitionsOf(Type::RENT)[0].Amount, -45);
  // The morning's payments count in the new day's figures.
  const DailyStatisticsData& today = DailyStatisticsManager::Instance()->DailyStatisticsData();
  // This relies on the new day's handler order, where the statistics reset comes before the
  // automatic payments. Swapped, the reset would wipe these two costs.
  EXPECT_FLOAT_EQ(today.BillCosts, -100);
  EXPECT_FLOAT_EQ(today.RentCosts, -45);
  EXPECT_TRUE(tillwick::testing::LedgerBalanced());

  // A day with no income cannot make that good: its end is bankruptcy.
  FinishDay();
  EXPECT_TRUE(DailyStatisticsScreen::Instance()->IsBankrupt());
}

// The balance starts equal to the rent, so a single cent decides whether the button is usable. The
// second half pays through the window and checks that the remaining row follows the new balance.
TEST_F(Bills, APayButtonIsUsableExactlyWhileTheMoneyCoversIt) {
  Load(3, {{"Money", 45}}, {{"Rents", {RecordJson(0, 2, 45)}}});
  FinishDay();
  NextDay();
  ASSERT_EQ(Tab()->RentItems().size(), 2u);
  // Day 2's rent, the first row: the seated player's hints keep to the side bar, off the rows.
  BillItem& rent = *Tab()->RentItems()[0];
  ASSERT_EQ(rent.Data()->Date, 2);
  tw::UIButton* pay = rent.PayButton();
  ASSERT_NE(pay, nullptr);
  EXPECT_TRUE(pay->Interactable) << "45 covers 45";
  struct Change {
    float Amount;
    bool Usable;
  };
  // The changes add up: 45 becomes 44.99, 45, 35 and 45 again.
  for (Change c : {Change{-0.01f, false}, Change{0.01f, true}, Change{-10, false}, Change{10, true}}) {
    Money()->MoneyTransition(c.Amount, Type::CONSOLE);
    // No frame is stepped between the transition and this check, so the button has to follow the
    // balance at once.
    EXPECT_EQ(pay->Interactable, c.Usable) << "after " << c.Amount << " the balance is " << Money()->Money();
  }

  // The window shows both lists; a tap on the rent's Pay pays it.
  OpenBillsApp();
  EXPECT_TRUE(Tab()->Root()->ActiveInHierarchy());
  EXPECT_TRUE(Tab()->BillsPlaceholder()->ActiveInHierarchy()) << "the store never opened: no bill";
  EXPECT_EQ(static_cast<tw::UIText*>(Tab()->BillsPlaceholder())->Text, "No bills to pay");
  EXPECT_FALSE(Tab()->RentsPlaceholder()->ActiveInHierarchy());
  // Removes the console changes made above, so that exactly one entry, the rent, may follow the
  // tap.
  Transitions.clear();
  ASSERT_TRUE(Click(pay));
  ASSERT_EQ(Transitions.size(), 1u);
  EXPECT_EQ(Transitions[0].Type, Type::RENT);
  EXPECT_FLOAT_EQ(Transitions[0].Amount, -45);
  ASSERT_EQ(Tab()->RentItems().size(), 1u);
  EXPECT_EQ(Tab()->RentItems()[0]->Data()->Date, 3);
  EXPECT_FALSE(Tab()->RentItems()[0]->PayButton()->Interactable) << "nothing is left to pay day 3's rent with";
  ASSERT_EQ(Expenses()->Rents().size(), 1u);
  EXPECT_EQ(Expenses()->Rents()[0]->Date, 3);
}

// A refused payment must leave the record, the balance and the list of transitions untouched. The
// same record is then paid once and offered again.
TEST_F(Bills, AManualPaymentTheLedgerRefusesKeepsItsRecord) {
  Load(2, {{"Money", -50}}, {{"Rents", {RecordJson(0, 2, 45)}}});
  PaymentRecord rent = Expenses()->Rents()[0];
  EXPECT_FALSE(Expenses()->PayBill(rent, false));
  EXPECT_EQ(Expenses()->Rents().size(), 1u);
  EXPECT_FLOAT_EQ(Money()->Money(), -50);
  EXPECT_TRUE(Transitions.empty());
  // A record paid already is not charged a second time.
  Money()->MoneyTransition(100, Type::CONSOLE);
  EXPECT_TRUE(Expenses()->PayBill(rent, false));
  m_Log.Expect("is not listed; it is not paid again");
  // The handle outlives the listing, so PayBill has to look the record up in the list. Passing
  // true does not get round that.
  EXPECT_FALSE(Expenses()->PayBill(rent, true));
  // -50 + 100 - 45 = 5; a second charge would leave -40.
  EXPECT_FLOAT_EQ(Money()->Money(), 5);
}

// Saves in the middle of a running day and loads again, to show that the reading, the record dates
// and amounts and the tab's rows all come back from the save.
TEST_F(Bills, AReloadKeepsTheMeterAndEveryRecord) {
  Load(4, {}, {{"CurrentDayBillAmount", 3.25}, {"Bills", {RecordJson(1, 3, 12.5f)}},
               {"Rents", {RecordJson(0, 2, 45), RecordJson(0, 3, 60)}}});
  OpenStore();
  Lights(true);
  Seconds(1);
  const float meter = Expenses()->BillAmount();
  EXPECT_GT(meter, 3.25f);
  ASSERT_TRUE(SaveManager::Instance()->Save());
  LoadScene();
  EXPECT_FLOAT_EQ(Expenses()->BillAmount(), meter);
  // Saved with the store open: the meter stays off until the store is opened again.
  ASSERT_TRUE(StoreStatus::Instance()->IsOpen());
  // The lamps are lit again on purpose: with none burning, an unchanged reading would not show
  // that the meter is off.
  Lights(true);
  Seconds(1);
  EXPECT_FALSE(Expenses()->IncreasingBills());
  EXPECT_FLOAT_EQ(Expenses()->BillAmount(), meter);
  ASSERT_EQ(Expenses()->Bills().size(), 1u);
  EXPECT_FLOAT_EQ(Expenses()->Bills()[0]->Amount, 12.5f);
  ASSERT_EQ(Expenses()->Rents().size(), 2u);
  EXPECT_EQ(Expenses()->Rents()[1]->Date, 3);
  EXPECT_FLOAT_EQ(Expenses()->Rents()[1]->Amount, 60);
  EXPECT_EQ(Tab()->RentItems().size(), 2u);
  EXPECT_EQ(Tab()->BillItems().size(), 1u);
}

// Follows the pop-up through a whole life: an empty list, three lines, the fade, then a second
// showing that reuses the lines.
TEST_F(Bills, ThePopupFitsItsLinesLetsThePointerThroughAndGivesItsLinesBack) {
  Load(2);
  AutoPaidBillsCanvas* popup = Popup();
  popup->ShowAutoPaidBills({});
  EXPECT_FALSE(popup->Window()->ActiveSelf()) << "an empty list shows nothing";

  popup->ShowAutoPaidBills({Record(PlayerPaymentType::BILL, 1, 10), Record(PlayerPaymentType::RENT, 1, 45),
                            Record(PlayerPaymentType::RENT, 2, 45)});
  // The rectangles below are read only after two frames have been played with the lines in place.
  Step(2);
  tw::UIElement* window = popup->Window();
  ASSERT_TRUE(window->ActiveInHierarchy());
  const tw::Rect& box = window->CanvasRect();
  const tw::Rect& last = popup->ShownLines().back()->CanvasRect();
  // Y grows downwards, so the two checks bound the gap under the last line: at least 0 and less
  // than 40. With the window's bottom at 300, the line must end above 260 and no lower than 300.
  EXPECT_LE(last.y + last.h, box.y + box.h);
  EXPECT_GT(last.y + last.h, box.y + box.h - 40) << "the window ends just below its last line";
  EXPECT_EQ(tw::UICanvas::Current()->HitTest(window->Center()), nullptr) << "the pop-up catches no pointer";

  // Half a second beyond the lifetime and the fade, so the check does not hang on the exact last
  // frame.
  Seconds(popup->m_LifetimeDuration + popup->m_FadeOutDuration + 0.5f);
  EXPECT_FALSE(window->ActiveSelf());
  EXPECT_TRUE(popup->ShownLines().empty());
  EXPECT_EQ(popup->PooledLineCount(), 3u);
  // The next show takes its lines from the pool.
  popup->ShowAutoPaidBills({Record(PlayerPaymentType::BILL, 2, 5)});
  // Three pooled lines less the one shown. A newly created line would have left the count at 3.
  EXPECT_EQ(popup->PooledLineCount(), 2u);
}

// The console has to keep the rules of the buttons: a payment needs a balance that covers it and a
// day still running.
TEST_F(Bills, TheConsoleReportsTheBillsAndPaysThemAsTheButtonsDo) {
  Load(4, {{"Money", 50}}, {{"CurrentDayBillAmount", 1.5}, {"Bills", {RecordJson(1, 3, 80)}}, {"Rents", {RecordJson(0, 3, 45)}}});
  auto& console = tw::CommandRegistry::Get();
  nlohmann::ordered_json state = console.State()["bills"];
  EXPECT_EQ(state["meter"], 1.5);
  // The store has not been opened since the load, so the meter stands still at its saved reading.
  EXPECT_EQ(state["running"], false);
  EXPECT_EQ(state["rent"], 45.0);
  ASSERT_EQ(state["bills"].size(), 1u);
  EXPECT_EQ(state["bills"][0]["due"], 6);
  EXPECT_EQ(state["rents"][0]["amount"], 45.0);

  tw::CommandResult refused = console.Execute("bills.pay bill");
  EXPECT_FALSE(refused.Ok);
  EXPECT_EQ(refused.Error(), "bills.pay: the balance ($50.00) does not cover the bill of $80.00");
  // The only rent listed is that of day 3, so asking for 2 must fail and not fall back to it.
  EXPECT_FALSE(console.Execute("bills.pay rent 2").Ok);
  tw::CommandResult paid = console.Execute("bills.pay rent");
  ASSERT_TRUE(paid.Ok) << paid.Error();
  EXPECT_EQ(paid.Lines[0], "paid the rent of day 3 ($45.00); the balance is $5.00");
  EXPECT_TRUE(Tab()->RentItems().empty());
  EXPECT_FALSE(console.Execute("bills.pay rent").Ok);
  // Finishing day 4 issues a new rent, so the list is no longer empty and the refusal below comes
  // from the finished day alone.
  FinishDay();
  EXPECT_EQ(console.Execute("bills.pay rent").Error(),
            "bills.pay: the day is finished; bills are paid on the computer during a day");
}

// The balance runs 10, -10, -10, -10, -15: the first charge is applied, the second refused, the
// zero changes nothing and the forced one goes through.
TEST_F(Bills, TheLedgerAppliesAForcedChargeAndReportsARefusedOne) {
  Load(2, {{"Money", 10}});
  EXPECT_TRUE(Money()->MoneyTransition(-20, Type::BILLS));
  EXPECT_FLOAT_EQ(Money()->Money(), -10);
  EXPECT_FALSE(Money()->MoneyTransition(-5, Type::BILLS)) << "-10 is below -5";
  EXPECT_TRUE(Money()->MoneyTransition(0, Type::BILLS));
  Money()->MoneyTransitionByForce(-5, Type::BILLS);
  EXPECT_FLOAT_EQ(Money()->Money(), -15);
  // Two entries, the -20 and the forced -5: neither the refused charge nor the accepted zero is
  // announced.
  ASSERT_EQ(Transitions.size(), 2u) << "the forced charge is announced like any other";
  EXPECT_FLOAT_EQ(Transitions[1].Amount, -5);
  EXPECT_TRUE(tillwick::testing::LedgerBalanced());
}

// Plays a day to closing time and compares the bill with a sum worked out separately from the
// number of lit frames.
TEST_F(Bills, APlayedDayBillsEveryLitLampForEverySecondItWasLit) {
  Load(2);
  // The street's walkers and cars play no part in the meter; a whole day of them is most of the
  // time this test would take.
  for (const char* street : {"StreetLife", "CarLanes"}) {
    tw::GameObject* object = m_Engine.GetScene().Find(street);
    ASSERT_NE(object, nullptr) << street;
    object->SetActive(false);
  }
  OpenStore();
  Lights(true);
  // Checked before the loop, since a clock that never started would otherwise run it up to its
  // cap.
  ASSERT_TRUE(Day()->DayCycling());
  int framesLit = 0;
  // The cap, about 1333 seconds of play, turns a stalled clock into a failed assertion instead of
  // an endless loop.
  while (!Day()->EndOfDay() && framesLit < 40000) {
    Step();
    ++framesLit;
  }
  ASSERT_TRUE(Day()->EndOfDay());
  FinishDay();
  ASSERT_EQ(Expenses()->Bills().size(), 1u);
  // Worked out in one product in double, so the expected sum carries no error built up frame by
  // frame. The tolerance of a cent leaves room for the rounding of the issued bill.
  double expected = double(kLamps) * kLampRate * framesLit * double(kDt);
  EXPECT_NEAR(Expenses()->Bills()[0]->Amount, expected, 0.01);
}
