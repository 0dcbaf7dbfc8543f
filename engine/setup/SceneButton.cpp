/*
 * Looks up the configured button on the current canvas once, at start, and subscribes a scene load
 * to its click.
 */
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
  // The handler captures a copy, not the component's own field.
  std::string scene = Scene;
  // The subscription ends with this component.
  button->onClick.Add(this, [scene] {
    if (Engine* e = Engine::Current()) e->LoadScene(scene);
  });
}

}  // namespace tw
