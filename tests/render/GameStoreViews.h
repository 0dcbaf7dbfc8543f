#pragma once
// The game's own store ("Main Scene" from content/) drawn in a window at a chosen hour, with the
// ceiling lights on or off, seen from a chosen spot: the pictures compared before and after
// renderer changes, and the scene of the lighting benchmark.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "render/RenderSystem.h"
#include "render/Window.h"

namespace tw::render::views {

class GameStore {
 public:
  // Loads the content (once per process) and builds the store; Error() says why when it could not.
  explicit GameStore(Window& window);
  ~GameStore();
  bool Ok() const { return m_Error.empty(); }
  const std::string& Error() const { return m_Error; }

  // Opens the store and sets the day's clock to `hour` (8 = opening, 20 = closing).
  void SetHour(float hour);
  void SetCeilingLights(bool on);
  // Puts the player's feet at `feet`, facing `yaw` degrees about up (0 looks along +z).
  void SetView(Vec3 feet, float yaw);
  // Steps and draws n frames of 1/60 s.
  void Frames(int n);

  Engine& GetEngine() { return m_Engine; }
  RenderSystem& Render() { return *m_Render; }

 private:
  Engine m_Engine;
  Window& m_Window;
  RenderSystem* m_Render = nullptr;
  std::filesystem::path m_Saves;
  std::string m_Error;
};

}  // namespace tw::render::views
