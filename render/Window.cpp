/*
 * Owns the SDL window, its OpenGL context, an OSG viewer embedded in that context and ImGui on top
 * of both. Open builds them in that order and Close takes them down while the context still
 * exists. A frame runs from PollEvents through BeginFrame, after which UI code may add ImGui
 * drawing, to EndFrame, which adds the frame-time overlay, draws the scene and then the UI, and
 * swaps. Sizes are kept in drawable pixels, which can differ from window units on high-density
 * screens.
 */
#include "render/Window.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <osg/GL>
#include <osgViewer/Viewer>
#include <stb_image_write.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/runtime/Log.h"
#include "render/Fonts.h"
#include "render/Shaders.h"

namespace tw::render {
namespace {

// Latin-1 and the currency signs (€ ₺ ... live at U+20A0..U+20CF; £ ¥ are Latin-1), plus the
// dashes, quotes, bullet and ellipsis of general punctuation, the arrows, and the keypad's and
// windows' signs (shift, erase to the left, the close cross).
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x20A0, 0x20CF, 0x2190, 0x2193,
                                0x21E7, 0x21E7, 0x232B, 0x232B, 0x2715, 0x2715, 0};
// The sizes baked into the font atlas, for each weight. Font() picks one of these and ImGui scales
// it to the size drawn.
constexpr float kFontSizes[] = {18.0f, 32.0f, 64.0f};

}  // namespace

Window::Window() = default;
Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options) {
  // Opening an open window succeeds and ignores the new options.
  if (m_Window) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Window: no video: ") + SDL_GetError());
    return false;
  }
  // OSG on this platform is built for the compatibility profile.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  // SDL reads these attributes when it creates the window and the context, so they all have to be
  // set before either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.Multisampling > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.Multisampling > 1 ? options.Multisampling : 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  m_Window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.Width, options.Height, flags);
  if (!m_Window) {
    Log::Error(std::string("Window: cannot create the window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  m_Context = SDL_GL_CreateContext(m_Window);
  if (!m_Context && options.Multisampling > 1) {
    // No multisampled context to be had: draw without rather than not at all.
    Log::Warning("Window: no " + std::to_string(options.Multisampling) + "x multisampling; drawing without");
    // The window is made anew as well, because its pixel format, samples included, is settled when
    // it is created.
    SDL_DestroyWindow(m_Window);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    m_Window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                                options.Height, flags);
    m_Context = m_Window ? SDL_GL_CreateContext(m_Window) : nullptr;
  }
  if (!m_Context) {
    Log::Error(std::string("Window: no OpenGL 3.3 compatibility context: ") + SDL_GetError());
    SDL_DestroyWindow(m_Window);
    m_Window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_GL_MakeCurrent(m_Window, m_Context);
  SDL_GL_SetSwapInterval(options.VSync ? 1 : 0);
  m_Fullscreen = options.Fullscreen;
  // With high DPI allowed, the drawable may have more pixels than the width and height asked for,
  // so the real size is read back.
  SDL_GL_GetDrawableSize(m_Window, &m_Width, &m_Height);

  m_Viewer = new osgViewer::Viewer;
  // The context is current on this thread, so culling and drawing have to stay on it too.
  m_Viewer->setThreadingModel(osgViewer::ViewerBase::SingleThreaded);
  // Embedded means OSG draws into the context that is already current and makes no window of its
  // own. Swapping stays with EndFrame.
  m_Embedded = m_Viewer->setUpViewerAsEmbeddedInWindow(0, 0, m_Width, m_Height);
  osg::State* state = m_Embedded->getState();
  // Has OSG supply the matrices and vertex attributes as its own osg_ uniforms and attributes, so
  // version 330 shaders can do without the fixed-function built-ins.
  state->setUseModelViewAndProjectionUniforms(true);
  state->setUseVertexAttributeAliasing(true);
  // Keeps OSG from replacing the near and far planes of the projection that was set on the camera.
  m_Viewer->getCamera()->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  // By default the Escape key ends an OSG viewer. With this and the next line, only PollEvents
  // reports that the program should stop.
  m_Viewer->setKeyEventSetsDone(0);
  m_Viewer->setQuitEventSetsDone(false);
  m_Viewer->realize();

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // our UI keeps no ImGui layout file
  io.Fonts->Clear();
  m_Fonts.clear();
  for (bool bold : {false, true}) {
    for (float size : kFontSizes) {
      ImFontConfig config;
      config.OversampleH = 2;
      ImFont* f = io.Fonts->AddFontFromFileTTF(bold ? kFontBoldPath : kFontRegularPath, size, &config, kGlyphRanges);
      if (f) m_Fonts.push_back({size, bold, f});
    }
  }
  if (m_Fonts.empty()) {
    Log::Warning("Window: DejaVu fonts not found, using ImGui's own font");
    // The single entry is marked as not bold, but Font() ignores the weight when there is only
    // one.
    m_Fonts.push_back({13.0f, false, io.Fonts->AddFontDefault()});
  }
  ImGui_ImplSDL2_InitForOpenGL(m_Window, m_Context);
  ImGui_ImplOpenGL3_Init("#version 330");
  m_ImGuiReady = true;
  // Starts the clock for the first frame, or DrawOverlay would measure from an unset value.
  m_LastCounter = SDL_GetPerformanceCounter();
  Log::Info("Window: " + std::to_string(m_Width) + "x" + std::to_string(m_Height) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", GL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

void Window::Close() {
  if (!m_Window) return;
  // The deletions below act on whichever context is current, so it has to be this one.
  SDL_GL_MakeCurrent(m_Window, m_Context);
  if (m_ImGuiReady) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    m_ImGuiReady = false;
  }
  if (m_Viewer) {
    m_Viewer->setSceneData(nullptr);
    ReleasePrograms(m_Embedded->getState());
    // Let OSG delete its GL objects while the context still exists.
    m_Viewer->getCamera()->getGraphicsContext()->close();
    // Cleared together with the viewer, as the other methods take a null here to mean that nothing
    // is open.
    m_Viewer = nullptr;
    m_Embedded = nullptr;
  }
  SDL_GL_DeleteContext(m_Context);
  m_Context = nullptr;
  SDL_DestroyWindow(m_Window);
  m_Window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Returns false once a quit event has been seen, but still drains the queue, so the events after
// it are delivered too. ImGui sees each event first, then the window's own handling, then OnEvent,
// which also gets the keys handled here.
bool Window::PollEvents() {
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (m_ImGuiReady) ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
      case SDL_QUIT:
        running = false;
        break;
      case SDL_WINDOWEVENT:
        // SDL sends this for a drag of the border and for a change made by the program, so
        // fullscreen switches arrive here as well.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          int w = 0, h = 0;
          SDL_GL_GetDrawableSize(m_Window, &w, &h);
          Resized(w, h);
        }
        break;
      case SDL_KEYDOWN:
        // Repeats are ignored, or holding the key would switch back and forth.
        if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) SetFullscreen(!m_Fullscreen);
        if (!e.key.repeat && e.key.keysym.sym == SDLK_F3) m_ShowFrameTimes = !m_ShowFrameTimes;
        break;
      default:
        break;
    }
    if (OnEvent) OnEvent(e);
  }
  // Called once per poll after the last event, even when there were none.
  if (OnEventsTaken) OnEventsTaken();
  return running;
}

void Window::Resized(int w, int h) {
  // An empty size, as a minimised window may report, is dropped and the last good one kept. This
  // keeps the viewport from becoming empty.
  if (w <= 0 || h <= 0) return;
  m_Width = w;
  m_Height = h;
  if (m_Embedded) m_Embedded->resized(0, 0, w, h);
  if (m_Viewer) m_Viewer->getCamera()->setViewport(0, 0, w, h);
}

void Window::SetScene(osg::Group* root) {
  if (m_Viewer) m_Viewer->setSceneData(root);
}

// Without a viewer this is 0, which OSG also gives out as a real context ID, so it can't tell
// whether the window is open.
unsigned Window::ContextId() const { return m_Embedded ? m_Embedded->getState()->getContextID() : 0; }

osg::Camera* Window::SceneCamera() { return m_Viewer ? m_Viewer->getCamera() : nullptr; }

void Window::SetCursorCaptured(bool captured) {
  m_CursorCaptured = captured;
  // Relative mode hides the cursor and reports motion only. Without a window just the flag
  // changes.
  if (m_Window) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void Window::SetFullscreen(bool fullscreen) {
  m_Fullscreen = fullscreen;
  if (m_Window) SDL_SetWindowFullscreen(m_Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetSize(int width, int height) {
  if (!m_Window || width <= 0 || height <= 0) return;
  SDL_SetWindowSize(m_Window, width, height);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(m_Window, &w, &h);
  // Applied at once instead of waiting for the size event, so the new size already holds for code
  // that runs before the next PollEvents.
  if (w > 0 && h > 0) Resized(w, h);
}

// With 18, 32 and 64 loaded, asking for 14 gives 18, 20 gives 32 and 100 gives 64. Shrinking a
// larger size looks better than stretching a small one. The result is null if nothing is loaded,
// or if several fonts are and none has the weight asked for.
ImFont* Window::Font(float pixelSize, bool bold) const {
  ImFont* best = nullptr;
  float bestSize = 0;
  for (const FontEntry& f : m_Fonts) {
    if (f.Bold != bold && m_Fonts.size() > 1) continue;
    // The smallest atlas size at least as big as asked, else the biggest there is.
    bool better = !best || (bestSize < pixelSize ? f.Size > bestSize : (f.Size >= pixelSize && f.Size < bestSize));
    if (better) {
      best = f.Font;
      bestSize = f.Size;
    }
  }
  return best;
}

void Window::BeginFrame() {
  // Only the first call of a frame counts, so callers needn't know whether another has begun it.
  if (!m_ImGuiReady || m_FrameBegun) return;
  // Both backends go before ImGui::NewFrame, which uses the display size and input they set.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  m_FrameBegun = true;
}

void Window::DrawOverlay() {
  unsigned long long now = SDL_GetPerformanceCounter();
  float ms = float(double(now - m_LastCounter) * 1000.0 / double(SDL_GetPerformanceFrequency()));
  m_LastCounter = now;
  m_FrameTimes.push_back(ms);
  // Keeps the last 120 frames, two seconds at 60 a second. Times are gathered while the overlay is
  // hidden too, so it has a history as soon as it is shown.
  if (m_FrameTimes.size() > 120) m_FrameTimes.erase(m_FrameTimes.begin());
  if (!m_ShowFrameTimes) return;
  float avg = std::accumulate(m_FrameTimes.begin(), m_FrameTimes.end(), 0.0f) / float(m_FrameTimes.size());
  float worst = *std::max_element(m_FrameTimes.begin(), m_FrameTimes.end());
  char line[128];
  // An average of 16.67 ms reads as 60 fps. The worst time is there because one slow frame hardly
  // moves the average.
  std::snprintf(line, sizeof line, "%.2f ms (%.0f fps), worst %.2f ms", avg, avg > 0 ? 1000.0f / avg : 0.0f, worst);
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  ImFont* font = Font(18);
  float size = 18 * std::max(0.75f, UiScale());
  std::string text = std::string(line) + (OverlayDetail.empty() ? "" : "\n" + OverlayDetail);
  ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text.c_str());
  // Top centre: clear of the clock and the balance in the corners and of the crosshair.
  ImVec2 at(std::floor((float(m_Width) - extent.x) * 0.5f), 8);
  dl->AddRectFilled(ImVec2(at.x - 6, at.y - 4), ImVec2(at.x + extent.x + 6, at.y + extent.y + 4), IM_COL32(0, 0, 0, 150), 4);
  dl->AddText(font, size, at, IM_COL32(255, 255, 255, 255), text.c_str());
}

void Window::RenderFrame() {
  // ImGui or other code may have left different state behind. Clearing obeys the write masks, so
  // with depth writes off the depth buffer would keep the last frame's values.
  glViewport(0, 0, m_Width, m_Height);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glStencilMask(~0u);
  m_Viewer->frame();
  // Drawn after the scene so the UI lies on top. It uses the data of the last ImGui::Render, so
  // the same UI can be drawn again.
  if (m_ImGuiReady) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Window::EndFrame() {
  if (!m_Window) return;
  // Does nothing if a frame is already open; otherwise it opens one, since ImGui::Render needs it
  // even when no UI was drawn.
  BeginFrame();
  DrawOverlay();
  ImGui::Render();
  m_FrameBegun = false;
  RenderFrame();
  SDL_GL_SwapWindow(m_Window);
}

bool Window::ReadPixels(std::vector<unsigned char>& pixels) {
  if (!m_Window || !m_Viewer) return false;
  // The back buffer is undefined after a swap: draw the last frame again, then read it.
  if (m_FrameBegun) {
    // NewFrame makes the earlier draw data invalid, so an open frame is finished before drawing.
    // Anything added to the UI after this needs a new BeginFrame.
    ImGui::Render();
    m_FrameBegun = false;
  }
  RenderFrame();
  glFinish();
  // Four bytes a pixel, so 1280 by 720 takes 3,686,400 bytes. Rows come from the bottom up, as
  // OpenGL stores them.
  pixels.assign(size_t(m_Width) * size_t(m_Height) * 4, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Blending leaves arbitrary alpha in the back buffer, which would make parts of a saved image
  // see-through.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return true;
}

bool Window::SaveScreenshot(const std::string& path) {
  std::vector<unsigned char> pixels;
  if (!ReadPixels(pixels)) return false;
  // PNG rows run from the top down, so the bottom-up pixels are flipped as they are written. The
  // setting is global to stb_image_write and stays on afterwards.
  stbi_flip_vertically_on_write(1);
  bool ok = stbi_write_png(path.c_str(), m_Width, m_Height, 4, pixels.data(), m_Width * 4) != 0;
  if (!ok) Log::Error("Window: cannot write screenshot " + path);
  return ok;
}

}  // namespace tw::render
