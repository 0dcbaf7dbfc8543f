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
  if (m_Staged) {
    AdvanceStagedLoad();
    return;
  }
  if (!m_PendingScene.empty()) {
    std::string name = std::move(m_PendingScene);
    m_PendingScene.clear();
    DoLoadScene(name);
  }
}

bool Engine::LoadScene(const std::string& name) {
  if (m_Staged) {
    Log::Warning("Scene " + m_Staged->Progress->Scene + " is still loading; not loading " + name);
    return false;
  }
  if (m_InFrame) {
    m_PendingScene = name;
    return true;
  }
  return DoLoadScene(name);
}

void Engine::SwapScene(const std::string& name) {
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
}

bool Engine::DoLoadScene(const std::string& name) {
  if (!m_Builder) {
    Log::Error("No scene builder is set; cannot load scene " + name);
    return false;
  }
  SwapScene(name);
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

std::shared_ptr<const SceneLoadProgress> Engine::LoadSceneInStages(const std::string& name) {
  if (m_Staged) {
    if (m_Staged->Progress->Scene != name)
      Log::Warning("Scene " + m_Staged->Progress->Scene + " is still loading; not loading " + name);
    return m_Staged->Progress;
  }
  auto progress = std::make_shared<SceneLoadProgress>();
  progress->Scene = name;
  if (!m_Builder && !m_StagedBuilder) {
    Log::Error("No scene builder is set; cannot load scene " + name);
    progress->Done = progress->Failed = true;
    return progress;
  }
  m_PendingScene.clear();
  m_Staged = std::make_unique<StagedLoad>();
  m_Staged->Progress = progress;
  // The first stage runs at the end of the coming (or current) frame, after that frame has drawn
  // what asked for the load (its loading panel).
  return progress;
}

// One stage per call, at the end of a frame.
void Engine::AdvanceStagedLoad() {
  StagedLoad& load = *m_Staged;
  SceneLoadProgress& p = *load.Progress;
  auto finish = [&](bool ok) {
    p.Done = true;
    p.Failed = !ok;
    if (ok) p.Progress = 1;
    m_Staged.reset();
  };
  switch (load.At) {
    case StagedLoad::Stage::SWAP:
      SwapScene(p.Scene);
      // Held open until the wake stage: nothing built wakes before the whole scene is there.
      m_Scene->BeginBatch();
      if (m_StagedBuilder) load.Job = m_StagedBuilder(*m_Scene, p.Scene);
      load.At = StagedLoad::Stage::BUILD;
      if (!load.Job && !m_StagedBuilder) {
        bool ok = m_Builder(*m_Scene, p.Scene);
        if (!ok) {
          m_Scene->EndBatch();
          Log::Error("Couldn't build scene " + p.Scene);
          finish(false);
          return;
        }
        load.At = StagedLoad::Stage::PREPARE;
      } else if (!load.Job) {
        m_Scene->EndBatch();
        Log::Error("Couldn't build scene " + p.Scene);
        finish(false);
      }
      return;
    case StagedLoad::Stage::BUILD:
      if (!load.Job->Step()) {
        m_Scene->EndBatch();
        Log::Error("Couldn't build scene " + p.Scene);
        finish(false);
        return;
      }
      p.Progress = std::max(p.Progress, 0.85f * std::clamp(load.Job->Progress(), 0.0f, 1.0f));
      if (load.Job->Finished()) load.At = StagedLoad::Stage::PREPARE;
      return;
    case StagedLoad::Stage::PREPARE:
      ForSystems([&](EngineSystem& s) { s.OnScenePreparing(*m_Scene); });
      p.Progress = std::max(p.Progress, 0.95f);
      load.At = StagedLoad::Stage::WAKE;
      return;
    case StagedLoad::Stage::WAKE: {
      m_Scene->EndBatch();
      ForSystems([&](EngineSystem& s) { s.OnSceneLoaded(*m_Scene); });
      Log::Info("Loaded scene " + p.Scene);
      finish(true);
      return;
    }
  }
}

}  // namespace tw
