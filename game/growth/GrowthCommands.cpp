/*
 * Lets the console change store points and adds the level and points to the state report. The
 * command checks its argument, hands it to StoreLevelManager as a gain or a loss, and describes
 * the outcome by comparing the state before and after. Nothing is stored here: each call fetches
 * the manager anew, since a scene may have none.
 */
#include "game/growth/GrowthCommands.h"

#include <cstdio>
#include <cstdlib>

#include "engine/console/CommandRegistry.h"
#include "engine/console/ConsoleSettings.h"
#include "game/growth/StoreLevelManager.h"

namespace tillwick {

namespace {

using tw::CommandArgs;
using tw::CommandResult;

std::string LevelText(const StoreLevelManager& levels) {
  return "store level " + std::to_string(levels.CurrentLevel()) + " with " + std::to_string(levels.CurrentPoint()) + " of " +
         std::to_string(levels.NextLevelRequirement()) + " points";
}

// Through the manager's own gain and loss, as a served or a let-down customer books them: the
// day's store points, the level bar and its interstitials follow.
CommandResult AddPoints(const CommandArgs& args) {
  StoreLevelManager* levels = StoreLevelManager::Instance();
  if (!levels) return CommandResult::Fail("there is no store level in this scene");
  long long asked = args.Integer(0);
  double limit = tw::ConsoleSettings::Current().Limit("points.add", 100000);
  // Checked on the wide integer before the casts to int below, which rely on this bound. With the
  // default of 100000, both 100001 and -100001 are refused.
  if (double(std::llabs(asked)) > limit) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", limit);
    return CommandResult::Fail("'" + args.Text(0) + "' is out of range (at most " + buffer + " either way)");
  }
  if (asked == 0) return CommandResult::Done({"nothing to add; " + LevelText(*levels)});
  int before = levels->CurrentPoint(), level = levels->CurrentLevel();
  // The manager takes amounts as positive numbers, so -5 becomes RemovePoint(5).
  if (asked > 0)
    levels->AddPoint(int(asked));
  else
    levels->RemovePoint(int(-asked));
  // Points alone would not prove that nothing happened: a gain can end on the same count one level
  // higher, so the level is compared too.
  if (levels->CurrentPoint() == before && levels->CurrentLevel() == level)
    return CommandResult::Done({asked > 0 ? "the store is at its last level with full points; " + LevelText(*levels)
                                          : "no points to lose at the first level; " + LevelText(*levels)});
  return CommandResult::Done({LevelText(*levels)});
}

}  // namespace

void RegisterGrowthCommands(tw::CommandRegistry& registry) {
  registry.Register("points.add", "adds store points as good service earns them (negative takes them away)",
                    {tw::CommandArg::Integer("N")}, AddPoints);
  // Without a manager the member reports null rather than 0, which keeps "no store level here"
  // apart from a real value. The points member does the same.
  registry.AddStateMember("level", []() -> nlohmann::ordered_json {
    if (StoreLevelManager* levels = StoreLevelManager::Instance()) return levels->CurrentLevel();
    return nullptr;
  });
  registry.AddStateMember("points", []() -> nlohmann::ordered_json {
    if (StoreLevelManager* levels = StoreLevelManager::Instance()) return levels->CurrentPoint();
    return nullptr;
  });
}

}  // namespace tillwick
