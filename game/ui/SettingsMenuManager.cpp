/*
 * Connects the settings menu's controls to the stored settings and to the systems that use them.
 * Awake fills and binds the controls, then Start applies the stored values and shows them. After
 * that a changed control stores its value and, except for the language, applies it at once.
 * Settings() gives the one container behind all this. The disk is written by SaveSettings, so
 * closing the menu keeps the changes in memory without saving them.
 */
#include "game/ui/SettingsMenuManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/graphics/Renderables.h"
#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "game/core/SaveManager.h"
#include "game/core/SavingCanvas.h"
#include "game/player/CameraSettings.h"
#include "game/player/InputActions.h"
#include "game/player/KeyBindings.h"
#include "game/ui/MenuSupport.h"
#include "game/ui/SFXManager.h"

namespace tillwick {

namespace {
// Two decimals, so 1.5 is shown as 1.50.
std::string Fixed2(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", double(v));
  return text;
}
// Clamped, then rounded to a whole percent: 0.666 gives 67% and 1.2 gives 100%.
std::string Percent(float v) { return std::to_string(int(std::lround(std::clamp(v, 0.0f, 1.0f) * 100))) + "%"; }
}  // namespace

// Chosen on the first call and kept: the save manager's container, or the menu's own when there is
// none. A save manager that appears after that call is not picked up, and the one chosen must
// outlive the use of this pointer.
SettingsContainer& SettingsMenuManager::Settings() {
  if (!m_Settings) {
    SaveManager* save = SaveManager::Instance();
    m_Settings = save ? &save->Settings : &m_OwnSettings;
  }
  return *m_Settings;
}

void SettingsMenuManager::Awake() {
  // Read before Bind, which builds the resolution dropdown from this list.
  m_Resolutions = tw::Screen::Get().Resolutions();
  Bind();
  if (tw::UIElement* panel = MenuUI(m_PanelPath)) {
    m_Controls.Build(panel, Settings());
    panel->SetActive(false);
  }
}

void SettingsMenuManager::Start() { LoadSettings(); }

// Each control calls its operation; the values are set without notifying when they are shown.
void SettingsMenuManager::Bind() {
  // The names follow the order of the quality table, so the dropdown's index is the level number.
  if (auto* d = MenuUI<tw::UIDropdown>(m_QualitySetting)) {
    std::vector<std::string> names;
    for (const tw::RenderQualityLevel& l : tw::RenderQuality::Levels()) names.push_back(l.Name);
    d->SetOptions(names);
    d->onValueChanged.Add(this, [this](int i) { SetQuality(i); });
  }
  if (auto* d = MenuUI<tw::UIDropdown>(m_ResolutionSetting)) {
    std::vector<std::string> names;
    // The entries keep the order of m_Resolutions; SetResolution and ShowValues use the dropdown's
    // index as an index into that list.
    for (const tw::ScreenResolution& r : m_Resolutions)
      names.push_back(std::to_string(r.Width) + " x " + std::to_string(r.Height));
    d->SetOptions(names);
    // Without a display there is nothing to choose.
    d->Interactable = !names.empty();
    d->onValueChanged.Add(this, [this](int i) { SetResolution(i); });
  }
  if (auto* d = MenuUI<tw::UIDropdown>(m_LanguageSetting)) {
    d->SetOptions(m_Languages);
    d->onValueChanged.Add(this, [this](int i) { SetLanguage(i); });
  }
  if (auto* d = MenuUI<tw::UIDropdown>(m_TouchSetting)) {
    // The option's index is the stored mode, which ApplyTouch reads: 0 follows the device, 1 turns
    // touch on, 2 turns it off.
    d->SetOptions({kTouchOptions[0], kTouchOptions[1], kTouchOptions[2]});
    d->onValueChanged.Add(this, [this](int i) { SetTouchControls(i); });
  }
  auto toggle = [this](const std::string& path, void (SettingsMenuManager::*op)(bool)) {
    if (auto* t = MenuUI<tw::UIToggle>(path)) t->onValueChanged.Add(this, [this, op](bool on) { (this->*op)(on); });
  };
  toggle(m_FullscreenToggle, &SettingsMenuManager::SetFullscreen);
  toggle(m_InvertYAxisToggle, &SettingsMenuManager::InvertYAxis);
  toggle(m_InvertXAxisToggle, &SettingsMenuManager::InvertXAxis);
  toggle(m_MusicToggle, &SettingsMenuManager::SetMusic);
  toggle(m_SoundToggle, &SettingsMenuManager::SetSound);
  auto slider = [this](const std::string& path, float min, float max, void (SettingsMenuManager::*op)(float)) {
    if (auto* s = MenuUI<tw::UISlider>(path)) {
      // The range comes before the listener, so a value moved by the new range does not reach the
      // operation.
      s->SetRange(min, max, false);
      s->onValueChanged.Add(this, [this, op](float v) { (this->*op)(v); });
    }
  };
  // These are the same limits that ApplyLook and ApplyFOV clamp to.
  slider(m_MouseSensitivitySetting, m_MinSensitivity, m_MaxSensitivity, &SettingsMenuManager::SetSensitivity);
  slider(m_FOVSetting, m_MinFOV, m_MaxFOV, &SettingsMenuManager::SetFOV);
  slider(m_MusicVolumeSetting, 0, 1, &SettingsMenuManager::SetMusicVolume);
  slider(m_EffectsVolumeSetting, 0, 1, &SettingsMenuManager::SetEffectsVolume);
  if (auto* b = MenuUI<tw::UIButton>(m_SaveButton)) b->onClick.Add(this, [this] { SaveSettings(); });
  if (auto* b = MenuUI<tw::UIButton>(m_BackButton)) b->onClick.Add(this, [this] { SetEnable(false); });
  if (auto* b = MenuUI<tw::UIButton>(m_ControlsButton)) b->onClick.Add(this, [this] { m_Controls.Show(true); });
}

// The start-up load: the stored values shown and applied (the window opened with the screen mode).
void SettingsMenuManager::LoadSettings() {
  ApplyBindings(Settings());
  ApplyQuality();
  ApplyFOV(float(Settings().FOV));
  ApplyLook();
  ApplyTouch();
  ApplySoundSettings(Settings());
  ShowValues();
}

// Notifying from here would run the operations just by opening the menu; SetFullscreen, for one,
// would mark the screen mode as chosen by the player.
void SettingsMenuManager::ShowValues() {
  const SettingsContainer& s = Settings();
  // Shows the level in use, which can differ from the stored number when that is outside the
  // table.
  if (auto* d = MenuUI<tw::UIDropdown>(m_QualitySetting)) d->SetValue(tw::RenderQuality::Selected(), false);
  if (auto* d = MenuUI<tw::UIDropdown>(m_ResolutionSetting); d && !m_Resolutions.empty()) {
    int shown = s.ResolutionSetting;
    if (shown < 0) {
      // Not chosen yet: the size the window has, when it is one of the modes.
      auto it = std::find(m_Resolutions.begin(), m_Resolutions.end(), tw::Screen::Get().Size());
      // A window size that is not among the modes shows the last entry: with 5 modes, index 4.
      shown = it == m_Resolutions.end() ? int(m_Resolutions.size()) - 1 : int(it - m_Resolutions.begin());
    }
    // A stored index may come from a longer list: 7 with 5 modes shows entry 4.
    d->SetValue(std::clamp(shown, 0, int(m_Resolutions.size()) - 1), false);
  }
  if (auto* d = MenuUI<tw::UIDropdown>(m_LanguageSetting); d && !m_Languages.empty())
    d->SetValue(std::clamp(s.LanguageSetting, 0, int(m_Languages.size()) - 1), false);
  if (auto* d = MenuUI<tw::UIDropdown>(m_TouchSetting)) d->SetValue(std::clamp(s.TouchControls, 0, 2), false);
  auto toggle = [](const std::string& path, bool on) {
    if (auto* t = MenuUI<tw::UIToggle>(path)) t->SetIsOn(on, false);
  };
  // Until the player chooses, the window is as the app opened it: the box says what is on screen.
  toggle(m_FullscreenToggle, s.ScreenModeChosen ? s.FullScreen : tw::Screen::Get().Fullscreen());
  toggle(m_InvertYAxisToggle, s.InvertYAxis);
  toggle(m_InvertXAxisToggle, s.InvertXAxis);
  toggle(m_MusicToggle, s.MusicOn);
  toggle(m_SoundToggle, s.SoundOn);
  auto slider = [](const std::string& path, float v) {
    if (auto* sl = MenuUI<tw::UISlider>(path)) sl->SetValueWithoutNotify(v);
  };
  slider(m_MouseSensitivitySetting, s.MouseSensitivity);
  slider(m_FOVSetting, float(s.FOV));
  slider(m_MusicVolumeSetting, s.MusicVolume);
  slider(m_EffectsVolumeSetting, s.EffectsVolume);
  auto text = [](const std::string& path, const std::string& value) {
    if (auto* t = MenuUI<tw::UIText>(path)) t->SetText(value);
  };
  text(m_SensitivityText, Fixed2(s.MouseSensitivity));
  text(m_FOVText, std::to_string(s.FOV));
  text(m_MusicVolumeText, Percent(s.MusicVolume));
  text(m_EffectsVolumeText, Percent(s.EffectsVolume));
}

// A missing panel counts as closed.
bool SettingsMenuManager::Enable() const {
  tw::UIElement* panel = MenuUI(m_PanelPath);
  return panel && panel->ActiveSelf();
}

void SettingsMenuManager::SetEnable(bool enable) {
  tw::UIElement* panel = MenuUI(m_PanelPath);
  if (!panel) return;
  // Closing goes one layer at a time: with the controls panel open this call hides just that, and
  // the next one closes the settings.
  if (!enable && m_Controls.Shown()) {
    m_Controls.Show(false);
    return;
  }
  if (enable) {
    // Refreshed before the panel appears, so it does not open with old values or an old notice.
    ShowValues();
    ShowNotice("");
  }
  m_Controls.Show(false);
  panel->SetActive(enable);
}

void SettingsMenuManager::ApplyQuality() {
  int levels = int(tw::RenderQuality::Levels().size());
  int q = Settings().QualitySetting;
  // With 3 levels, a stored 5 is logged as using 2. The stored number is not changed here;
  // SetQuality writes back the level in use.
  if (q < 0 || q >= levels)
    tw::Log::Warning("Settings: quality level " + std::to_string(q) + " is not in the quality table; using " +
                     std::to_string(std::clamp(q, 0, levels - 1)));
  // The renderer reads the level every frame: the change shows at once.
  tw::RenderQuality::Select(q);
}

void SettingsMenuManager::SetQuality(int index) {
  // Stored first because ApplyQuality reads the container; the last line then replaces it with the
  // level actually selected.
  Settings().QualitySetting = index;
  ApplyQuality();
  Settings().QualitySetting = tw::RenderQuality::Selected();
}

void SettingsMenuManager::SetFullscreen(bool fullscreen) {
  tw::Screen::Get().SetFullscreen(fullscreen);
  Settings().FullScreen = fullscreen;
  // From now on ShowValues and SetResolution go by the stored mode instead of asking the window.
  Settings().ScreenModeChosen = true;
}

void SettingsMenuManager::SetResolution(int index) {
  if (m_Resolutions.empty()) return;
  index = std::clamp(index, 0, int(m_Resolutions.size()) - 1);
  // Until a mode is chosen the window's present one is kept and recorded, so picking a size does
  // not also switch between window and full screen.
  bool fullscreen = Settings().ScreenModeChosen ? Settings().FullScreen : tw::Screen::Get().Fullscreen();
  tw::Screen::Get().SetResolution(m_Resolutions[size_t(index)], fullscreen);
  Settings().FullScreen = fullscreen;
  Settings().ResolutionSetting = index;
  Settings().ScreenModeChosen = true;
  // Shows the clamped index when the caller gave one outside the list; without notifying, or this
  // method would be called again.
  if (auto* d = MenuUI<tw::UIDropdown>(m_ResolutionSetting)) d->SetValue(index, false);
}

void SettingsMenuManager::SetSensitivity(float sensitivity) {
  // NaN and infinity are dropped before they reach the container; a later std::clamp would not
  // turn a NaN into a number.
  if (!std::isfinite(sensitivity)) return;
  Settings().MouseSensitivity = sensitivity;
  if (auto* t = MenuUI<tw::UIText>(m_SensitivityText)) t->SetText(Fixed2(sensitivity));
  ApplyLook();
}

void SettingsMenuManager::SetFOV(float fov) {
  // Converting NaN or infinity to int is undefined, so both stop here.
  if (!std::isfinite(fov)) return;
  Settings().FOV = int(fov);  // truncated: 72.9 is stored and shown as 72
  if (auto* t = MenuUI<tw::UIText>(m_FOVText)) t->SetText(std::to_string(Settings().FOV));
  // The camera gets the fraction that the stored number drops, which keeps a slider drag smooth.
  ApplyFOV(fov);
}

void SettingsMenuManager::ApplyFOV(float fov) {
  // With a maximum of 90, a value of 100 is logged and 90 goes to the camera. The stored setting
  // is not touched.
  if (fov < m_MinFOV || fov > m_MaxFOV) {
    float clamped = std::clamp(fov, m_MinFOV, m_MaxFOV);
    tw::Log::Warning("Settings: field of view " + std::to_string(int(fov)) + " is outside " +
                     std::to_string(int(m_MinFOV)) + "-" + std::to_string(int(m_MaxFOV)) + "; using " +
                     std::to_string(int(clamped)));
    fov = clamped;
  }
  // Looked up in the scene on each call; without a rig the value just stays in the settings.
  if (CameraSettings* rig = GetScene()->FindObjectOfType<CameraSettings>()) rig->SetFOV(fov);
}

void SettingsMenuManager::ApplyLook() {
  InputActions* input = InputActions::Instance();
  if (!input) return;
  // Clamped on the way to the input, while the stored number stays as it was.
  input->LookSensitivity = std::clamp(Settings().MouseSensitivity, m_MinSensitivity, m_MaxSensitivity);
  input->InvertXAxis = Settings().InvertXAxis;
  input->InvertYAxis = Settings().InvertYAxis;
}

void SettingsMenuManager::InvertYAxis(bool invert) {
  Settings().InvertYAxis = invert;
  ApplyLook();
}

void SettingsMenuManager::InvertXAxis(bool invert) {
  Settings().InvertXAxis = invert;
  ApplyLook();
}

// English is the only language with texts so far; the choice is kept for when there are more.
void SettingsMenuManager::SetLanguage(int index) {
  if (m_Languages.empty()) return;
  // Kept within the list, so the stored index names an existing language: with one language it is
  // 0.
  Settings().LanguageSetting = std::clamp(index, 0, int(m_Languages.size()) - 1);
}

void SettingsMenuManager::SetMusic(bool on) {
  Settings().MusicOn = on;
  // The manager's switch changes just the music. Without a manager all the sound settings are
  // applied again, so the new value must already be stored.
  if (SFXManager* sfx = SFXManager::Instance())
    sfx->MusicOnOff(on);
  else
    ApplySoundSettings(Settings());
}

void SettingsMenuManager::SetSound(bool on) {
  Settings().SoundOn = on;
  if (SFXManager* sfx = SFXManager::Instance())
    sfx->SfxOnOff(on);
  else
    ApplySoundSettings(Settings());
}

void SettingsMenuManager::SetMusicVolume(float volume) {
  if (!std::isfinite(volume)) return;
  // A volume of 1.3 is stored as 1 and shown as 100%, because Percent clamps as well.
  Settings().MusicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (auto* t = MenuUI<tw::UIText>(m_MusicVolumeText)) t->SetText(Percent(volume));
  ApplySoundSettings(Settings());
}

void SettingsMenuManager::SetEffectsVolume(float volume) {
  if (!std::isfinite(volume)) return;
  Settings().EffectsVolume = std::clamp(volume, 0.0f, 1.0f);
  if (auto* t = MenuUI<tw::UIText>(m_EffectsVolumeText)) t->SetText(Percent(volume));
  // Works from the container, so the clamped volume must be stored before this call.
  ApplySoundSettings(Settings());
}

void SettingsMenuManager::SetTouchControls(int mode) {
  Settings().TouchControls = std::clamp(mode, 0, 2);
  ApplyTouch();
}

void SettingsMenuManager::ApplyTouch() {
  tw::Input* input = tw::Input::Current();
  if (!input) return;
  // Clamped again because LoadSettings comes here with the stored value, which has not passed
  // through SetTouchControls: 7 counts as 2.
  int mode = std::clamp(Settings().TouchControls, 0, 2);
  input->SetTouchMode(mode == 0 ? input->TouchDevice() : mode == 1);
}

void SettingsMenuManager::SaveSettings() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  // Checked before Save, so a blocked attempt writes nothing and shows no saving indicator.
  if (!SaveBlockedReason().empty()) {
    // The changes stay in the container and go to the disk with the next day's save.
    ShowNotice(std::string("Settings kept. ") + kSavesWaitLine);
    return;
  }
  save->Save();
  if (SavingCanvas* saving = SavingCanvas::Instance()) saving->PlaySavingIndicator();
  // Removes the waiting notice an earlier blocked attempt may have left.
  ShowNotice("");
}

void SettingsMenuManager::ShowNotice(const std::string& text) {
  if (auto* t = MenuUI<tw::UIText>(m_NoticeText)) {
    t->SetText(text);
    // Empty text also hides the element, so passing an empty string is how callers dismiss a
    // notice.
    t->SetActive(!text.empty());
  }
}

}  // namespace tillwick
