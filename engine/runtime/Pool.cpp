/*
 * Hands out objects by key and takes them back, reusing waiting instances before calling a
 * template's factory. Get asks Take for a waiting instance and otherwise builds one and records
 * its key and local pose; Return stops it, deactivates it and parks it under a hidden root.
 * m_Records knows every object the pool made, and m_Scenes holds the waiting lists for each scene.
 * Waiting lists hold raw pointers, so each one is checked through Find before it is used.
 */
#include "engine/runtime/Pool.h"

#include <cstdio>

#include "engine/runtime/Log.h"
#include "engine/runtime/Tween.h"

namespace tw {

namespace {

void CollectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (Transform* c : o->GetTransform().Children()) CollectSubtree(c->GetGameObject(), out);
}

// Everything the object and its children have running: routines and tweens (tweens are keyed by
// transform, by object or by component).
void StopEverything(GameObject* object) {
  // The subtree is gathered before anything is stopped, so the walk does not depend on the
  // hierarchy staying as it is.
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    std::vector<Component*> components;
    for (auto& c : o->Components()) components.push_back(c.get());
    for (Component* c : components) {
      c->StopAllRoutines();
      TweenManager::Kill(c);
    }
    TweenManager::Kill(&o->GetTransform());
    TweenManager::Kill(o);
  }
}

// Scene loads carry over the roots marked DontDestroyOnLoad, with their children.
bool Survives(const GameObject* object) {
  // Only the flag on the topmost ancestor counts; one set on a child has no effect here.
  const Transform* t = &object->GetTransform();
  while (t->Parent()) t = t->Parent();
  return t->GetGameObject()->DontDestroyOnLoad;
}

}  // namespace

// Handles made InWorld and event subscriptions read this: to them a waiting object is gone.
void ObjectPool::MarkPooled(GameObject* object, bool pooled) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    o->SetPooled(pooled);
    for (auto& c : o->Components()) c->SetPooled(pooled);
  }
}

std::string PoolKey::Describe() const {
  if (!Pointer) return "\"" + Name + "\"";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%p", Pointer);
  return buf;
}

ObjectPool::ObjectPool() { s_Instance = this; }

ObjectPool::~ObjectPool() {
  // A pool created later has taken over s_Instance, and destroying the older one must not clear
  // it.
  if (s_Instance == this) s_Instance = nullptr;
}

void ObjectPool::AddTemplate(const PoolKey& key, PoolFactory factory) {
  // Registering an empty factory removes the key, so m_Templates never gets an uncallable entry
  // from here.
  if (!factory) {
    RemoveTemplate(key);
    return;
  }
  m_Templates[key] = std::move(factory);
}

void ObjectPool::RemoveTemplate(const PoolKey& key) { m_Templates.erase(key); }

bool ObjectPool::HasTemplate(const PoolKey& key) const { return m_Templates.count(key) > 0; }

ObjectPool::Record* ObjectPool::Find(const GameObject* object) {
  if (!object) return nullptr;
  auto it = m_Records.find(object);
  if (it == m_Records.end()) return nullptr;
  // An address can come back for a new object after the old one was destroyed.
  if (it->second.Object.Get() != object) {
    m_Records.erase(it);
    return nullptr;
  }
  return &it->second;
}

const ObjectPool::Record* ObjectPool::Find(const GameObject* object) const {
  if (!object) return nullptr;
  auto it = m_Records.find(object);
  // The const lookup treats a stale record as absent but leaves it in the map; the other overload
  // erases it.
  if (it == m_Records.end() || it->second.Object.Get() != object) return nullptr;
  return &it->second;
}

// Makes the scene's hidden root on first use, and again if the earlier one is gone. The root is
// inactive, so whatever is parked below it is inactive in the hierarchy too.
Transform& ObjectPool::RootOf(Scene& scene) {
  ScenePools& pools = m_Scenes[&scene];
  GameObject* root = pools.Root.Get();
  if (!root || root->IsDestroying()) {
    root = scene.CreateObject("Pool");
    root->SetActive(false);
    pools.Root.Reset(root);
  }
  return root->GetTransform();
}

GameObject* ObjectPool::Take(const PoolKey& key, Transform* parent, Scene*& scene) {
  // Tells the two null results apart: scene still null means no scene was found and the error is
  // logged, while a set scene means nothing was waiting and the caller may build a new object.
  scene = nullptr;
  if (parent && parent->GetGameObject())
    scene = parent->GetGameObject()->GetScene();
  else if (Engine* engine = Engine::Current())
    scene = &engine->GetScene();
  if (!scene) {
    Log::Error("No scene to take a pooled " + key.Describe() + " into");
    return nullptr;
  }
  auto sp = m_Scenes.find(scene);
  if (sp == m_Scenes.end()) return nullptr;
  auto waiting = sp->second.Waiting.find(key);
  if (waiting == sp->second.Waiting.end()) return nullptr;
  auto& list = waiting->second;
  while (!list.empty()) {
    // Takes the most recently returned object first. Entries that were destroyed or are no longer
    // marked as pooled are dropped along the way.
    GameObject* o = list.back();
    list.pop_back();
    Record* r = Find(o);
    // Find must come first: it uses the pointer only as a key, and o is dereferenced only once its
    // record has matched.
    if (r && r->Pooled && !o->IsDestroying()) return o;
  }
  return nullptr;
}

GameObject* ObjectPool::Get(const PoolKey& key, Transform* parent) {
  Scene* scene = nullptr;
  if (GameObject* o = Take(key, parent, scene)) {
    Record& r = *Find(o);
    r.Pooled = false;
    Transform& t = o->GetTransform();
    t.SetParent(parent, false);
    t.SetLocalPosition(r.LocalPosition);
    t.SetLocalRotation(r.LocalRotation);
    t.SetLocalScale(r.LocalScale);
    // Both pooled marks are cleared and the pose is restored before activation, so OnEnable finds
    // the object already back in the world.
    MarkPooled(o, false);
    o->SetActive(true);
    return o;
  }
  if (!scene) return nullptr;
  auto it = m_Templates.find(key);
  if (it == m_Templates.end() && m_Source)
    if (PoolFactory found = m_Source(key)) it = m_Templates.insert_or_assign(key, std::move(found)).first;
  if (it == m_Templates.end()) {
    Log::Error("No pool template for " + key.Describe());
    return nullptr;
  }
  PoolFactory factory = it->second;  // the factory may register templates itself
  GameObject* o = factory(*scene, parent);
  if (!o) {
    Log::Error("The pool template for " + key.Describe() + " made nothing");
    return nullptr;
  }
  Transform& t = o->GetTransform();
  if (t.Parent() != parent) t.SetParent(parent, false);
  // Recorded after the parent is settled, because reuse applies these as local values under the
  // new parent. insert_or_assign also replaces a stale record left at the same address.
  Record r{key, Handle<GameObject>(o), false, t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  m_Records.insert_or_assign(o, std::move(r));
  if (!o->ActiveSelf()) o->SetActive(true);
  return o;
}

GameObject* ObjectPool::Get(const PoolKey& key, Transform* parent, Vec3 position, Quat rotation) {
  Scene* scene = nullptr;
  GameObject* o = Take(key, parent, scene);
  if (o) {
    // Placed before it wakes, so OnEnable sees where it is.
    Record& r = *Find(o);
    r.Pooled = false;
    Transform& t = o->GetTransform();
    t.SetParent(parent, false);
    t.SetLocalScale(r.LocalScale);
    t.SetPositionAndRotation(position, rotation);
    MarkPooled(o, false);
    o->SetActive(true);
    return o;
  }
  if (!scene) return nullptr;
  // Take has just found nothing waiting, so this builds from the template; the world pose then
  // replaces the local one while the template's scale stays.
  o = Get(key, parent);
  if (o) o->GetTransform().SetPositionAndRotation(position, rotation);
  return o;
}

void ObjectPool::Return(GameObject* object) {
  if (!object || object->IsDestroying()) return;
  Record* r = Find(object);
  if (!r) {
    // Not made by a pool (a placed scene object): returning it means it leaves for good.
    StopEverything(object);
    object->SetActive(false);
    if (Scene* s = object->GetScene()) s->Destroy(object);
    return;
  }
  if (r->Pooled) return;
  r->Pooled = true;  // first: an OnDisable that returns it again finds it returned
  // Copied because OnDisable may run code that changes m_Records, after which r might not be
  // valid.
  PoolKey key = r->Key;
  StopEverything(object);
  object->SetActive(false);
  StopEverything(object);  // whatever the OnDisable resets started
  if (object->IsDestroying()) return;
  // Marked only after OnDisable has run, so in-world handles to the object can still be read
  // during its resets.
  MarkPooled(object, true);
  Scene* scene = object->GetScene();
  if (!scene) return;
  object->GetTransform().SetParent(&RootOf(*scene), false);
  // Parked last, once it is stopped, inactive and marked, so Take cannot hand out an object that
  // is half returned.
  m_Scenes[scene].Waiting[key].push_back(object);
}

bool ObjectPool::IsInWorld(const GameObject* object) const {
  if (!object) return false;
  if (const Record* r = Find(object); r && r->Pooled) return false;
  return !object->IsDestroying() && object->ActiveInHierarchy();
}

bool ObjectPool::IsPooled(const GameObject* object) const {
  const Record* r = Find(object);
  return r && r->Pooled;
}

int ObjectPool::PooledCount(const PoolKey& key) const {
  Engine* engine = Engine::Current();
  if (!engine) return 0;
  auto sp = m_Scenes.find(&engine->GetScene());
  if (sp == m_Scenes.end()) return 0;
  auto w = sp->second.Waiting.find(key);
  if (w == sp->second.Waiting.end()) return 0;
  int n = 0;
  // Counts only entries whose record still says pooled; Take removes stale ones later.
  for (GameObject* o : w->second)
    if (const Record* r = Find(o); r && r->Pooled) ++n;
  return n;
}

void ObjectPool::OnSceneUnloading(Scene& scene) {
  m_Scenes.erase(&scene);
  for (auto it = m_Records.begin(); it != m_Records.end();) {
    GameObject* o = it->second.Object.Get();
    // Keeps living objects that are in another scene or under a surviving root, so returning one
    // after the load still pools it. Other records go, along with the scene's waiting lists.
    bool keep = o && !(o->GetScene() == &scene && !Survives(o));
    it = keep ? std::next(it) : m_Records.erase(it);
  }
}

}  // namespace tw
