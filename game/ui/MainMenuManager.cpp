/*
 * Wires the main menu's buttons to their operations and decides when the game scene may start
 * loading. Awake binds the buttons, Start shows or pulses them by the saved progression, and
 * Update handles the cancel control. Continue and NewGame set the leaving flag before LoadGame, so
 * a second click cannot start another load or clear the save again.
 */
#include "game/ui/MainMenuManager.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITweens.h"
#include "game/core/AppServices.h"
#include "game/core/SaveManager.h"
#include "game/player/KeyBindings.h"
#include "game/ui/Loading.h"
#include "game/ui/MenuSupport.h"
#include "game/ui/SettingsMenuManager.h"

namespace tillwick {

void MainMenuManager::Awake() {
  // A path that finds no button is skipped, so a layout may leave buttons out.
  auto bind = [this](const std::string& path, void (MainMenuManager::*op)()) {
    if (auto* b = MenuUI<tw::UIButton>(path)) b->onClick.Add(this, [this, op] { (this->*op)(); });
  };
  bind(m_ContinueButton, &MainMenuManager::Continue);
  bind(m_NewGameBtn, &MainMenuManager::TryNewGame);
  bind(m_YesButton, &MainMenuManager::NewGame);
  bind(m_NoButton, &MainMenuManager::DisapproveNewGame);
  bind(m_SettingsButton, &MainMenuManager::Settings);
  bind(m_RateUsButton, &MainMenuManager::RateUs);
  bind(m_MoreGamesButton, &MainMenuManager::MoreGames);
  bind(m_PrivacyPolicyButton, &MainMenuManager::PrivacyPolicy);
  bind(m_QuitButton, &MainMenuManager::Quit);
  if (tw::UIElement* approve = MenuUI(m_ApproveNewGameMenu)) approve->SetActive(false);
}

// The save game has loaded by now (it wakes first).
void MainMenuManager::Start() {
  // A menu assigned beforehand is kept; otherwise the singleton is used, and it may be null.
  if (!m_SettingsMenu) m_SettingsMenu = SettingsMenuManager::Instance();
  SaveManager* save = SaveManager::Instance();
  bool progression = save && save->HasProgression();
  if (tw::UIElement* button = MenuUI(m_ContinueButton)) button->SetActive(progression);
  // With the defaults the button goes to scale 1.04 in 0.3 s and back in the next 0.3 s; -1
  // repeats this without end.
  if (tw::UIElement* button = MenuUI(m_NewGameBtn); button && !progression) {
    // Real time: the menu pulses whatever the time scale.
    tw::UITweens::ScaleTo(*button, {m_PulseScale, m_PulseScale}, m_PulseDuration)
        ->SetEase(tw::Ease::IN_OUT_SINE)
        ->SetLoops(-1, tw::LoopType::YOYO)
        ->SetRealTime();
  }
}

void MainMenuManager::Update() {
  tw::Input* input = tw::Input::Current();
  if (!input || m_Leaving || !ControlDown(*input, PlayerControl::CANCEL)) return;
  // One press closes one layer: open settings take it first, and they may close just their
  // controls panel.
  if (m_SettingsMenu && m_SettingsMenu->Enable())
    m_SettingsMenu->SetEnable(false);
  else
    DisapproveNewGame();
}

// Without a loading screen the engine loads the scene directly.
void MainMenuManager::LoadGame() {
  if (Loading* loading = Loading::Instance())
    loading->LoadingScreen(m_GameScene);
  else if (tw::Engine* engine = tw::Engine::Current())
    engine->LoadScene(m_GameScene);
  AppServices::Current().ShowInterstitial();
}

void MainMenuManager::Continue() {
  if (m_Leaving) return;
  m_Leaving = true;
  LoadGame();
}

void MainMenuManager::TryNewGame() {
  if (m_Leaving) return;
  SaveManager* save = SaveManager::Instance();
  // The question needs both a progression and its panel; when either is absent the call falls
  // through to NewGame.
  if (save && save->HasProgression()) {
    if (tw::UIElement* approve = MenuUI(m_ApproveNewGameMenu)) {
      approve->SetActive(true);
      return;
    }
  }
  NewGame();
}

void MainMenuManager::NewGame() {
  if (m_Leaving) return;
  m_Leaving = true;
  if (tw::UIElement* approve = MenuUI(m_ApproveNewGameMenu)) approve->SetActive(false);
  if (SaveManager* save = SaveManager::Instance()) {
    // Cleared and saved before the load is requested, so the game scene does not start from the
    // old store.
    save->Clear();  // keeps the settings
    save->Save();
  }
  LoadGame();
}

void MainMenuManager::DisapproveNewGame() {
  if (tw::UIElement* approve = MenuUI(m_ApproveNewGameMenu)) approve->SetActive(false);
}

bool MainMenuManager::AskingNewGame() const {
  tw::UIElement* approve = MenuUI(m_ApproveNewGameMenu);
  return approve && approve->ActiveSelf();
}

void MainMenuManager::Settings() {
  if (m_SettingsMenu) m_SettingsMenu->SetEnable(true);
}

void MainMenuManager::RateUs() { AppServices::Current().ShowRatingPrompt(); }
void MainMenuManager::MoreGames() { AppServices::Current().OpenOtherAppsPage(m_MoreGamesAddress); }
void MainMenuManager::PrivacyPolicy() { AppServices::Current().OpenPrivacyPage(m_PrivacyPolicyAddress); }

void MainMenuManager::Quit() {
  if (tw::Engine* engine = tw::Engine::Current()) engine->RequestQuit();
}

}  // namespace tillwick
