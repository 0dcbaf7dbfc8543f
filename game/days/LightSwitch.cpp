#include "game/days/LightSwitch.h"

#include "engine/animation/Animator.h"
#include "engine/content/FieldReader.h"
#include "game/ui/SFXManager.h"
#include "game/days/StoreLightManager.h"
#include "game/core/Onboarding.h"

namespace tillwick {

void LightSwitch::Configure(tw::FieldReader& f) {
  f.ReadComponent("m_Animator", m_Animator);
}

void LightSwitch::Awake() {
  if (!m_Animator) m_Animator = GetGameObject()->GetComponentInChildren<tw::Animator>(true);
}

std::string LightSwitch::InstantInteractionHint() const {
  StoreLightManager* lights = StoreLightManager::Instance();
  return lights && lights->LightsOn() ? "Turn Off" : "Turn On";
}

bool LightSwitch::InstantInteract() {
  StoreLightManager* lights = StoreLightManager::Instance();
  if (!lights) return false;
  bool on = !lights->LightsOn();
  lights->SwitchLights(on);
  if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySwitchSFX(on);
  if (m_Animator) m_Animator->SetBool("On", on);
  if (IOnboarding* onboarding = IOnboarding::Current())
    if (onboarding->ShowingLights() && !onboarding->Lights()) onboarding->ShowLightsTutorial(false);
  return false;
}

}  // namespace tillwick
