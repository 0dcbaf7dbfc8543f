#pragma once
// The frame. One call steps one frame with a given delta, so tests, headless runs and the window
// drive exactly the same code:
//
//   1. time advances (capped delta, scaled by the time scale)
//   2. systems: OnInput            (the input model takes this frame's events)
//   3. pending Start calls, then Update of every component
//   4. routines advance
//   5. systems: OnAfterRoutines    (tweens and timers, then the navigation crowd)
//   6. fixed steps: FixedUpdate of every component, then systems' OnFixedStep (physics),
//      as many as the accumulated game time asks for (frames of the wall clock: at most
//      MaxFixedStepsPerFrame)
//   7. systems: OnAfterPhysics     (interpolated poses)
//   8. LateUpdate of every component
//   9. systems: OnAfterLateUpdate  (the UI model: layout, pointer handling)
//  10. systems: OnDraw             (the window only)
//  11. deferred destruction, then a scene load asked for during the frame
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/runtime/Scene.h"

namespace tw {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}
  virtual void OnAfterRoutines() {}
  virtual void OnFixedStep(float /*dt*/) {}
  virtual void OnAfterPhysics(float /*interpolation*/) {}
  virtual void OnAfterLateUpdate() {}
  virtual void OnDraw() {}
  // The old scene's objects are about to go (survivors excepted).
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
  // A scene loaded in stages is built but not yet woken: make what drawing it needs.
  virtual void OnScenePreparing(Scene& /*scene*/) {}
  // A new scene has been built and woken.
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
};

// How far a scene load in stages has come (Engine::LoadSceneInStages).
struct SceneLoadProgress {
  std::string Scene;
  float Progress = 0;  // 0..1; never goes down
  bool Done = false;
  bool Failed = false;
};

// A scene built piece by piece into a scene that stays unwoken until the load completes.
class SceneBuildJob {
 public:
  virtual ~SceneBuildJob() = default;
  // Builds the next piece; false when the content is broken (the job logs why).
  virtual bool Step() = 0;
  virtual bool Finished() const = 0;
  virtual float Progress() const = 0;  // 0..1
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (one at a time; tests make a fresh one per test).
  static Engine* Current() { return s_Current; }

  Scene& GetScene() { return *m_Scene; }
  const std::string& SceneName() const { return m_Scene->Name(); }

  // Systems run in ascending priority within each phase.
  void AddSystem(std::unique_ptr<EngineSystem> system, int priority = 0);
  template <class T>
  T* GetSystem() const {
    for (auto& s : m_Systems)
      if (auto* t = dynamic_cast<T*>(s.System.get())) return t;
    return nullptr;
  }

  void Step(float deltaSeconds);
  bool InFrame() const { return m_InFrame; }

  // Builds a scene by name into an empty scene; false when the name is unknown or its content
  // is broken (the builder logs why).
  using SceneBuilder = std::function<bool(Scene& scene, const std::string& name)>;
  void SetSceneBuilder(SceneBuilder builder) { m_Builder = std::move(builder); }
  // Loads at once outside a frame; during a frame the load happens at the frame's end.
  bool LoadScene(const std::string& name);
  const std::string& PendingScene() const { return m_PendingScene; }

  // Loads over the coming frames, one stage at the end of each (the current frame's first, when
  // asked during one): the old scene goes (survivors
  // stay and keep running), the new one's objects are built a piece a frame, the systems prepare
  // their drawing, then the scene wakes. The progress rises from 0 to 1 as that work is done.
  // Asking for the scene being loaded gives the running load.
  using StagedSceneBuilder = std::function<std::unique_ptr<SceneBuildJob>(Scene& scene, const std::string& name)>;
  void SetStagedSceneBuilder(StagedSceneBuilder builder) { m_StagedBuilder = std::move(builder); }
  std::shared_ptr<const SceneLoadProgress> LoadSceneInStages(const std::string& name);
  bool LoadingInStages() const { return m_Staged != nullptr; }

  // The app stops after this frame (the menus' quit).
  void RequestQuit() { m_QuitRequested = true; }
  bool QuitRequested() const { return m_QuitRequested; }

  // Frames stepped by the wall clock (a window without a fixed delta) run at most
  // MaxFixedStepsPerFrame fixed steps and drop the rest, so one slow frame cannot make the next
  // slower still. Frames of a fixed delta (headless runs, tests, --fixed-dt) run every fixed step
  // their time asks for, so a time-warped run simulates what a slow one does.
  bool RealTimeFrames = false;
  int MaxFixedStepsPerFrame = 5;
  float FixedInterpolation() const { return m_FixedInterpolation; }

 private:
  bool DoLoadScene(const std::string& name);
  void SwapScene(const std::string& name);
  void AdvanceStagedLoad();
  struct StagedLoad {
    enum class Stage { SWAP, BUILD, PREPARE, WAKE } At = Stage::SWAP;
    std::shared_ptr<SceneLoadProgress> Progress;
    std::unique_ptr<SceneBuildJob> Job;
  };
  struct Entry {
    std::unique_ptr<EngineSystem> System;
    int Priority;
  };
  template <class F>
  void ForSystems(F&& f) {
    for (size_t i = 0; i < m_Systems.size(); ++i) f(*m_Systems[i].System);
  }

  static inline Engine* s_Current = nullptr;
  std::unique_ptr<Scene> m_Scene;
  std::vector<Entry> m_Systems;
  SceneBuilder m_Builder;
  StagedSceneBuilder m_StagedBuilder;
  std::unique_ptr<StagedLoad> m_Staged;
  bool m_QuitRequested = false;
  std::string m_PendingScene;
  double m_FixedAccumulator = 0;
  float m_FixedInterpolation = 0;
  bool m_InFrame = false;
};

}  // namespace tw
