#pragma once
// The places of the handlers of the day's end and of the new day. Listeners pass their slot when
// they subscribe: DayCycleManager::Instance()->OnStartedNewDay.Add(this, &X::M, NewDayOrder::LIGHTS_OFF).
// Handlers without a slot run in DEFAULT. The numbers leave room between the slots for new ones;
// docs/day-events.md explains why each slot sits where it does.
namespace tillwick {

enum class DayFinishedOrder {
  // The day's statement records the day and saves before anything the day's end issues, so a game
  // killed on the statement screen reloads at closing time and issues the day's end once more,
  // exactly once.
  STATEMENT_SAVE = 100,
  BILLS = 200,            // rent and electricity bills
  LOAN_REPAYMENTS = 300,  // loan instalments fall due
  CUSTOMERS_CLEAR = 400,
  CHECKOUTS_CLEAR = 500,
  PLAYER_RESET = 600,     // the player back at its reset point, controls off
  DEFAULT = 700,
  // The statement is shown last, so it sees the bills and repayments of the day.
  STATEMENT_SHOW = 800,
};

enum class NewDayOrder {
  // First, so that everything the morning books counts in the new day's figures.
  STATISTICS_RESET = 100,
  STORE_CLOSE = 200,
  LIGHTS_OFF = 300,
  LOAN_LATE_FEES = 400,     // late fees are recomputed before anything is paid
  AUTOMATIC_PAYMENT = 500,  // overdue bills, wages and loan instalments
  BILL_LISTS_REFRESH = 600,
  PRICE_CHANGES = 700,
  ORDERING_HOURS = 800,
  PLAYER_CONTROLS = 900,
  DEFAULT = 1000,
  TUTORIAL = 1100,  // the day-2 expenses notice sees the morning's payments
};

}  // namespace tillwick
