/*
 * Runs one staged scene load from request to finish. LoadingScreen starts it and keeps its
 * progress object, Update polls that object, and Show writes the bar and the percentage. The held
 * pointer doubles as the busy flag, so a second request is ignored until Update resets it.
 */
#include "game/ui/Loading.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/MenuSupport.h"

namespace tillwick {

// A later copy is marked here and destroyed in Awake, which comes after.
void Loading::InternalAwake() {
  if (Instance() && Instance() != this) {
    m_Duplicate = true;
    return;
  }
  Singleton::InternalAwake();
}

void Loading::Awake() {
  if (m_Duplicate) {
    GetScene()->Destroy(GetGameObject());
    return;
  }
  tw::Transform* root = &GetTransform();
  while (root->Parent()) root = root->Parent();
  root->GetGameObject()->DontDestroyOnLoad = true;
  if (tw::UIElement* panel = Panel()) panel->SetActive(false);
}

tw::UIElement* Loading::Panel() const { return MenuUI(m_LoadingPath); }

void Loading::LoadingScreen(const std::string& scene) {
  tw::Engine* engine = tw::Engine::Current();
  if (!engine || m_Load) return;
  tw::Time::SetTimeScale(1);
  if (tw::UIElement* panel = Panel()) panel->SetActive(true);
  // Reset before Show, which takes the maximum with the old value: a bar left at 1 would stay
  // full.
  m_Shown = 0;
  Show(0);
  if (tw::Input* input = tw::Input::Current()) input->Block();
  m_Load = engine->LoadSceneInStages(scene);
  // A load that is already done is finished here, without waiting for the next frame.
  if (m_Load->Done) Update();
}

void Loading::Update() {
  if (!m_Load) return;
  Show(m_Load->Progress);
  if (!m_Load->Done) return;
  bool failed = m_Load->Failed;
  // The result is copied first, because the reset gives up the progress object.
  m_Load.reset();
  if (failed) {
    if (tw::Input* input = tw::Input::Current()) input->Unblock();
  }
  if (failed) tw::Log::Error("Loading: the scene could not be loaded");
  if (tw::UIElement* panel = Panel()) panel->SetActive(false);
}

void Loading::Show(float progress) {
  // The bar never goes back, whatever the load reports.
  m_Shown = std::max(m_Shown, std::clamp(progress, 0.0f, 1.0f));
  if (auto* bar = MenuUI<tw::UIImage>(m_BarPath)) bar->FillAmount = m_Shown;
  if (auto* text = MenuUI<tw::UIText>(m_PercentPath))
    text->SetText(std::to_string(int(std::lround(m_Shown * 100))) + "%");
}

}  // namespace tillwick
