#include "render/RenderSystem.h"

#include <cstdio>

namespace tw::render {

RenderSystem::RenderSystem(Engine& engine, Window& window) : m_Engine(engine), m_Window(window) {
  m_Window.SetScene(m_Renderer.Root());
}

void RenderSystem::OnDraw() {
  if (!m_Window.IsOpen()) return;
  m_Window.BeginFrame();
  m_Renderer.Sync(m_Engine.GetScene());
  Vec2i size = m_Window.Size();
  m_Renderer.ApplyCamera(*m_Window.SceneCamera(), size.x, size.y);
  if (OnDrawUi) OnDrawUi();
  if (m_Window.FrameTimeOverlay()) {
    const RenderStats& s = m_Renderer.Stats();
    char line[160];
    std::snprintf(line, sizeof line, "%zu shapes in %zu batches, %zu draw calls, %zu texts, %zu lights", s.Shapes,
                  s.Batches, s.DrawCalls, s.Texts, s.Lights);
    m_Window.OverlayDetail = line;
  }
  m_Window.EndFrame();
}

void RenderSystem::OnSceneUnloading(Scene& /*scene*/) { m_Renderer.Clear(); }

}  // namespace tw::render
