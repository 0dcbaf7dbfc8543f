/*
 * Keeps points and level in step within the progression container. AddPoint and RemovePoint change
 * the points, let CheckLevel move the level, and then raise onPointChanged and update the day's
 * statistic. Awake has to run before points change, as it makes sure the requirement list is
 * filled and brings the saved level into its range.
 */
#include "game/growth/StoreLevelManager.h"

#include <algorithm>
#include <climits>

#include "engine/runtime/Log.h"
#include "game/core/IDManager.h"
#include "game/core/SaveManager.h"
#include "game/days/DailyStatisticsManager.h"

namespace tillwick {

namespace {
// Points never wrap, whatever amounts the callers pass.
int Saturate(long long value) { return int(std::clamp<long long>(value, INT_MIN, INT_MAX)); }
}  // namespace

// Defined here because the header only forward-declares ProgressionContainer, and unique_ptr needs
// the full type to delete it.
StoreLevelManager::StoreLevelManager() = default;
StoreLevelManager::~StoreLevelManager() = default;

ProgressionContainer& StoreLevelManager::Progression() const {
  if (SaveManager* save = SaveManager::Instance()) return save->Progression;
  // Without a save game (tools, some tests) the level keeps its state here.
  if (!m_LocalProgression) m_LocalProgression = std::make_unique<ProgressionContainer>();
  return *m_LocalProgression;
}

int StoreLevelManager::CurrentLevel() const { return Progression().CurrentStoreLevel; }
void StoreLevelManager::SetCurrentLevel(int level) { Progression().CurrentStoreLevel = level; }
int StoreLevelManager::CurrentPoint() const { return Progression().CurrentStorePoint; }
void StoreLevelManager::SetCurrentPoint(int points) { Progression().CurrentStorePoint = points; }

void StoreLevelManager::SetLevelRequirements(const std::vector<int>& points) {
  m_LevelRequirements.clear();
  for (int p : points) m_LevelRequirements.push_back({p});
}

int StoreLevelManager::RequirementAt(int index) const {
  if (index < 0 || index >= LevelCount()) return 0;
  return m_LevelRequirements[size_t(index)].RequiredPoints;
}

// The last level has no entry of its own and borrows the one before: with 4 entries, levels 3 and
// 4 both read entry 3.
int StoreLevelManager::NextLevelRequirement() const { return RequirementAt(CurrentLevel() - (IsLastLevel() ? 1 : 0)); }

void StoreLevelManager::Awake() {
  if (m_LevelRequirements.empty()) {
    std::shared_ptr<const Catalogue> catalogue;
    if (IDManager* ids = IDManager::Instance()) catalogue = ids->GetCatalogue();
    if (!catalogue) catalogue = IDManager::DefaultCatalogue();
    if (catalogue) SetLevelRequirements(catalogue->LevelRequirements);
  }
  if (m_LevelRequirements.empty()) {
    tw::Log::Error("StoreLevelManager: no level requirements; the store stays at level 1");
    // Keeps LevelCount at 1 or more, which the clamp below needs for a valid range.
    m_LevelRequirements.push_back({0});
  }
  // A saved level the levels do not reach (content changed, a damaged file) is brought back
  // into range rather than read past the end of the list.
  int level = CurrentLevel();
  int clamped = std::clamp(level, 1, LevelCount());
  if (clamped != level) {
    tw::Log::Warning("StoreLevelManager: the saved store level " + std::to_string(level) + " is outside 1.." +
                     std::to_string(LevelCount()) + "; it is now " + std::to_string(clamped));
    SetCurrentLevel(clamped);
  }
}

void StoreLevelManager::AddPoint(int amount) {
  if (IsLastLevel() && CurrentPoint() >= NextLevelRequirement()) return;
  SetCurrentPoint(Saturate((long long)CurrentPoint() + amount));
  if (IsLastLevel() && CurrentPoint() >= NextLevelRequirement()) SetCurrentPoint(NextLevelRequirement());
  // Comes before the point event, so StorePointSlider hears of a level change first and then skips
  // its ordinary fill.
  CheckLevel();
  onPointChanged.Invoke(amount, true);
  AddToDailyStatistic(amount);
}

void StoreLevelManager::RemovePoint(int amount) {
  if (CurrentLevel() <= 1 && CurrentPoint() <= 0) return;
  SetCurrentPoint(Saturate((long long)CurrentPoint() - amount));
  if (CurrentLevel() <= 1 && CurrentPoint() <= 0) SetCurrentPoint(0);
  CheckLevel();
  onPointChanged.Invoke(amount, false);
  // Widened before the minus, since negating INT_MIN as an int would overflow.
  AddToDailyStatistic(-(long long)amount);
}

// At most one level per call: a gain worth two levels leaves the surplus for the next change.
void StoreLevelManager::CheckLevel() {
  // Just meeting the requirement is not enough: with 100 needed, 100 points stay at level 1, while
  // 120 become 20 at level 2. The points are reduced before the level rises, because the
  // requirement read depends on the level.
  if (!IsLastLevel() && CurrentPoint() > NextLevelRequirement()) {
    SetCurrentPoint(CurrentPoint() - NextLevelRequirement());
    SetCurrentLevel(CurrentLevel() + 1);
    onLevelChanged.Invoke(true);
  } else if (CurrentLevel() >= 2 && CurrentPoint() <= 0) {
    // The level drops first so that RequirementAt reads the lower level's entry: at level 3 with
    // -20 points and 200 in entry 2, the store lands on level 2 with 180.
    SetCurrentLevel(CurrentLevel() - 1);
    SetCurrentPoint(Saturate((long long)CurrentPoint() + RequirementAt(CurrentLevel())));
    onLevelChanged.Invoke(false);
  }
}

void StoreLevelManager::AddToDailyStatistic(long long amount) {
  if (DailyStatisticsManager* statistics = DailyStatisticsManager::Instance()) {
    int& points = statistics->DailyStatisticsData().StorePoint;
    points = Saturate(points + amount);
  }
}

}  // namespace tillwick
