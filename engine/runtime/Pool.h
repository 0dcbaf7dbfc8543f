#pragma once
// Object pools. Objects that come and go in numbers (products, boxes, customers, money, list rows)
// are taken from a pool and returned to it instead of being made and destroyed.
//
//   pool->AddTemplate("Customer", prefabs.Factory("Customer"));
//   GameObject* c = pool->Get("Customer", street, point.Position(), point.Rotation());
//   ...
//   pool->Return(c);  // routines and tweens stop, OnDisable runs, it waits hidden
//
// To the world a returned object is gone: handles made with Handle::InWorld read none (and stay
// none after the pool hands it out again), and its event subscriptions are not called while it
// waits. Plain handles, which its own components keep to their parts, still read it.
//
// A template is a factory keyed by a name or by the address of what defines it. Returned
// objects wait, inactive, under a hidden root of their scene; a scene's pooled objects go with the
// scene. Templates stay registered across scenes (registering a key again replaces its factory).
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Handle.h"

namespace tw {

using PoolFactory = std::function<GameObject*(Scene& scene, Transform* parent)>;

struct PoolKey {
  std::string Name;
  const void* Pointer = nullptr;

  PoolKey(std::string name) : Name(std::move(name)) {}
  PoolKey(const char* name) : Name(name ? name : "") {}
  PoolKey(const void* pointer) : Pointer(pointer) {}
  auto operator<=>(const PoolKey&) const = default;
  bool operator==(const PoolKey&) const = default;
  std::string Describe() const;
};

class ObjectPool : public EngineSystem {
 public:
  ObjectPool();
  ~ObjectPool() override;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // The pool of the running engine, or null when none was installed.
  static ObjectPool* Current() { return s_Instance; }

  void AddTemplate(const PoolKey& key, PoolFactory factory);
  void RemoveTemplate(const PoolKey& key);
  bool HasTemplate(const PoolKey& key) const;
  // Asked for a template the first time a key without one is wanted (the prefab loader answers
  // names of prefabs); an empty answer means there is none.
  using TemplateSource = std::function<PoolFactory(const PoolKey& key)>;
  void SetTemplateSource(TemplateSource source) { m_Source = std::move(source); }

  // An active instance under parent (null: a root of the engine's scene) at a world pose: a
  // waiting one when there is one, else a new one from the template. Null, with an error logged,
  // when the key has no template or the template makes nothing.
  GameObject* Get(const PoolKey& key, Transform* parent, Vec3 position, Quat rotation);
  // The same at the local pose, and scale, the template gave it.
  GameObject* Get(const PoolKey& key, Transform* parent = nullptr);

  // Stops the routines of every component below it and the tweens on every transform and
  // component below it, deactivates it (its OnDisable resets run) and parks it. Returning a
  // returned object does nothing; an object no pool made is stopped, deactivated and destroyed.
  void Return(GameObject* object);

  // Active and not waiting in a pool.
  bool IsInWorld(const GameObject* object) const;
  bool IsPooled(const GameObject* object) const;
  // Instances of key waiting in the engine's scene.
  int PooledCount(const PoolKey& key) const;

  void OnSceneUnloading(Scene& scene) override;

 private:
  struct Record {
    PoolKey Key;
    Handle<GameObject> Object;
    bool Pooled = false;
    // The pose the template made it with; a reused instance gets it back (a shrink-to-zero before
    // returning must not leave the next user an invisible object).
    Vec3 LocalPosition;
    Quat LocalRotation;
    Vec3 LocalScale;
  };
  struct ScenePools {
    Handle<GameObject> Root;
    std::map<PoolKey, std::vector<GameObject*>> Waiting;
  };

  static void MarkPooled(GameObject* object, bool pooled);
  Record* Find(const GameObject* object);
  const Record* Find(const GameObject* object) const;
  GameObject* Take(const PoolKey& key, Transform* parent, Scene*& scene);
  Transform& RootOf(Scene& scene);

  static inline ObjectPool* s_Instance = nullptr;
  std::map<PoolKey, PoolFactory> m_Templates;
  TemplateSource m_Source;
  std::unordered_map<const GameObject*, Record> m_Records;
  std::map<const Scene*, ScenePools> m_Scenes;
};

}  // namespace tw
