/*
 * Tells the component registry how to fill each menu, sound and screen component from a content
 * file. For each type a small function copies named fields into the component's public members,
 * and some then check the result and report a bad value against the field's name. The string given
 * to Read is the name used in content files, so changing one breaks the files that use it, while a
 * member can be renamed freely. The checks guard what the components rely on later, such as
 * durations and ranges.
 */
#include "game/ui/UiRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/ui/EscapeMenuManager.h"
#include "game/ui/Loading.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/MouseClickSFX.h"
#include "game/ui/MusicManager.h"
#include "game/ui/OnboardingManager.h"
#include "game/ui/SFXInstance.h"
#include "game/ui/SFXManager.h"
#include "game/ui/SettingsMenuManager.h"
#include "game/ui/Splash.h"

namespace tillwick {

// The lambdas capture nothing and work only on the component and reader passed in, so one
// registration serves any number of components. A new field needs a line here as well as a public
// member, or content files cannot set it.
void RegisterUiComponents() {
  tw::ComponentRegistry::Register<Splash>("Splash", [](Splash& c, tw::FieldReader& f) {
    // The check comes after the read, so it judges the value the component will really use. Zero
    // passes and makes the splash move on without a wait.
    f.Read("wait", c.wait);
    if (c.wait < 0) f.Fail("wait", "must not be negative");
  });
  tw::ComponentRegistry::Register<OnboardingManager>("OnboardingManager", [](OnboardingManager& c, tw::FieldReader& f) {
    f.Read("SkipOnboarding", c.SkipOnboarding);
    f.Read("m_FirstCustomerPosition", c.m_FirstCustomerPosition);
  });
  tw::ComponentRegistry::Register<SFXManager>("SFXManager", [](SFXManager& c, tw::FieldReader& f) {
    f.Read("m_RandomPitchRange", c.m_RandomPitchRange);
    // Equal ends are allowed and give one fixed pitch. Only the low end is compared with zero,
    // because a high end at or above it is then positive too: 0.9 to 1.1 passes, 0 to 1 and 1.1 to
    // 0.9 fail.
    if (c.m_RandomPitchRange.x <= 0 || c.m_RandomPitchRange.x > c.m_RandomPitchRange.y)
      f.Fail("m_RandomPitchRange", "must be a range of positive pitches, low to high");
    f.Read("m_DroppingBoxSFX", c.m_DroppingBoxSFX);
    f.Read("m_PickingUpBox", c.m_PickingUpBox);
    f.Read("m_PlacingProduct", c.m_PlacingProduct);
    f.Read("m_CoinSFX", c.m_CoinSFX);
    f.Read("m_MoneyPaperSFX", c.m_MoneyPaperSFX);
    f.Read("m_CashRegisterOpen", c.m_CashRegisterOpen);
    f.Read("m_CashRegisterClose", c.m_CashRegisterClose);
    f.Read("m_ScanningProduct", c.m_ScanningProduct);
    f.Read("m_Checkout", c.m_Checkout);
    f.Read("m_MouseClick", c.m_MouseClick);
    f.Read("m_SwitchOn", c.m_SwitchOn);
    f.Read("m_SwitchOff", c.m_SwitchOff);
    f.Read("m_CheckoutWarning", c.m_CheckoutWarning);
  });
  tw::ComponentRegistry::Register<SFXInstance>("SFXInstance", [](SFXInstance& c, tw::FieldReader& f) {
    // These two names also appear under SFXManager, but they are read into this component's own
    // members, so setting one does not set the other.
    f.Read("m_ScanningProduct", c.m_ScanningProduct);
    f.Read("m_Checkout", c.m_Checkout);
  });
  tw::ComponentRegistry::Register<MouseClickSFX>("MouseClickSFX", [](MouseClickSFX& c, tw::FieldReader& f) {
    f.Read("m_Buttons", c.m_Buttons);
  });
  tw::ComponentRegistry::Register<MusicManager>("MusicManager", [](MusicManager& c, tw::FieldReader& f) {
    f.Read("m_Track", c.m_Track);
    f.Read("Onclick", c.Onclick);
    f.Read("OnComplete", c.OnComplete);
    f.Read("OnFailed", c.OnFailed);
  });
  tw::ComponentRegistry::Register<Loading>("Loading", [](Loading& c, tw::FieldReader& f) {
    // The content names differ from the members here: "loading", "m_Bar" and "m_Percent" fill the
    // members that end in Path.
    f.Read("loading", c.m_LoadingPath);
    f.Read("m_Bar", c.m_BarPath);
    f.Read("m_Percent", c.m_PercentPath);
  });
  tw::ComponentRegistry::Register<MainMenuManager>("MainMenuManager", [](MainMenuManager& c, tw::FieldReader& f) {
    f.Read("m_ContinueButton", c.m_ContinueButton);
    f.Read("m_NewGameBtn", c.m_NewGameBtn);
    f.Read("m_ApproveNewGameMenu", c.m_ApproveNewGameMenu);
    f.Read("m_YesButton", c.m_YesButton);
    f.Read("m_NoButton", c.m_NoButton);
    f.Read("m_SettingsButton", c.m_SettingsButton);
    f.Read("m_RateUsButton", c.m_RateUsButton);
    f.Read("m_MoreGamesButton", c.m_MoreGamesButton);
    f.Read("m_PrivacyPolicyButton", c.m_PrivacyPolicyButton);
    f.Read("m_QuitButton", c.m_QuitButton);
    f.Read("m_MoreGamesAddress", c.m_MoreGamesAddress);
    f.Read("m_PrivacyPolicyAddress", c.m_PrivacyPolicyAddress);
    f.Read("m_GameScene", c.m_GameScene);
    f.Read("m_PulseScale", c.m_PulseScale);
    f.Read("m_PulseDuration", c.m_PulseDuration);
    // Zero is refused here, unlike the delays and waits in this function, which may be zero.
    if (c.m_PulseDuration <= 0) f.Fail("m_PulseDuration", "must be positive");
    // The settings menu is another component, not a plain value, so it goes through ReadComponent.
    // The pause menu below refers to its settings menu in the same way.
    f.ReadComponent("m_SettingsMenu", c.m_SettingsMenu);
  });
  tw::ComponentRegistry::Register<EscapeMenuManager>("EscapeMenuManager", [](EscapeMenuManager& c, tw::FieldReader& f) {
    f.Read("m_Menu", c.m_Menu);
    f.Read("m_PauseButton", c.m_PauseButton);
    f.Read("m_SaveButton", c.m_SaveButton);
    f.Read("m_SaveNotice", c.m_SaveNotice);
    f.Read("m_ContinueButton", c.m_ContinueButton);
    f.Read("m_SettingsButton", c.m_SettingsButton);
    f.Read("m_MainMenuButton", c.m_MainMenuButton);
    f.Read("m_QuitButton", c.m_QuitButton);
    f.Read("m_RateUsButton", c.m_RateUsButton);
    f.Read("m_MainMenuDelay", c.m_MainMenuDelay);
    // Zero is a valid delay; only a negative one is refused.
    if (c.m_MainMenuDelay < 0) f.Fail("m_MainMenuDelay", "must not be negative");
    f.ReadComponent("m_SettingsMenu", c.m_SettingsMenu);
  });
  tw::ComponentRegistry::Register<SettingsMenuManager>("SettingsMenuManager", [](SettingsMenuManager& c,
                                                                                  tw::FieldReader& f) {
    // The content field is m_Panel although the member is m_PanelPath; the other fields of this
    // component share their member's name.
    f.Read("m_Panel", c.m_PanelPath);
    f.Read("m_QualitySetting", c.m_QualitySetting);
    f.Read("m_ResolutionSetting", c.m_ResolutionSetting);
    f.Read("m_LanguageSetting", c.m_LanguageSetting);
    f.Read("m_TouchSetting", c.m_TouchSetting);
    f.Read("m_FullscreenToggle", c.m_FullscreenToggle);
    f.Read("m_InvertYAxisToggle", c.m_InvertYAxisToggle);
    f.Read("m_InvertXAxisToggle", c.m_InvertXAxisToggle);
    f.Read("m_MusicToggle", c.m_MusicToggle);
    f.Read("m_SoundToggle", c.m_SoundToggle);
    f.Read("m_MouseSensitivitySetting", c.m_MouseSensitivitySetting);
    f.Read("m_FOVSetting", c.m_FOVSetting);
    f.Read("m_MusicVolumeSetting", c.m_MusicVolumeSetting);
    f.Read("m_EffectsVolumeSetting", c.m_EffectsVolumeSetting);
    f.Read("m_FOVText", c.m_FOVText);
    f.Read("m_SensitivityText", c.m_SensitivityText);
    f.Read("m_MusicVolumeText", c.m_MusicVolumeText);
    f.Read("m_EffectsVolumeText", c.m_EffectsVolumeText);
    f.Read("m_SaveButton", c.m_SaveButton);
    f.Read("m_BackButton", c.m_BackButton);
    f.Read("m_NoticeText", c.m_NoticeText);
    f.Read("m_ControlsButton", c.m_ControlsButton);
    f.Read("m_Languages", c.m_Languages);
    // The language setting is an index into this list, so an empty list would leave no valid
    // index.
    if (c.m_Languages.empty()) f.Fail("m_Languages", "must name at least one language");
    f.Read("m_MinFOV", c.m_MinFOV);
    f.Read("m_MaxFOV", c.m_MaxFOV);
    // Written as a negated "all is well" so that a NaN fails too, since every comparison with NaN
    // is false. The default 50 to 90 passes, 90 to 50 fails, and 180 is excluded because a
    // perspective view has no finite projection at that angle. One failure is reported for the
    // pair, under m_MaxFOV.
    if (!(c.m_MinFOV > 0 && c.m_MinFOV <= c.m_MaxFOV && c.m_MaxFOV < 180))
      f.Fail("m_MaxFOV", "the field of view range must lie within 0..180, low to high");
    f.Read("m_MinSensitivity", c.m_MinSensitivity);
    f.Read("m_MaxSensitivity", c.m_MaxSensitivity);
    // The same negated form as for the field of view, without an upper limit. Equal ends pass and
    // pin the sensitivity to one value; zero is refused because it would stop the look from
    // turning at all.
    if (!(c.m_MinSensitivity > 0 && c.m_MinSensitivity <= c.m_MaxSensitivity))
      f.Fail("m_MaxSensitivity", "the sensitivity range must be positive, low to high");
  });
}

}  // namespace tillwick
