/*
 * Gives the console its commands for the day, the clock, the store sign and the lights, and
 * publishes the same state as readable members. Handlers keep nothing between calls: they look
 * their managers up, refuse with a reason when one is absent or the moment is wrong, and otherwise
 * act through the object the player would use, falling back to the manager if the scene has none.
 * Day changes run in a fixed order, with the day finished first and the next one started after it.
 * RegisterDaysCommands at the bottom ties the handlers to their names.
 */
#include "game/days/DaysCommands.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/console/CommandRegistry.h"
#include "engine/console/ConsoleSettings.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Pause.h"
#include "engine/runtime/Rounding.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "game/days/DailyStatisticsScreen.h"
#include "game/days/DayCycleManager.h"
#include "game/days/FinishDayInput.h"
#include "game/days/LightSwitch.h"
#include "game/days/NextDayInteraction.h"
#include "game/days/StoreLightManager.h"
#include "game/days/StoreStatus.h"
#include "game/days/StoreStatusSign.h"

namespace tillwick {

namespace {

using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;

// The first object of the type in the running scene, or null when there is no engine or no such
// object; callers use null to pick their fallback.
template <class T>
T* InScene() {
  tw::Engine* engine = tw::Engine::Current();
  return engine ? engine->GetScene().FindObjectOfType<T>() : nullptr;
}

std::string Clock(int hour24, int minute) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", hour24, minute);
  return buffer;
}

// The clock as the player reads it, on a 24-hour face.
std::string ClockText(const DayCycleManager& day) {
  // The modulo folds noon, which the day clock keeps as 12 with AM false, to 0 before the 12 is
  // added: noon gives 12, 1 in the afternoon gives 13, and 8 in the morning stays 8.
  int hour = day.CurrentHour() % 12 + (day.AM() ? 0 : 12);
  return Clock(hour, day.CurrentMinute());
}

const CommandResult kNoDay = CommandResult::Fail("there is no day clock in this scene");

// Through the sign by the door when the scene has one, so the tutorial sees the store open as it
// does when the player uses the sign.
CommandResult SetStoreOpen(bool open) {
  StoreStatus* status = StoreStatus::Instance();
  if (!status) return CommandResult::Fail("there is no store in this scene");
  DayCycleManager* day = DayCycleManager::Instance();
  // The day clock is optional here: a scene with a store but no clock can still be opened and
  // closed.
  if (day && day->DayFinished()) return CommandResult::Fail("the day is finished; the store opens again on the next day");
  // This must come before the sign is used: InstantInteract takes no target state, so it is called
  // only when the store is not yet as asked.
  if (status->IsOpen() == open) return CommandResult::Done({open ? "the store is already open" : "the store is already closed"});
  if (StoreStatusSign* sign = InScene<StoreStatusSign>())
    sign->InstantInteract();
  else
    status->SetIsOpen(open);
  // The sign reports nothing back, so the result is judged by reading the store's state again.
  if (status->IsOpen() != open) return CommandResult::Fail("the store did not change");
  if (!open) return CommandResult::Done({"the store is closed"});
  if (day && !day->DayCycling()) return CommandResult::Done({"the store is open; the day clock waits for the tutorial"});
  return CommandResult::Done({"the store is open"});
}

// Two paths: "force" calls the manager directly and skips the closing-time and interaction checks,
// while the plain command passes the key's conditions and then raises the key's own event.
CommandResult FinishDay(const CommandArgs& args) {
  DayCycleManager* day = DayCycleManager::Instance();
  if (!day) return kNoDay;
  if (day->DayFinished()) return CommandResult::Fail("the day is already finished; day.next starts the next one");
  // Taken before finishing, because FinishTheDay already moves the number on: finishing day 3
  // leaves CurrentDay at 4, and the message must still say 3.
  const int finished = day->CurrentDay();
  if (args.Has(0)) {
    day->FinishTheDay();
  } else {
    // Only what the finish-the-day key may do: after closing time, with the player free.
    if (!day->EndOfDay())
      return CommandResult::Fail("the store closes at " + Clock(day->ClosingHour(), 0) + " (now " + ClockText(*day) +
                                 "); day.finish force ends the day early");
    const FinishDayInput* input = FinishDayInput::Current();
    if (!input || !input->OnFinishDay) return CommandResult::Fail("there is no player here to finish the day");
    // InInteraction may be unset; the player then counts as free.
    if (input->InInteraction && input->InInteraction())
      return CommandResult::Fail("the player is busy with something; finish that first");
    NextDayInteraction* next = day->GetNextDayInteraction();
    // The offer is switched on when the day routine leaves its loop. After time.set to the closing
    // hour, EndOfDay is true at once, but the offer can follow some frames later, and until then
    // this refuses.
    if (!next || !next->Enabled()) return CommandResult::Fail("finishing the day is not allowed now");
    input->OnFinishDay->Invoke();
    // Raising the event does not prove that a listener finished the day, so the flag decides what
    // is reported.
    if (!day->DayFinished()) return CommandResult::Fail("finishing the day is not allowed now");
  }
  return CommandResult::Done({"day " + std::to_string(finished) + " is finished"});
}

CommandResult NextDay(const CommandArgs&) {
  DayCycleManager* day = DayCycleManager::Instance();
  if (!day) return kNoDay;
  // StartNextDay would only log a warning for an unfinished day, and this command would then
  // report a new day that never began.
  if (!day->DayFinished()) return CommandResult::Fail("the day is not finished; day.finish ends it");
  // What the statement's "Start Next Day" does, where there is a statement.
  if (DailyStatisticsScreen* statement = DailyStatisticsScreen::Instance()) {
    if (statement->IsBankrupt())
      return CommandResult::Fail("the game went bankrupt; the statement's Start New Game starts a new one");
    statement->StartNextDay();
  } else {
    day->StartNextDay();
  }
  // The number was raised when the day was finished, not here: after day 3 ends, this reads "day 4
  // begins".
  return CommandResult::Done({"day " + std::to_string(day->CurrentDay()) + " begins"});
}

// "HH:MM" (or "H:MM") on a 24-hour clock; false when the text is not one.
bool ParseClock(const std::string& s, int& hour, int& minute) {
  size_t colon = s.find(':');
  // One or two digits before the colon and exactly two after: "9:05" has its colon at 1 and size
  // 4, so it passes; "09:5" has its colon at 2 and needs size 5, so it fails.
  if (colon == std::string::npos || colon < 1 || colon > 2 || s.size() != colon + 3) return false;
  // With only digits left, stoi cannot throw and no value is negative, so the last line needs
  // upper bounds alone. A second colon is refused here too.
  for (size_t i = 0; i < s.size(); ++i)
    if (i != colon && (s[i] < '0' || s[i] > '9')) return false;
  hour = std::stoi(s.substr(0, colon));
  minute = std::stoi(s.substr(colon + 1));
  return hour <= 23 && minute <= 59;
}

CommandResult SetTime(const CommandArgs& args) {
  DayCycleManager* day = DayCycleManager::Instance();
  if (!day) return kNoDay;
  int hour = 0, minute = 0;
  if (!ParseClock(args.Text(0), hour, minute)) return CommandResult::Fail("'" + args.Text(0) + "' is not a time HH:MM");
  // Minutes since opening: with opening at 8, 14:30 gives 6 * 60 + 30 = 390, passed on below as
  // 23400 game seconds.
  int sinceOpening = (hour - day->OpeningHour()) * 60 + minute;
  if (sinceOpening < 0) return CommandResult::Fail("the store opens at " + Clock(day->OpeningHour(), 0));
  // The closing hour itself is allowed: for a day from 8 to 20 the limit is 720 minutes, and 20:00
  // gives exactly 720.
  if (sinceOpening > (day->ClosingHour() - day->OpeningHour()) * 60)
    return CommandResult::Fail("the store closes at " + Clock(day->ClosingHour(), 0));
  std::string reason;
  // AdvanceClockTo makes the remaining checks, such as a stopped clock or a time not ahead of the
  // present one, and supplies the reason. It leaves the clock untouched when it refuses.
  if (!day->AdvanceClockTo(float(sinceOpening) * 60, reason)) return CommandResult::Fail(reason + " (now " + ClockText(*day) + ")");
  return CommandResult::Done({"the clock shows " + ClockText(*day)});
}

// The base scale: the pause (the finished day, the pause menu) keeps the game still and gives
// this scale back when it ends.
CommandResult SetTimeScale(const CommandArgs& args) {
  double scale = args.Number(0);
  double max = tw::ConsoleSettings::Current().Limit("time.scale", 100);
  // Written as a negated comparison so that a NaN is refused as well.
  if (!(scale > 0) || scale > max) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", max);
    return CommandResult::Fail("'" + args.Text(0) + "' is out of range (above 0, at most " + buffer + ")");
  }
  tw::Time::SetTimeScale(float(scale));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", double(tw::Time::BaseTimeScale()));
  if (tw::Pause::Paused()) {
    std::string reasons;
    for (const std::string& r : tw::Pause::Reasons()) reasons += (reasons.empty() ? "" : ", ") + r;
    return CommandResult::Done({std::string("time runs at ") + buffer + "x once the game goes on (paused: " + reasons + ")"});
  }
  return CommandResult::Done({std::string("time runs at ") + buffer + "x"});
}

// Through the switch by the door when the scene has one: the lever, the click and the tutorial's
// lights notice follow as they do for the player.
CommandResult Lights(const CommandArgs& args) {
  StoreLightManager* lights = StoreLightManager::Instance();
  if (!lights) return CommandResult::Fail("there are no store lights in this scene");
  // Anything but "on" means off; the registration below lists just these two words.
  bool on = args.Text(0) == "on";
  if (lights->LightsOn() == on) return CommandResult::Done({on ? "the lights are already on" : "the lights are already off"});
  if (LightSwitch* light = InScene<LightSwitch>())
    light->InstantInteract();
  else
    lights->SwitchLights(on);
  return CommandResult::Done({on ? "the lights are on" : "the lights are off"});
}

}  // namespace

// The handlers find their managers when they run, so registering needs no loaded scene.
void RegisterDaysCommands(tw::CommandRegistry& registry) {
  registry.Register("store.open", "opens the store, as the sign by the door does", {},
                    [](const CommandArgs&) { return SetStoreOpen(true); });
  registry.Register("store.close", "closes the store, as the sign by the door does", {},
                    [](const CommandArgs&) { return SetStoreOpen(false); });
  registry.Register("day.finish", "finishes the day after closing time, as the finish-the-day key does; force: at any time",
                    {CommandArg::OneOf("force", {"force"}, true)}, FinishDay);
  registry.Register("day.next", "starts the next day once the finished day is shown", {}, NextDay);
  registry.Register("time.set", "moves the day clock forward to a time of today", {CommandArg::Word("HH:MM")}, SetTime);
  registry.Register("time.scale", "sets how fast game time runs (1 is normal)", {CommandArg::Number("X")}, SetTimeScale);
  registry.Register("lights", "switches the store's lights, as the switch by the door does",
                    {CommandArg::OneOf("on|off", {"on", "off"})}, Lights);

  // The return type is spelled out because the branches return an int and a nullptr, from which no
  // common type could be deduced; a scene without a day clock reads as null.
  registry.AddStateMember("day", []() -> Json {
    if (DayCycleManager* day = DayCycleManager::Instance()) return day->CurrentDay();
    return nullptr;
  });
  registry.AddStateMember("day_finished", []() -> Json {
    if (DayCycleManager* day = DayCycleManager::Instance()) return day->DayFinished();
    return nullptr;
  });
  registry.AddStateMember("time", []() -> Json {
    if (DayCycleManager* day = DayCycleManager::Instance()) return ClockText(*day);
    return nullptr;
  });
  registry.AddStateMember("store_open", []() -> Json {
    if (StoreStatus* status = StoreStatus::Instance()) return status->IsOpen();
    return nullptr;
  });
  // The scale the game runs at when nothing pauses it, and what pauses it now.
  registry.AddStateMember("time_scale", []() -> Json { return tw::RoundHalfEven(double(tw::Time::BaseTimeScale()), 3); });
  registry.AddStateMember("paused", []() -> Json { return tw::Pause::Reasons(); });
  registry.AddStateMember("lights_on", []() -> Json {
    if (StoreLightManager* lights = StoreLightManager::Instance()) return lights->LightsOn();
    return nullptr;
  });
}

}  // namespace tillwick
