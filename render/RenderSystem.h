#pragma once
// The engine's draw phase: each frame it brings the scene graph in step with the scene, sets the
// camera, lets the UI fill its draw lists and presents the window.
#include <functional>

#include "engine/runtime/Engine.h"
#include "render/IconRenderer.h"
#include "render/LensFlare.h"
#include "render/SceneRenderer.h"
#include "render/UIDrawer.h"
#include "render/Window.h"

namespace tw::render {

class RenderSystem : public EngineSystem {
 public:
  RenderSystem(Engine& engine, Window& window);

  void OnDraw() override;
  void OnSceneUnloading(Scene& scene) override;

  SceneRenderer& Renderer() { return m_Renderer; }
  UIDrawer& Ui() { return m_Ui; }
  IconRenderer& Icons() { return m_Icons; }
  // Called after the UI model is drawn, before presenting: overlays of the window's own.
  std::function<void()> OnDrawUi;

 private:
  Engine& m_Engine;
  Window& m_Window;
  SceneRenderer m_Renderer;
  IconRenderer m_Icons;
  UIDrawer m_Ui;
  LensFlare m_Flare;
  osg::ref_ptr<osg::Group> m_Top;  // icons, then the scene
};

}  // namespace tw::render
