#pragma once
// The main menu: continue the saved store (shown only when there is one) or start a new game,
// asking first when that would replace a saved store; settings; the services' pages; quit.
// Without a saved store the new-game button pulses. Escape closes the settings or the question.
#include <string>

#include "engine/runtime/Singleton.h"

namespace tillwick {

class SettingsMenuManager;

class MainMenuManager : public tw::Singleton<MainMenuManager> {
 public:
  // UI paths.
  std::string m_ContinueButton, m_NewGameBtn, m_ApproveNewGameMenu;
  std::string m_YesButton, m_NoButton, m_SettingsButton, m_RateUsButton, m_MoreGamesButton, m_PrivacyPolicyButton,
      m_QuitButton;
  SettingsMenuManager* m_SettingsMenu = nullptr;  // the scene's settings menu when not set
  // Content: the pages' addresses (opened by the services, never fetched by the game).
  std::string m_MoreGamesAddress, m_PrivacyPolicyAddress;
  std::string m_GameScene = "Main Scene";
  // The pulse of the new-game button.
  float m_PulseScale = 1.04f;
  float m_PulseDuration = 0.3f;

  void Continue();
  void TryNewGame();
  void NewGame();
  void DisapproveNewGame();
  void Settings();
  void RateUs();
  void MoreGames();
  void PrivacyPolicy();
  void Quit();

  bool Leaving() const { return m_Leaving; }
  // The question before a new game replaces the saved store is on screen.
  bool AskingNewGame() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void LoadGame();

  bool m_Leaving = false;
};

}  // namespace tillwick
