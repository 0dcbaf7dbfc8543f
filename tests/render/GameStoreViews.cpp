/*
 * Starts an engine with the game's content, a renderer and a save folder of its own, then lets a
 * caller pose the store and step frames. A failed start leaves its reason in m_Error. SetHour
 * draws a frame itself once it finds the day cycle; light and view changes wait for the next
 * Frames call.
 */
#include "tests/render/GameStoreViews.h"

#include <unistd.h>

#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameStart.h"
#include "game/core/SaveManager.h"
#include "game/days/DayCycleManager.h"
#include "game/days/StoreLightManager.h"
#include "game/days/StoreStatus.h"

#ifndef TW_CONTENT_DIR
#define TW_CONTENT_DIR "content"
#endif

namespace tw::render::views {
namespace {

// The game's own content start-up: components, prefabs, catalogue and the display templates
// built from it (the scene places them).
bool LoadContentOnce(std::string& error) { return tillwick::LoadGameContent(TW_CONTENT_DIR, error); }

}  // namespace

GameStore::GameStore(Window& window) : m_Window(window) {
  InstallSystems(m_Engine);
  Input::Current()->SetWindowSize({float(window.Size().x), float(window.Size().y)});
  // Leaves m_Render null, so check Ok() before calling Render().
  if (!LoadContentOnce(m_Error)) return;
  static int serial = 0;
  // Process id and counter keep stores apart, across processes and within one; remove_all clears
  // leftovers under a reused id.
  m_Saves = std::filesystem::temp_directory_path() /
            ("tw_views_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  std::filesystem::remove_all(m_Saves);
  std::filesystem::create_directories(m_Saves);
  tillwick::SaveManager::SetDataFolder(m_Saves.string());
  auto& content = ContentLibrary::Get();
  m_Engine.SetSceneBuilder([this, &content](Scene& s, const std::string& n) { return content.BuildScene(s, n, m_Error); });
  auto render = std::make_unique<RenderSystem>(m_Engine, window);
  // Kept before the move, since the engine then owns the system.
  m_Render = render.get();
  m_Engine.AddSystem(std::move(render), 1000);
  // The general message must not replace one the builder already wrote.
  if (!m_Engine.LoadScene("Main Scene") && m_Error.empty()) m_Error = "cannot build Main Scene";
  if (Ok()) Frames(2);
}

GameStore::~GameStore() {
  tillwick::SaveManager::SetDataFolder("");
  std::filesystem::remove_all(m_Saves);
}

void GameStore::SetHour(float hour) {
  if (auto* status = tillwick::StoreStatus::Instance()) status->SetIsOpen(true);
  auto* day = tillwick::DayCycleManager::Instance();
  if (!day) return;
  day->StartDayCycle();
  // Moved on as the clock runs, so the HUD's clock shows the hour too, not only the lighting.
  std::string refused;
  // Seconds since 8:00, so hour 20 gives 43200.
  float at = (hour - 8.0f) * 3600.0f;
  // If the clock refuses to advance, the time is set directly and the reason is dropped.
  if (!day->AdvanceClockTo(at, refused)) day->SetCurrentTime(at);
  Frames(1);
}

void GameStore::SetCeilingLights(bool on) {
  if (auto* lights = tillwick::StoreLightManager::Instance()) lights->SwitchLights(on);
}

void GameStore::SetView(Vec3 feet, float yaw) {
  if (GameObject* player = m_Engine.GetScene().Find("Player")) {
    player->GetTransform().SetPosition(feet);
    player->GetTransform().SetEulerAngles({0, yaw, 0});
  }
}

void GameStore::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    m_Window.PollEvents();
    m_Engine.Step(1 / 60.f);
  }
}

}  // namespace tw::render::views
