/*
 * Lets the console change the money, save the game and reload it, and adds the matching values to
 * the state report. The handlers look up their manager anew on each call, because the current
 * scene may have none, and answer with a Done or Fail text. RegisterCoreCommands binds the
 * handlers to their names and adds the state members as functions, so those values are fetched
 * when asked for and not at registration.
 */
#include "game/core/CoreCommands.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/console/CommandRegistry.h"
#include "engine/console/ConsoleSettings.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Rounding.h"
#include "game/core/MoneyManager.h"
#include "game/core/SaveFiles.h"
#include "game/core/SaveManager.h"

namespace tillwick {

namespace {

using tw::CommandArg;
using tw::CommandArgs;
using tw::CommandResult;
using Json = nlohmann::ordered_json;

CommandResult AddMoney(const CommandArgs& args) {
  MoneyManager* money = MoneyManager::Instance();
  if (!money) return CommandResult::Fail("there is no money ledger in this scene");
  double limit = tw::ConsoleSettings::Current().Limit("money.add", 1000000);
  double asked = args.Number(0);
  // Compares the size alone, before rounding: with a limit of 1000000, both 1000001 and -1000001
  // are refused.
  if (std::fabs(asked) > limit) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", limit);
    return CommandResult::Fail("'" + args.Text(0) + "' is out of range (at most " + buffer + " either way)");
  }
  // Money is paid in cents, as everywhere else.
  float amount = float(tw::RoundHalfEven(asked, 2));
  // Tested after rounding, so 0.004 ends here too and no empty transition is booked.
  if (amount == 0) return CommandResult::Done({"nothing to add; the balance stays " + PlainMoneyText(money->Money())});
  // The ledger refuses a charge only when the balance is already below it.
  if (amount < 0 && !money->HasMoney(amount))
    return CommandResult::Fail("the ledger refuses the charge: the balance (" + PlainMoneyText(money->Money()) +
                               ") is already below it");
  money->MoneyTransition(amount, MoneyManager::TransitionType::CONSOLE);
  return CommandResult::Done({"the balance is " + PlainMoneyText(money->Money())});
}

// What the pause menu's save does.
CommandResult Save(const CommandArgs&) {
  SaveManager* save = SaveManager::Instance();
  if (!save) return CommandResult::Fail("there is no save game in this scene");
  // Asked before saving, so that the player sees the actual reason instead of the general failure
  // text below.
  if (!save->SaveRefusal().empty()) return CommandResult::Fail(save->SaveRefusal());
  if (!save->Save()) return CommandResult::Fail("the game could not be saved (the log says why)");
  return CommandResult::Done({"saved " + std::filesystem::path(save->LastSavedFilePath()).filename().string()});
}

// The save manager reads the newest save when its scene starts, so loading is starting the scene
// again: every manager then reads its own part of the save, as when the game starts.
CommandResult Load(const CommandArgs&) {
  SaveManager* save = SaveManager::Instance();
  tw::Engine* engine = tw::Engine::Current();
  if (!save || !engine) return CommandResult::Fail("there is no save game in this scene");
  // The list only shows whether there is anything to load; its entries are not used. If listing
  // throws, it stays empty, and the command answers as it does for a folder without saves.
  std::vector<std::filesystem::path> files;
  try {
    files = SaveFiles::ListNewestFirst(SaveManager::DataFolder());
  } catch (const std::exception&) {
  }
  if (files.empty()) return CommandResult::Fail("there is no save file in " + SaveManager::DataFolder());
  // Kept as a copy because the name is still needed for the answer after LoadScene has run.
  std::string scene = engine->SceneName();
  if (!engine->LoadScene(scene)) return CommandResult::Fail("the scene " + scene + " could not be built (the log says why)");
  // The save manager picks the file (the newest it can read); state save_file names it after.
  return CommandResult::Done({"loading the newest save into " + scene});
}

}  // namespace

std::string PlainMoneyText(float money) {
  // The sign is taken from the rounded value, so -0.004 gives "$0.00" without a minus, while -3
  // gives "-$3.00". The buffer is ample: the largest float has 39 digits before the point.
  double rounded = tw::RoundHalfEven(double(money), 2);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s$%.2f", rounded < 0 ? "-" : "", std::fabs(rounded));
  return buffer;
}

void RegisterCoreCommands(tw::CommandRegistry& registry) {
  registry.Register("money.add", "adds money through the ledger (negative takes it away), booked as the console's",
                    {CommandArg::Number("AMOUNT")}, AddMoney);
  registry.Register("save", "saves the game now, as the pause menu does", {}, Save);
  registry.Register("load", "loads the newest save, as starting the game does", {}, Load);

  registry.AddStateMember("money", []() -> Json {
    // Rounded as a double because a float such as 12.1 would otherwise be reported with a tail of
    // stray digits. Without a ledger the member is null.
    if (MoneyManager* money = MoneyManager::Instance()) return tw::RoundHalfEven(double(money->Money()), 2);
    return nullptr;
  });
  registry.AddStateMember("save_folder", []() -> Json { return SaveManager::DataFolder(); });
  registry.AddStateMember("save_file", []() -> Json {
    SaveManager* save = SaveManager::Instance();
    if (!save) return nullptr;
    // The last file saved comes first; until there is one, the current save file is named. With
    // neither, the member is null.
    const std::string& path = !save->LastSavedFilePath().empty() ? save->LastSavedFilePath() : save->CurrentSaveFilePath();
    if (path.empty()) return nullptr;
    return std::filesystem::path(path).filename().string();
  });
}

}  // namespace tillwick
