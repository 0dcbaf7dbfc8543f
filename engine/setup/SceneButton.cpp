#include "engine/setup/SceneButton.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"

namespace tw {

void SceneButton::Start() {
  UICanvas* canvas = UICanvas::Current();
  UIButton* button = canvas ? canvas->Find<UIButton>(Button) : nullptr;
  if (!button) {
    Log::Error("SceneButton: no button at " + Button);
    return;
  }
  m_Button = UIElement::Ref(button);
  std::string scene = Scene;
  button->onClick.Add(this, [scene] {
    if (Engine* e = Engine::Current()) e->LoadScene(scene);
  });
}

void SceneButton::OnDestroy() {
  if (auto* button = static_cast<UIButton*>(m_Button.Get())) button->onClick.RemoveAll(this);
  m_Button.Reset();
}

}  // namespace tw
