#include "render/WindowApp.h"

#include <SDL.h>
#include <imgui.h>

#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "render/WindowScreen.h"

namespace tw::render {

WindowApp::WindowApp(Engine& engine) : m_Engine(engine) {}
WindowApp::~WindowApp() {
  if (m_Render) Screen::SetBackend(nullptr);
  if (m_Audio.IsOpen()) Audio::SetBackend(nullptr);
  m_Audio.Close();
  m_Window.Close();
}

bool WindowApp::Start(const AppOptions& options) {
  if (!m_Window.Open(options.Window)) return false;
  // A game without sound still plays: the engine's silent audio stays in place then.
  if (m_Audio.Open()) Audio::SetBackend(std::make_unique<MixerAudioBackend>(m_Audio, options.MusicFolder));
  m_Window.OnEvent = [this](const SDL_Event& e) { m_Input.Handle(e); };
  m_Window.OnEventsTaken = [this] { m_Input.BeginFrame(); };
  auto render = std::make_unique<RenderSystem>(m_Engine, m_Window);
  m_Render = render.get();
  // Drawing comes after every other system of the phase.
  m_Engine.AddSystem(std::move(render), 1000);
  Screen::SetBackend(std::make_unique<WindowScreen>(m_Window));
  return true;
}

bool WindowApp::PumpEvents() { return m_Window.PollEvents(); }

bool WindowApp::SaveScreenshot(const std::string& path) {
  if (!m_Window.SaveScreenshot(path)) return false;
  Log::Info("Screenshot " + path);
  return true;
}

}  // namespace tw::render
