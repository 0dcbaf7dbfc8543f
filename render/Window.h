#pragma once
// The game's window: an SDL2 window with an OpenGL compatibility context, the OSG viewer embedded
// in it and Dear ImGui on top for the UI. One per process.
#include <osg/ref_ptr>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"

struct SDL_Window;
union SDL_Event;
struct ImFont;
namespace osg { class Group; class Camera; }
namespace osgViewer { class Viewer; class GraphicsWindowEmbedded; }

namespace tw::render {

struct WindowOptions {
  std::string Title = "Tillwick";
  int Width = 1280;
  int Height = 720;
  bool Fullscreen = false;
  bool VSync = true;
  bool Resizable = true;
  int Multisampling = 0;  // samples per pixel (the quality level's); none when the GL has none
};

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False (and logged) when no window or GL context can be had, e.g. without a display.
  bool Open(const WindowOptions& options);
  void Close();
  bool IsOpen() const { return m_Window != nullptr; }

  // Takes the pending SDL events: window ones are handled here (resize, F11 full screen, F3 frame
  // times, quit), every event is also handed to the listener. False once quitting was asked.
  bool PollEvents();
  std::function<void(const SDL_Event&)> OnEvent;
  // After the events of a PollEvents call (the controls hand the window size on here).
  std::function<void()> OnEventsTaken;

  // The scene drawn by the 3D pass; the camera is set up by the caller before Render.
  void SetScene(osg::Group* root);
  osg::Camera* SceneCamera();
  osgViewer::Viewer* Viewer() { return m_Viewer.get(); }

  // Starts the UI frame: after it, ImGui draw lists may be filled.
  void BeginFrame();
  // Draws the 3D scene, then the UI, and presents.
  void EndFrame();

  // Reads the last frame (3D and UI) back into a PNG file. False when writing fails.
  bool SaveScreenshot(const std::string& path);
  // The last frame's pixels, RGBA rows from the bottom up.
  bool ReadPixels(std::vector<unsigned char>& pixels);

  // Relative mouse mode for looking around; off for screens that need the cursor.
  void SetCursorCaptured(bool captured);
  bool CursorCaptured() const { return m_CursorCaptured; }

  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const { return m_Fullscreen; }
  // The windowed size (the drawable follows with the resize event).
  void SetSize(int width, int height);
  void SetFrameTimeOverlay(bool shown) { m_ShowFrameTimes = shown; }
  bool FrameTimeOverlay() const { return m_ShowFrameTimes; }
  // A line the overlay shows below the frame times (the renderer's counts).
  std::string OverlayDetail;

  Vec2i Size() const { return {m_Width, m_Height}; }
  // The UI's scale for this window size: 1 at 720 pixels high.
  float UiScale() const { return float(m_Height) / 720.0f; }

  // The font nearest the wanted pixel size (the atlas holds a few sizes; ImGui scales between).
  ImFont* Font(float pixelSize, bool bold = false) const;

  SDL_Window* SdlWindow() const { return m_Window; }
  // OSG's id of the GL context (for GL names of OSG objects).
  unsigned ContextId() const;

 private:
  void DrawOverlay();
  void RenderFrame();
  void Resized(int w, int h);

  SDL_Window* m_Window = nullptr;
  void* m_Context = nullptr;
  osg::ref_ptr<osgViewer::Viewer> m_Viewer;
  osg::ref_ptr<osgViewer::GraphicsWindowEmbedded> m_Embedded;
  int m_Width = 0, m_Height = 0;
  bool m_CursorCaptured = false;
  bool m_Fullscreen = false;
  bool m_ShowFrameTimes = false;
  bool m_ImGuiReady = false;
  bool m_FrameBegun = false;
  struct FontEntry {
    float Size;
    bool Bold;
    ImFont* Font;
  };
  std::vector<FontEntry> m_Fonts;
  std::vector<float> m_FrameTimes;
  unsigned long long m_LastCounter = 0;
};

}  // namespace tw::render
