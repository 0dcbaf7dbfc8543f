#pragma once
// The pause menu of the store: Escape (or the touch layout's pause button, or a phone's back
// key) opens and closes it, or closes the settings menu opened from it. While open it holds the
// "menu" pause reason and keeps the player still; closing it gives back the state it found, so
// over the day's statement the game stays paused and the player stays put. Every press asks the
// services for an interstitial, also while a mode (a carried box) keeps the menu shut.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/runtime/Singleton.h"

namespace tillwick {

class SettingsMenuManager;

class EscapeMenuManager : public tw::Singleton<EscapeMenuManager> {
 public:
  static constexpr const char* kPauseReason = "menu";

  // UI paths.
  std::string m_Menu;           // the panel
  std::string m_PauseButton;    // the touch layout's pause button
  std::string m_SaveButton;     // disabled while the finished day is shown
  std::string m_SaveNotice;     // the line that says why
  std::string m_ContinueButton, m_SettingsButton, m_MainMenuButton, m_QuitButton, m_RateUsButton;
  SettingsMenuManager* m_SettingsMenu = nullptr;  // the scene's settings menu when not set
  float m_MainMenuDelay = 1.0f;  // real seconds between the save and the main menu

  void Pause();
  void OpenEscapeMenu(bool open);
  void Continue();
  void Settings();
  void Save();
  void MainMenu();
  void Quit();
  void RateUs();

  bool Paused() const { return m_Paused; }
  bool SubscribedOnCancel() const { return m_SubscribedOnCancel; }
  bool LeavingForMainMenu() const { return m_Leaving; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void RefreshSaveButton();
  tw::Routine LeaveForMainMenu();

  bool m_Paused = false;
  bool m_SubscribedOnCancel = false;
  bool m_Leaving = false;
  // What the menu found when it opened, given back when it closes.
  bool m_FoundControllerEnabled = true;
  bool m_FoundInteractionPaused = false;
};

}  // namespace tillwick
