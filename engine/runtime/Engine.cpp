#include "engine/runtime/Engine.h"

#include <algorithm>
#include <limits>

#include "engine/runtime/Log.h"
#include "engine/runtime/Pause.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Time.h"

namespace tw {

Engine::Engine() : m_Scene(std::make_unique<Scene>("Untitled")) {
  s_Current = this;
  Time::Reset();
  Pause::Clear();
}

Engine::~Engine() {
  if (m_Scene) {
    ForSystems([&](EngineSystem& s) { s.OnSceneUnloading(*m_Scene); });
    m_Scene.reset();
  }
  RoutineScheduler::Get().Clear();
  m_Systems.clear();
  if (s_Current == this) s_Current = nullptr;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system, int priority) {
  Entry e{std::move(system), priority};
  auto it = std::upper_bound(m_Systems.begin(), m_Systems.end(), priority,
                             [](int p, const Entry& x) { return p < x.Priority; });
  m_Systems.insert(it, std::move(e));
}

void Engine::Step(float deltaSeconds) {
  m_InFrame = true;
  Pause::Refresh();  // a pausing owner that went last frame holds nothing now
  Time::BeginFrame(deltaSeconds);
  Scene& scene = *m_Scene;

  ForSystems([](EngineSystem& s) { s.OnInput(); });
  scene.RunStarts();
  scene.RunUpdate();
  RoutineScheduler::Get().Tick();
  ForSystems([](EngineSystem& s) { s.OnAfterRoutines(); });

  // Fixed steps follow game time, so a paused game does not simulate.
  float fixed = Time::FixedDeltaTime();
  m_FixedAccumulator += Time::DeltaTime();
  // A frame of the wall clock takes at most the cap and drops what it cannot catch up, so a slow
  // frame does not make the next one slower still; a frame of a fixed delta runs every step.
  int cap = RealTimeFrames ? std::max(1, MaxFixedStepsPerFrame) : std::numeric_limits<int>::max();
  int steps = 0;
  while (m_FixedAccumulator >= fixed - 1e-7 && steps < cap) {
    scene.RunFixedUpdate();
    ForSystems([fixed](EngineSystem& s) { s.OnFixedStep(fixed); });
    m_FixedAccumulator -= fixed;
    ++steps;
  }
  if (steps == cap && m_FixedAccumulator > fixed) m_FixedAccumulator = 0;
  if (m_FixedAccumulator < 0) m_FixedAccumulator = 0;
  m_FixedInterpolation = float(std::clamp(m_FixedAccumulator / fixed, 0.0, 1.0));
  ForSystems([this](EngineSystem& s) { s.OnAfterPhysics(m_FixedInterpolation); });

  scene.RunLateUpdate();
  ForSystems([](EngineSystem& s) { s.OnAfterLateUpdate(); });
  ForSystems([](EngineSystem& s) { s.OnDraw(); });

  scene.FlushDestroyed();
  m_InFrame = false;
  if (!m_PendingScene.empty()) {
    std::string name = std::move(m_PendingScene);
    m_PendingScene.clear();
    DoLoadScene(name);
  }
}

bool Engine::LoadScene(const std::string& name) {
  if (m_InFrame) {
    m_PendingScene = name;
    return true;
  }
  return DoLoadScene(name);
}

bool Engine::DoLoadScene(const std::string& name) {
  if (!m_Builder) {
    Log::Error("No scene builder is set; cannot load scene " + name);
    return false;
  }
  ForSystems([&](EngineSystem& s) { s.OnSceneUnloading(*m_Scene); });
  std::unique_ptr<Scene> old = std::move(m_Scene);
  m_Scene = std::make_unique<Scene>(name);
  for (GameObject* root : old->Roots())
    if (root->DontDestroyOnLoad) old->MoveRootTo(root, *m_Scene);
  old.reset();
  m_FixedAccumulator = 0;
  // A new scene starts at its own pace: the old scene's pauses went with their owners (survivors
  // keep theirs), and a base scale set for the old scene does not carry over.
  Time::SetTimeScale(1);
  Pause::Refresh();

  m_Scene->BeginBatch();
  bool ok = m_Builder(*m_Scene, name);
  m_Scene->EndBatch();
  if (!ok) {
    Log::Error("Couldn't build scene " + name);
    return false;
  }
  ForSystems([&](EngineSystem& s) { s.OnSceneLoaded(*m_Scene); });
  Log::Info("Loaded scene " + name);
  return true;
}

}  // namespace tw
