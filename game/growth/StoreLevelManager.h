#pragma once
// Store points and the store level. Good service and buying stock earn points, bad service costs
// them; points fill the way to the next level, a level-up carries the surplus over, and losing
// points below zero can take a level away again. Level and points live in the progression
// container; the requirements come from the catalogue (levels.json) unless the scene sets them.
#include <memory>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Singleton.h"
#include "game/growth/LevelRequirement.h"

namespace tillwick {

struct ProgressionContainer;

class StoreLevelManager : public tw::Singleton<StoreLevelManager> {
 public:
  StoreLevelManager();
  ~StoreLevelManager() override;

  // Entry L: the points needed to leave level L; entry 0 is never a target. Levels run 1..N.
  std::vector<LevelRequirement> m_LevelRequirements;

  tw::Event<int, bool> onPointChanged;  // (amount, added)
  tw::Event<bool> onLevelChanged;       // (levelUp)
  tw::Event<> onDisabled;

  // The saved level and points.
  int CurrentLevel() const;
  void SetCurrentLevel(int level);
  int CurrentPoint() const;
  void SetCurrentPoint(int points);

  int LevelCount() const { return int(m_LevelRequirements.size()); }
  bool IsLastLevel() const { return CurrentLevel() >= LevelCount(); }
  bool IsFirstLevel() const { return CurrentLevel() < 2; }
  bool MaxLevel() const { return CurrentLevel() > LevelCount(); }
  // The points the bar fills towards: to leave this level, or at the last level the cap.
  int NextLevelRequirement() const;

  void AddPoint(int amount);
  void RemovePoint(int amount);

  // The requirements from a list of point counts (levels.json's form).
  void SetLevelRequirements(const std::vector<int>& points);

 protected:
  void Awake() override;
  void OnDisable() override { onDisabled.Invoke(); }
  bool WantsUpdates() const override { return false; }

 private:
  ProgressionContainer& Progression() const;
  int RequirementAt(int index) const;
  void CheckLevel();
  void AddToDailyStatistic(long long amount);

  mutable std::unique_ptr<ProgressionContainer> m_LocalProgression;
};

}  // namespace tillwick
