#pragma once
// The engine's draw phase: each frame it brings the scene graph in step with the scene, sets the
// camera, lets the UI fill its draw lists and presents the window.
#include <functional>

#include "engine/runtime/Engine.h"
#include "render/SceneRenderer.h"
#include "render/Window.h"

namespace tw::render {

class RenderSystem : public EngineSystem {
 public:
  RenderSystem(Engine& engine, Window& window);

  void OnDraw() override;
  void OnSceneUnloading(Scene& scene) override;

  SceneRenderer& Renderer() { return m_Renderer; }
  // Called between the start of the UI frame and presenting: draw the UI model here.
  std::function<void()> OnDrawUi;

 private:
  Engine& m_Engine;
  Window& m_Window;
  SceneRenderer m_Renderer;
};

}  // namespace tw::render
