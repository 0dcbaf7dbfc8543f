/*
 * Registers the foundation's components under the names by which content refers to them. Where a
 * component has settings, a function goes with the name and copies them from the field reader into
 * the new component. RegisterCoreComponents has to run before content that uses these names is
 * built.
 */
#include "game/core/CoreComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/core/IDManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/MoneyText.h"
#include "game/core/PlacingMode.h"
#include "game/core/SavingCanvas.h"
#include "game/core/UIAttentionAnimations.h"
#include "game/core/SaveManager.h"

namespace tillwick {

void RegisterCoreComponents() {
  tw::ComponentRegistry::Register<SaveManager>("SaveManager", [](SaveManager& c, tw::FieldReader& f) {
    // The count and the interval go through setters, so each is read into a local first. The local
    // for the backups starts from the component's present count, the one for the interval from 5.
    int backups = c.MaxBackupCount();
    f.Read("m_MaxBackupCount", backups);
    c.SetMaxBackupCount(backups);
    float interval = 5.0f;
    f.Read("m_ErrorInterval", interval);
    c.SetErrorInterval(interval);
    // The names in quotes are the content's and need not match the members: "m_SaveErrorUI" fills
    // m_SaveErrorUIPath. Renaming a member is harmless, while changing a quoted name breaks the
    // content that uses it.
    f.Read("m_SaveErrorUI", c.m_SaveErrorUIPath);
    f.Read("m_ErrorMessage", c.m_ErrorMessagePath);
    f.Read("m_IOErrorText", c.m_IOErrorText);
    f.Read("m_SecurityErrorText", c.m_SecurityErrorText);
  });
  tw::ComponentRegistry::Register<MoneyText>("MoneyText", [](MoneyText& c, tw::FieldReader& f) {
    f.Read("m_PositiveBalanceColor", c.m_PositiveBalanceColor);
    f.Read("m_NegativeBalanceColor", c.m_NegativeBalanceColor);
    f.Read("m_Label", c.m_LabelPath);
    f.Read("m_IndicatorPosition", c.m_IndicatorPositionPath);
    f.Read("m_IndicatorFontSize", c.m_IndicatorFontSize);
    f.Read("m_SuccessColor", c.m_IndicatorSuccessColor);
    f.Read("m_FailColor", c.m_IndicatorFailColor);
  });
  tw::ComponentRegistry::Register<SavingCanvas>("SavingCanvas", [](SavingCanvas& c, tw::FieldReader& f) {
    f.Read("m_Group", c.m_GroupPath);
    f.Read("m_FadeInDuration", c.m_FadeInDuration);
    f.Read("m_FadeOutDuration", c.m_FadeOutDuration);
    f.Read("m_Lifetime", c.m_Lifetime);
  });
  tw::ComponentRegistry::Register<UIFadingAnimation>("UIFadingAnimation", [](UIFadingAnimation& c, tw::FieldReader& f) {
    f.Read("m_CanvasGroup", c.m_CanvasGroupPath);
    f.Read("m_FadingRange", c.m_FadingRange);
    f.Read("m_AnimationSpeed", c.m_AnimationSpeed);
  });
  tw::ComponentRegistry::Register<UIScaleAnimation>("UIScaleAnimation", [](UIScaleAnimation& c, tw::FieldReader& f) {
    f.Read("m_AnimatedObject", c.m_AnimatedObjectPath);
    f.Read("m_AnimationScale", c.m_AnimationScale);
    f.Read("m_AnimationSpeed", c.m_AnimationSpeed);
  });
  tw::ComponentRegistry::Register<IPlacingMode>("IPlacingMode", ReadPlacingModeFields);
  // Registered without a reading function, like the two below, so no fields are read for it here.
  tw::ComponentRegistry::Register<PlacingTrigger>("PlacingTrigger");
  tw::ComponentRegistry::Register<IDManager>("IDManager");
  tw::ComponentRegistry::Register<MoneyManager>("MoneyManager");
}

}  // namespace tillwick
