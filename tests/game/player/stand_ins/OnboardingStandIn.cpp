// Stand-in for the tutorial's step, used only while the tutorial itself is not in the tree (the
// build drops this file once game/ui/OnboardingManager.cpp exists).
#include "game/ui/OnboardingManager.h"

namespace tillwick {
namespace {
int g_Step = 0;
}
int OnboardingManager::Step() const { return g_Step; }
void OnboardingManager::SetStep(int step) { g_Step = step; }
bool OnboardingManager::Completed() const { return g_Step > ApproveCardReader; }
bool OnboardingManager::Lights() const { return false; }
void OnboardingManager::NextStep(float, bool) { ++g_Step; }
void OnboardingManager::ShowLightsTutorial(bool show) { m_ShowingLightsTutorial = show; }
}  // namespace tillwick
