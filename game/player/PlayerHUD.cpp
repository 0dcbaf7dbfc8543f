#include "game/player/PlayerHUD.h"

#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "game/days/DayCycleManager.h"
#include "game/player/KeyBindings.h"
#include "engine/ui/UIButton.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UILayoutLoader.h"

namespace tillwick {

void PlayerHUD::Awake() {
  tw::UICanvas* canvas = tw::UICanvas::Current();
  if (!canvas) return;  // headless tools without a UI
  tw::UILayoutResult r = tw::UILayoutLoader::LoadFile(tw::ContentLibrary::Get().Root() + "/" + m_Layout);
  if (!r.Ok()) {
    tw::Log::Error(r.Error);
    return;
  }
  m_Root = tw::UIElement::Ref(canvas->AddRoot(std::move(r.Root), m_SortOrder));
  // The touch layout's buttons press the keys a keyboard would (the key of the moment: the
  // player may have moved it).
  auto bindKey = [this](const char* path, PlayerControl control) {
    if (auto* button = dynamic_cast<tw::UIButton*>(Find(path)))
      button->onClick.Add(this, [control] {
        if (tw::Input* input = tw::Input::Current()) {
          input->QueueKey(KeyFor(control), true);
          input->QueueKey(KeyFor(control), false);
        }
      }, int(control));
  };
  bindKey("TouchControls/Jump", PlayerControl::JUMP);
  bindKey("TouchControls/FinishDay", PlayerControl::FINISH_DAY);
  if (auto* sprint = dynamic_cast<tw::UIButton*>(Find("TouchControls/Sprint")))
    sprint->onClick.Add(this, [this] { SetSprint(!m_Sprinting); });
  m_FinishDay = tw::UIElement::Ref(Find("TouchControls/FinishDay"));
  SetTouchControls(m_TouchControls);
  // A prefab that asks for the touch layout turns the input model's touch mode on too.
  if (tw::Input* in = tw::Input::Current(); in && m_TouchControls) in->SetTouchMode(true);
}

void PlayerHUD::OnDestroy() {
  tw::UICanvas* canvas = tw::UICanvas::Current();
  if (canvas && m_Root.Get()) canvas->DestroyRoot(m_Root.Get());
  m_Root.Reset();
}

tw::UIElement* PlayerHUD::Find(const std::string& path) const {
  tw::UIElement* root = m_Root.Get();
  return root ? root->Find(path) : nullptr;
}

void PlayerHUD::Update() {
  tw::Input* in = tw::Input::Current();
  if (in && in->TouchMode() != m_TouchControls) SetTouchControls(in->TouchMode());
  // The touch layout's finish-the-day button is there only while the day may be finished.
  if (m_TouchControls)
    if (tw::UIElement* finish = m_FinishDay.Get()) {
      // Without a day clock (a test level) there is nothing to ask, so it stays.
      if (DayCycleManager* day = DayCycleManager::Instance()) finish->SetActive(day->FinishingDayOffered());
    }
}

void PlayerHUD::SetSprint(bool on) {
  if (on == m_Sprinting) return;
  m_Sprinting = on;
  if (tw::Input* input = tw::Input::Current()) input->QueueKey(KeyFor(PlayerControl::SPRINT), on);
  // Lit in the signage teal while it holds.
  if (auto* sprint = dynamic_cast<tw::UIButton*>(Find("TouchControls/Sprint")))
    sprint->NormalColor = on ? tw::Color{0.18f, 0.44f, 0.45f, 0.9f} : tw::Color{0.17f, 0.2f, 0.25f, 0.69f};
}

void PlayerHUD::SetTouchControls(bool on) {
  if (!on) SetSprint(false);
  m_TouchControls = on;
  if (tw::UIElement* panel = Find("TouchControls")) panel->SetActive(on);
}

}  // namespace tillwick
