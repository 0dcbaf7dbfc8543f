/*
 * Ties the scene graph, camera, lens flare, UI and window into one frame. The constructor joins
 * the icon and scene branches under one root and routes the UI's sprite lookups to the icon
 * renderer; OnDraw then syncs the graph, sets the camera, and draws flare, UI and overlays between
 * BeginFrame and EndFrame.
 */
#include "render/RenderSystem.h"

#include <SDL.h>
#include <imgui.h>
#include <cstdio>

#include "engine/runtime/Time.h"
#include "engine/ui/UICanvas.h"

namespace tw::render {

RenderSystem::RenderSystem(Engine& engine, Window& window) : m_Engine(engine), m_Window(window), m_Ui(window) {
  m_Icons.SetKit(&m_Renderer.Kit());
  m_Top = new osg::Group;
  m_Top->addChild(m_Icons.Root());
  m_Top->addChild(m_Renderer.Root());
  m_Window.SetScene(m_Top.get());
  // The lambda holds this, so the object must stay where it was built.
  m_Ui.Sprites = [this](const std::string& sprite, SpriteImage& out) { return m_Icons.Lookup(sprite, out); };
}

void RenderSystem::OnDraw() {
  if (!m_Window.IsOpen()) return;
  m_Window.BeginFrame();
  m_Renderer.Sync(m_Engine.GetScene());
  Vec2i size = m_Window.Size();
  m_Renderer.ApplyCamera(*m_Window.SceneCamera(), size.x, size.y);
  // The flare belongs to the picture, so it goes under the UI.
  m_Flare.Draw(m_Engine.GetScene(), ImGui::GetBackgroundDrawList(), {float(size.x), float(size.y)},
               Time::UnscaledDeltaTime());
  // Without a current canvas the frame still goes out, just without the UI model.
  if (UICanvas* canvas = UICanvas::Current())
    m_Ui.Draw(*canvas, ImGui::GetBackgroundDrawList(), double(SDL_GetTicks64()) / 1000.0);
  if (OnDrawUi) OnDrawUi();
  if (m_Window.FrameTimeOverlay()) {
    const RenderStats& s = m_Renderer.Stats();
    char line[160];
    std::snprintf(line, sizeof line, "%zu shapes in %zu batches, %zu draw calls, %zu texts, %zu lights", s.Shapes,
                  s.Batches, s.DrawCalls, s.Texts, s.Lights);
    m_Window.OverlayDetail = line;
  }
  m_Window.EndFrame();
  m_Icons.AfterFrame(m_Window.ContextId());
}

void RenderSystem::OnSceneUnloading(Scene& /*scene*/) { m_Renderer.Clear(); }

}  // namespace tw::render
