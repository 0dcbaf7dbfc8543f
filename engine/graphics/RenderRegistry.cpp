/*
 * Keeps one registry per scene in a map keyed by the scene's address, and moves render components
 * in and out of it. A component's m_Registry says which registry holds it: Add does nothing once
 * it is set, and Remove acts only when it names this registry. Shapes and texts are also watched
 * for changes and noted in m_Gone when they leave; the other three kinds are only listed. Removing
 * the last member deletes the registry, except while Adopt gathers members from the others under
 * s_Holding.
 */
#include "engine/graphics/RenderRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "engine/graphics/Renderables.h"
#include "engine/runtime/Scene.h"

namespace tw {
namespace {

std::unordered_map<const Scene*, std::unique_ptr<RenderRegistry>>& Registries() {
  static std::unordered_map<const Scene*, std::unique_ptr<RenderRegistry>> all;
  return all;
}

// Counts up before returning, so the first registry gets 1 and not 0.
unsigned long NextSerial() {
  static unsigned long serial = 0;
  return ++serial;
}

}  // namespace

// Shapes and texts: any order, removed by swapping the last into the gap.
template <class T>
void RenderRegistry::AddUnordered(std::vector<T*>& list, T* c) {
  // The component remembers its place, which lets RemoveUnordered find it without a search.
  c->m_RegistryIndex = list.size();
  list.push_back(c);
}
template <class T>
void RenderRegistry::RemoveUnordered(std::vector<T*>& list, T* c) {
  size_t i = c->m_RegistryIndex;
  if (i >= list.size() || list[i] != c) return;
  // With four entries, removing the one at 1 puts the entry from 3 there and sets its index to 1.
  // When c is itself the last, it is written onto itself and then popped.
  list[i] = list.back();
  list[i]->m_RegistryIndex = i;
  list.pop_back();
}

// Lights, cameras and volumes: few, kept in the order they were made.
template <class T>
void RenderRegistry::AddOrdered(std::vector<T*>& list, T* c) {
  // Needs the list sorted by CreationOrder, which holds because every insert goes through here. A
  // component enabled late still finds its place: order 5 goes between 2 and 9.
  auto at = std::upper_bound(list.begin(), list.end(), c,
                             [](const T* a, const T* b) { return a->CreationOrder() < b->CreationOrder(); });
  list.insert(at, c);
}
template <class T>
void RenderRegistry::RemoveOrdered(std::vector<T*>& list, T* c) {
  std::erase(list, c);
}

RenderRegistry::RenderRegistry(const Scene* scene) : m_Scene(scene), m_Serial(NextSerial()) {}

// Components can outlive their registry; with the pointer cleared, their OnDisable no longer calls
// into it.
RenderRegistry::~RenderRegistry() {
  for (ShapeRenderer* c : m_Shapes) {
    m_ShapeChanges.Unwatch(c);
    c->m_Registry = nullptr;
  }
  for (WorldText* c : m_Texts) {
    m_TextChanges.Unwatch(c);
    c->m_Registry = nullptr;
  }
  for (Light* c : m_Lights) c->m_Registry = nullptr;
  for (Camera* c : m_Cameras) c->m_Registry = nullptr;
  for (InteriorVolume* c : m_Interiors) c->m_Registry = nullptr;
}

RenderRegistry& RenderRegistry::Of(Scene& scene) {
  auto& slot = Registries()[&scene];
  if (!slot) slot.reset(new RenderRegistry(&scene));
  return *slot;
}

// The address is only compared, never followed, and asking makes no registry.
RenderRegistry* RenderRegistry::Find(const Scene* scene) {
  auto& all = Registries();
  auto it = all.find(scene);
  return it == all.end() ? nullptr : it->second.get();
}

bool RenderRegistry::IsEmpty() const {
  return m_Shapes.empty() && m_Texts.empty() && m_Lights.empty() && m_Cameras.empty() && m_Interiors.empty();
}

void RenderRegistry::DropIfEmpty() {
  // A scene without render components has no registry: one made later for the same address
  // (a new scene) is a new one.
  if (s_Holding || !IsEmpty()) return;
  auto& all = Registries();
  auto it = all.find(m_Scene);
  if (it != all.end() && it->second.get() == this) all.erase(it);  // deletes this
}

void RenderRegistry::TakeGone(std::vector<const Component*>& out) {
  // Emptying out first leaves m_Gone empty after the swap, and the two vectors trade buffers
  // instead of copying.
  out.clear();
  out.swap(m_Gone);
}

void RenderRegistry::Add(ShapeRenderer* c) {
  if (c->m_Registry) return;
  c->m_Registry = this;
  AddUnordered(m_Shapes, c);
  m_ShapeChanges.Watch(c, true);
}
void RenderRegistry::Add(WorldText* c) {
  if (c->m_Registry) return;
  c->m_Registry = this;
  AddUnordered(m_Texts, c);
  m_TextChanges.Watch(c, true);
}
void RenderRegistry::Add(Light* c) {
  if (c->m_Registry) return;
  c->m_Registry = this;
  AddOrdered(m_Lights, c);
}
void RenderRegistry::Add(Camera* c) {
  if (c->m_Registry) return;
  c->m_Registry = this;
  AddOrdered(m_Cameras, c);
}
void RenderRegistry::Add(InteriorVolume* c) {
  if (c->m_Registry) return;
  c->m_Registry = this;
  AddOrdered(m_Interiors, c);
}

void RenderRegistry::Remove(ShapeRenderer* c) {
  if (c->m_Registry != this) return;
  m_ShapeChanges.Unwatch(c);
  RemoveUnordered(m_Shapes, c);
  c->m_Registry = nullptr;
  m_Gone.push_back(c);
  // May delete this registry, so it has to stay the last step here and in the other Remove
  // overloads.
  DropIfEmpty();
}
void RenderRegistry::Remove(WorldText* c) {
  if (c->m_Registry != this) return;
  m_TextChanges.Unwatch(c);
  RemoveUnordered(m_Texts, c);
  c->m_Registry = nullptr;
  m_Gone.push_back(c);
  DropIfEmpty();
}
void RenderRegistry::Remove(Light* c) {
  if (c->m_Registry != this) return;
  RemoveOrdered(m_Lights, c);
  c->m_Registry = nullptr;
  DropIfEmpty();
}
void RenderRegistry::Remove(Camera* c) {
  if (c->m_Registry != this) return;
  RemoveOrdered(m_Cameras, c);
  c->m_Registry = nullptr;
  DropIfEmpty();
}
void RenderRegistry::Remove(InteriorVolume* c) {
  if (c->m_Registry != this) return;
  RemoveOrdered(m_Interiors, c);
  c->m_Registry = nullptr;
  DropIfEmpty();
}

void RenderRegistry::Adopt() {
  // No registry goes while members move between them; the emptied ones go at the end.
  s_Holding = true;
  for (auto& [scene, reg] : Registries()) {
    RenderRegistry* other = reg.get();
    if (other == this) continue;
    auto move = [&](auto& list) {
      for (size_t i = 0; i < list.size();) {
        auto* c = list[i];
        if (c->GetScene() != m_Scene) {
          ++i;
          continue;
        }
        // Remove has to come before Add, which ignores a component whose m_Registry is still set.
        other->Remove(c);  // what followed moves up into place i
        Add(c);
      }
    };
    move(other->m_Shapes);
    move(other->m_Texts);
    move(other->m_Lights);
    move(other->m_Cameras);
    move(other->m_Interiors);
  }
  s_Holding = false;
  auto& all = Registries();
  for (auto it = all.begin(); it != all.end();) {
    // This registry stays even if nothing came in, as the call is still running on it.
    if (it->second.get() != this && it->second->IsEmpty())
      it = all.erase(it);
    else
      ++it;
  }
}

}  // namespace tw
