#include "engine/setup/EngineSetup.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/console/Console.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineComponents.h"
#include "engine/graphics/Renderables.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/ExecutionOrder.h"
#include "engine/setup/SceneButton.h"
#include "engine/setup/UILayout.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Tween.h"
#include "engine/ui/UICanvas.h"

namespace tw {

// Priorities within each phase: the script player feeds the input model first; tweens run
// before the navigation crowd in the after-routines phase; the console reads its keys after the
// UI canvas has handed the typed text to its input line.
constexpr int kTweenPriority = 0;
constexpr int kNavigationPriority = 10;
constexpr int kPoolPriority = 20;
constexpr int kPhysicsPriority = 30;
constexpr int kUIPriority = 50;

namespace {
// Scene-wide light and sky belong to the scene: a new one starts from the defaults and its own
// components (the day cycle) set theirs as they wake, so a menu shown after the store does not
// inherit its evening sky.
class SceneRenderSettingsReset : public EngineSystem {
 public:
  void OnSceneUnloading(Scene&) override { RenderSettings::Get() = RenderSettings{}; }
};
}  // namespace

void InstallSystems(Engine& engine, const EngineSetupOptions& options) {
  RenderSettings::Get() = RenderSettings{};  // a fresh engine starts from the defaults too
  engine.AddSystem(std::make_unique<SceneRenderSettingsReset>());
  if (options.Script) engine.AddSystem(std::make_unique<InputScriptPlayer>(*options.Script), kInputScriptPlayerPriority);
  engine.AddSystem(std::make_unique<Input>(), kInputPriority);
  engine.AddSystem(std::make_unique<TweenManager>(), kTweenPriority);
  if (options.Physics) engine.AddSystem(std::make_unique<PhysicsWorld>(), kPhysicsPriority);
  if (options.Navigation) engine.AddSystem(std::make_unique<NavigationWorld>(), kNavigationPriority);
  auto pool = std::make_unique<ObjectPool>();
  // Pools make their instances from prefabs of the same name.
  pool->SetTemplateSource([](const PoolKey& key) -> PoolFactory {
    if (key.Name.empty() || !ContentLibrary::Get().HasPrefab(key.Name)) return {};
    std::string name = key.Name;
    return [name](Scene& scene, Transform* parent) {
      return ContentLibrary::Get().Instantiate(name, scene, parent,
                                               parent ? parent->Position() : Vec3{}, parent ? parent->Rotation() : Quat{});
    };
  });
  engine.AddSystem(std::move(pool), kPoolPriority);
  engine.AddSystem(std::make_unique<UICanvas>(), kUIPriority);
  engine.AddSystem(std::make_unique<Console>(), kConsolePriority);
}

void RegisterPhysicsComponents();

void RegisterAllEngineComponents() {
  RegisterEngineComponents();
  RegisterPhysicsComponents();
  RegisterNavigationComponents();
  RegisterAnimationComponents();
  ComponentRegistry::Register<UILayout>("UILayout", [](UILayout& c, FieldReader& f) {
    // Checked here, at load, so a broken screen stops the game before it starts.
    c.Document = ReadLayoutField(f, "Layout", c.Layout, true);
    f.Read("SortOrder", c.SortOrder);
  });
  ComponentRegistry::Register<SceneButton>("SceneButton", [](SceneButton& c, FieldReader& f) {
    f.Read("Button", c.Button);
    f.Read("Scene", c.Scene);
    if (c.Scene.empty()) f.Fail("Scene", "must name a scene");
  });
  // Layouts go on the canvas before any component looks for its elements.
  ExecutionOrder::Set<UILayout>(-2000);
}

}  // namespace tw
