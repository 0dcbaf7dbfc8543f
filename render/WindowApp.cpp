#include "render/WindowApp.h"

#include <SDL.h>
#include <imgui.h>
#include <cstdlib>

#include "engine/runtime/Log.h"

namespace tw::render {

bool ParseAppOptions(int argc, const char* const* argv, AppOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--scene") {
      if (!value(out.Scene)) return false;
    } else if (a == "--screenshot") {
      if (!value(out.Screenshot)) return false;
    } else if (a == "--seconds" || a == "--fps") {
      if (!value(v)) return false;
      char* end = nullptr;
      double d = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end || d < 0) {
        error = a + " needs a number not below 0, not \"" + v + "\"";
        return false;
      }
      if (a == "--seconds")
        out.Seconds = float(d);
      else
        out.FrameRateLimit = int(d);
    } else if (a == "--size") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64) {
        error = "--size needs WIDTHxHEIGHT, not \"" + v + "\"";
        return false;
      }
      out.Window.Width = w;
      out.Window.Height = h;
    } else if (a == "--fullscreen") {
      out.Window.Fullscreen = true;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

WindowApp::WindowApp(Engine& engine) : m_Engine(engine) {}
WindowApp::~WindowApp() {
  if (m_Audio.IsOpen()) Audio::SetBackend(nullptr);
  m_Audio.Close();
  m_Window.Close();
}

bool WindowApp::Start(const AppOptions& options) {
  m_Options = options;
  if (!m_Window.Open(options.Window)) return false;
  // A game without sound still plays: the engine's silent audio stays in place then.
  if (m_Audio.Open()) Audio::SetBackend(std::make_unique<MixerAudioBackend>(m_Audio, options.MusicFolder));
  m_Window.OnEvent = [this](const SDL_Event& e) { m_Input.Handle(e); };
  m_Window.OnEventsTaken = [this] { m_Input.BeginFrame(); };
  auto render = std::make_unique<RenderSystem>(m_Engine, m_Window);
  m_Render = render.get();
  // Drawing comes after every other system of the phase.
  m_Engine.AddSystem(std::move(render), 1000);
  if (!options.Scene.empty() && !m_Engine.LoadScene(options.Scene)) {
    Log::Error("WindowApp: cannot load scene \"" + options.Scene + "\"");
    return false;
  }
  return true;
}

bool WindowApp::PumpEvents() { return m_Window.PollEvents(); }

bool WindowApp::Finish() {
  if (m_Options.Screenshot.empty()) return true;
  if (!m_Window.SaveScreenshot(m_Options.Screenshot)) return false;
  Log::Info("WindowApp: screenshot " + m_Options.Screenshot);
  return true;
}

int WindowApp::Run() {
  const double frequency = double(SDL_GetPerformanceFrequency());
  Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  double stepped = 0;
  bool running = true;
  while (running) {
    running = PumpEvents();
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = m_Options.FixedDelta > 0 ? m_Options.FixedDelta : float(double(now - last) / frequency);
    last = now;
    m_Engine.Step(dt);
    stepped += dt;
    if (m_Options.Seconds > 0 && stepped >= m_Options.Seconds - 1e-6) running = false;
    if (m_Options.FrameRateLimit > 0) {
      double frame = 1.0 / m_Options.FrameRateLimit;
      double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < frame) SDL_Delay(Uint32((frame - spent) * 1000.0));
    }
  }
  return Finish() ? 0 : 1;
}

}  // namespace tw::render
