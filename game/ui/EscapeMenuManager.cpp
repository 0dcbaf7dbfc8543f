/*
 * Opens and closes the pause menu and carries out its buttons. Presses arrive through the
 * interaction's onCancel event, which leads to Pause and from there to OpenEscapeMenu; that method
 * alone changes m_Paused and the pause hold, and it records and gives back the player's state.
 * MainMenu goes its own way: it sets m_Leaving, saves if saving is not blocked, blocks input and
 * lets a routine close the menu and load the scene after a delay. Interaction, controller, engine
 * and UI lookups are tested for null before use.
 */
#include "game/ui/EscapeMenuManager.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pause.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/AppServices.h"
#include "game/core/SaveManager.h"
#include "game/core/SavingCanvas.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInteraction.h"
#include "game/ui/MenuSupport.h"
#include "game/ui/SettingsMenuManager.h"

namespace tillwick {

namespace {
void AskForInterstitial() {
  // The advertising layer may fail in any way; the game goes on regardless.
  try {
    AppServices::Current().ShowInterstitial();
  } catch (const std::exception& e) {
    tw::Log::Info(std::string("Services: interstitial failed: ") + e.what());
  }
}
}  // namespace

void EscapeMenuManager::Awake() {
  if (tw::UIElement* menu = MenuUI(m_Menu)) menu->SetActive(false);
  auto bind = [this](const std::string& path, void (EscapeMenuManager::*op)()) {
    if (auto* b = MenuUI<tw::UIButton>(path)) b->onClick.Add(this, [this, op] { (this->*op)(); });
  };
  bind(m_ContinueButton, &EscapeMenuManager::Continue);
  bind(m_SettingsButton, &EscapeMenuManager::Settings);
  bind(m_SaveButton, &EscapeMenuManager::Save);
  bind(m_MainMenuButton, &EscapeMenuManager::MainMenu);
  bind(m_QuitButton, &EscapeMenuManager::Quit);
  bind(m_RateUsButton, &EscapeMenuManager::RateUs);
  // The touch layout's pause button is Escape: a mode on screen takes it as its cancel.
  if (auto* b = MenuUI<tw::UIButton>(m_PauseButton))
    b->onClick.Add(this, [this] {
      // Pause is subscribed to onCancel too, so invoking the event covers the menu as well as
      // modes; the direct call serves a scene without a PlayerInteraction.
      if (PlayerInteraction* interaction = PlayerInteraction::Instance())
        interaction->onCancel.Invoke();
      else
        Pause();
    });
}

void EscapeMenuManager::Start() {
  if (!m_SettingsMenu) m_SettingsMenu = SettingsMenuManager::Instance();
  Subscribe();
}

void EscapeMenuManager::Subscribe() {
  PlayerInteraction* interaction = PlayerInteraction::Instance();
  // A second subscription would run Pause twice per press, opening the menu and shutting it again.
  if (!interaction || m_SubscribedOnCancel) return;
  // Subscribed at start-up, before any mode comes on: a mode's cancel runs after this one, so one
  // Escape that leaves a mode does not also open the menu.
  interaction->onCancel.Add(this, &EscapeMenuManager::Pause);
  interaction->onDisable.Add(this, &EscapeMenuManager::Unsubscribe);
  m_SubscribedOnCancel = true;
}

void EscapeMenuManager::Unsubscribe() {
  // Both this component's OnDisable and the interaction's onDisable lead here; whichever comes
  // second finds the flag cleared.
  if (!m_SubscribedOnCancel) return;
  if (PlayerInteraction* interaction = PlayerInteraction::Instance()) {
    interaction->onCancel.Remove(this, &EscapeMenuManager::Pause);
    interaction->onDisable.Remove(this, &EscapeMenuManager::Unsubscribe);
  }
  m_SubscribedOnCancel = false;
}

void EscapeMenuManager::OnDisable() { Unsubscribe(); }

void EscapeMenuManager::Update() {
  // The pause button shows with the touch layout, while the menu is shut.
  if (tw::UIElement* button = MenuUI(m_PauseButton)) {
    tw::Input* input = tw::Input::Current();
    button->SetActive(input && input->TouchMode() && !m_Paused && !m_Leaving);
  }
  // The reason is asked for again each frame, so the button follows any change while the menu is
  // up.
  if (m_Paused) RefreshSaveButton();
}

void EscapeMenuManager::Pause() {
  PlayerInteraction* interaction = PlayerInteraction::Instance();
  if (!m_Leaving && !(interaction && interaction->InInteraction())) {
    // Closes one layer per press: open settings go first and the menu stays, then the next press
    // toggles the menu.
    if (m_SettingsMenu && m_SettingsMenu->Enable())
      m_SettingsMenu->SetEnable(false);
    else
      OpenEscapeMenu(!m_Paused);
  }
  AskForInterstitial();
}

void EscapeMenuManager::OpenEscapeMenu(bool open) {
  // Opening twice would record the menu's own pause as the state found, and closing would then
  // leave the interaction paused and the player disabled.
  if (open == m_Paused) return;
  PlayerInteraction* interaction = PlayerInteraction::Instance();
  PlayerController* controller = PlayerController::Instance();
  if (open) {
    // Read before SetPause below overwrites it: a flag already true on opening is set to true
    // again on closing.
    m_FoundInteractionPaused = interaction && interaction->PauseFlag();
    m_FoundControllerEnabled = !controller || controller->Enabled;
    if (interaction) interaction->SetPause(true);
    if (controller) controller->EnableController(false, true);
    tw::Pause::Hold(*this, kPauseReason);
    RefreshSaveButton();
  } else {
    if (interaction) interaction->SetPause(m_FoundInteractionPaused);
    if (controller) controller->EnableController(m_FoundControllerEnabled, true);
    tw::Pause::Release(*this, kPauseReason);
  }
  m_Paused = open;
  if (tw::UIElement* menu = MenuUI(m_Menu)) menu->SetActive(open);
}

void EscapeMenuManager::Continue() { OpenEscapeMenu(false); }

void EscapeMenuManager::Settings() {
  if (m_SettingsMenu) m_SettingsMenu->SetEnable(true);
}

void EscapeMenuManager::RefreshSaveButton() {
  bool blocked = !SaveBlockedReason().empty();
  if (auto* b = MenuUI<tw::UIButton>(m_SaveButton)) b->Interactable = !blocked;
  if (auto* t = MenuUI<tw::UIText>(m_SaveNotice)) {
    t->SetText(kSavesWaitLine);
    t->SetActive(blocked);
  }
}

void EscapeMenuManager::Save() {
  SaveManager* save = SaveManager::Instance();
  if (!save || !SaveBlockedReason().empty()) return;
  save->Save();
  if (SavingCanvas* saving = SavingCanvas::Instance()) saving->PlaySavingIndicator();
}

void EscapeMenuManager::MainMenu() {
  if (m_Leaving) return;  // one press
  // Nothing here clears this again, so from now on Pause leaves the menu as it is and the routine
  // closes it.
  m_Leaving = true;
  // On the finished day the statement's save stands: leaving writes nothing.
  if (SaveBlockedReason().empty()) Save();
  if (tw::Input* input = tw::Input::Current()) input->Block();
  StartRoutine(LeaveForMainMenu());
}

tw::Routine EscapeMenuManager::LeaveForMainMenu() {
  // Real time, because the open menu holds the game paused.
  co_await tw::WaitForSecondsRealtime(m_MainMenuDelay);
  // Closing first releases the pause hold and restores the player's state before the next scene
  // loads.
  OpenEscapeMenu(false);
  if (tw::Engine* engine = tw::Engine::Current()) engine->LoadScene("Main Menu");
}

void EscapeMenuManager::Quit() {
  if (tw::Engine* engine = tw::Engine::Current()) engine->RequestQuit();
}

void EscapeMenuManager::RateUs() { AppServices::Current().ShowRatingPrompt(); }

}  // namespace tillwick
