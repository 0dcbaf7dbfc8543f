#pragma once
// The settings menu, one in each scene that has menus: graphics (quality, resolution, full
// screen), view and controls (field of view, look sensitivity, inverted axes, touch layout),
// language and sound, and the controls list (ControlsList.h). Every change applies at once and is written to the save game's settings
// container at once; it reaches the disk with the next save (SaveSettings saves at once). At
// start-up the stored values are shown and applied; the screen mode is the window's to open with.
#include <string>
#include <vector>

#include "engine/runtime/Screen.h"
#include "engine/runtime/Singleton.h"
#include "game/core/SaveContainers.h"
#include "game/ui/ControlsList.h"

namespace tw {
class UIDropdown;
class UISlider;
class UIText;
class UIToggle;
class UIElement;
}  // namespace tw

namespace tillwick {

class SettingsMenuManager : public tw::Singleton<SettingsMenuManager> {
 public:
  // UI paths of the panel and its controls.
  std::string m_PanelPath;
  std::string m_QualitySetting, m_ResolutionSetting, m_LanguageSetting, m_TouchSetting;
  std::string m_FullscreenToggle, m_InvertYAxisToggle, m_InvertXAxisToggle, m_MusicToggle, m_SoundToggle;
  std::string m_MouseSensitivitySetting, m_FOVSetting, m_MusicVolumeSetting, m_EffectsVolumeSetting;
  std::string m_FOVText, m_SensitivityText, m_MusicVolumeText, m_EffectsVolumeText;
  std::string m_SaveButton, m_BackButton, m_NoticeText, m_ControlsButton;

  // Content: the languages with texts (the quality levels are the renderer's table).
  std::vector<std::string> m_Languages{"English"};
  float m_MinFOV = 50, m_MaxFOV = 90;
  float m_MinSensitivity = 0.1f, m_MaxSensitivity = 2.0f;
  static constexpr const char* kTouchOptions[3] = {"Auto", "On", "Off"};

  bool Enable() const;
  // Closing while the controls list is open goes back to the settings.
  void SetEnable(bool enable);
  ControlsList& Controls() { return m_Controls; }

  void SetQuality(int index);
  void SetFullscreen(bool fullscreen);
  void SetResolution(int index);
  void SetSensitivity(float sensitivity);
  void SetFOV(float fov);
  void InvertYAxis(bool invert);
  void InvertXAxis(bool invert);
  void SetLanguage(int index);
  void SetMusic(bool on);
  void SetSound(bool on);
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  void SetTouchControls(int mode);  // 0 Auto, 1 On, 2 Off
  void SaveSettings();

  // The save game's container, or this menu's own without a save game.
  SettingsContainer& Settings();
  const std::vector<tw::ScreenResolution>& Resolutions() const { return m_Resolutions; }

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Bind();
  void LoadSettings();
  void ShowValues();
  void ApplyQuality();
  void ApplyFOV(float fov);
  void ApplyLook();
  void ApplyTouch();
  void ShowNotice(const std::string& text);

  SettingsContainer* m_Settings = nullptr;
  SettingsContainer m_OwnSettings;
  std::vector<tw::ScreenResolution> m_Resolutions;
  ControlsList m_Controls;
};

}  // namespace tillwick
