#pragma once
// The screen the game is shown on: its resolutions and full-screen mode (the quality level is the
// renderer's table, engine/graphics RenderQuality). The settings menu asks Screen::Get(); the
// window installs the real one, and until then (headless runs, tests) a stand-in has no
// resolutions and only keeps what it was told.
#include <memory>
#include <vector>

namespace tw {

struct ScreenResolution {
  int Width = 0;
  int Height = 0;
  bool operator==(const ScreenResolution&) const = default;
};

class ScreenSystem {
 public:
  virtual ~ScreenSystem() = default;

  // The display's modes, smallest first, without duplicates. Empty without a display.
  virtual std::vector<ScreenResolution> Resolutions() const = 0;
  virtual void SetResolution(ScreenResolution size, bool fullscreen) = 0;
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual bool Fullscreen() const = 0;
  // The size the game is shown at now (0 x 0 without a display).
  virtual ScreenResolution Size() const = 0;
};

// No display: resolutions only when a test gives some; values are stored and nothing else.
class HeadlessScreen : public ScreenSystem {
 public:
  std::vector<ScreenResolution> Resolutions() const override { return m_Resolutions; }
  void SetResolution(ScreenResolution size, bool fullscreen) override {
    m_Size = size;
    m_Fullscreen = fullscreen;
  }
  void SetFullscreen(bool fullscreen) override { m_Fullscreen = fullscreen; }
  bool Fullscreen() const override { return m_Fullscreen; }

  ScreenResolution Size() const override { return m_Size; }

  void SetResolutions(std::vector<ScreenResolution> list) { m_Resolutions = std::move(list); }

 private:
  std::vector<ScreenResolution> m_Resolutions;
  ScreenResolution m_Size;
  bool m_Fullscreen = false;
};

class Screen {
 public:
  static ScreenSystem& Get();
  // Installs a screen (null goes back to the headless one).
  static void SetBackend(std::unique_ptr<ScreenSystem> screen);
  // The headless screen when it is the one in use, else null.
  static HeadlessScreen* Headless();
  // A fresh headless screen (tests).
  static void Reset();
};

}  // namespace tw
