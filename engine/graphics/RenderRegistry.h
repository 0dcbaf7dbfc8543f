#pragma once
// The render components of one scene that are active and enabled, kept as they come and go, so
// the renderer never searches the scene for them: shapes, world texts, lights, cameras and
// interior volumes. Shapes and texts are watched (ChangeQueue.h): one whose watched field or
// pose changed, or that came, waits on ShapeChanges() or TextChanges(); one that left is named
// by TakeGone(). A
// renderer drains both each frame, so a still store costs it nothing however many products
// stand on the shelves.
//
// One renderer reads a scene's registry at a time. Objects that survive a scene load join the
// next scene's registry when a renderer first reads it (Adopt).
#include <memory>
#include <vector>

#include "engine/runtime/ChangeQueue.h"

namespace tw {

class Camera;
class Component;
class InteriorVolume;
class Light;
class Scene;
class ShapeRenderer;
class WorldText;

class RenderRegistry {
 public:
  // The registry of a scene, made when first asked for; Find gives none where there is none.
  static RenderRegistry& Of(Scene& scene);
  static RenderRegistry* Find(const Scene* scene);
  ~RenderRegistry();

  // Distinct for every registry ever made: a renderer that meets another one starts afresh.
  unsigned long Serial() const { return m_Serial; }

  const std::vector<ShapeRenderer*>& Shapes() const { return m_Shapes; }
  const std::vector<WorldText*>& Texts() const { return m_Texts; }
  // These three in the order their components were made, as a search of the scene finds them.
  const std::vector<Light*>& Lights() const { return m_Lights; }
  const std::vector<Camera*>& Cameras() const { return m_Cameras; }
  const std::vector<InteriorVolume*>& Interiors() const { return m_Interiors; }

  // Shapes, and texts, that came or changed since the last drain.
  ChangeQueue& ShapeChanges() { return m_ShapeChanges; }
  ChangeQueue& TextChanges() { return m_TextChanges; }
  // Shapes and texts that left since the last call (pointers to forget, never to follow).
  void TakeGone(std::vector<const Component*>& out);

  // Takes in the components of this registry's scene that other registries hold (objects that
  // survived a scene load); registries left empty go.
  void Adopt();

  // Called by the components as they are enabled and disabled.
  void Add(ShapeRenderer* c);
  void Add(WorldText* c);
  void Add(Light* c);
  void Add(Camera* c);
  void Add(InteriorVolume* c);
  void Remove(ShapeRenderer* c);
  void Remove(WorldText* c);
  void Remove(Light* c);
  void Remove(Camera* c);
  void Remove(InteriorVolume* c);

 private:
  explicit RenderRegistry(const Scene* scene);
  bool IsEmpty() const;
  void DropIfEmpty();
  template <class T>
  static void AddUnordered(std::vector<T*>& list, T* c);
  template <class T>
  static void RemoveUnordered(std::vector<T*>& list, T* c);
  template <class T>
  static void AddOrdered(std::vector<T*>& list, T* c);
  template <class T>
  static void RemoveOrdered(std::vector<T*>& list, T* c);

  static inline bool s_Holding = false;  // while Adopt moves members
  const Scene* m_Scene;
  unsigned long m_Serial;
  std::vector<ShapeRenderer*> m_Shapes;
  std::vector<WorldText*> m_Texts;
  std::vector<Light*> m_Lights;
  std::vector<Camera*> m_Cameras;
  std::vector<InteriorVolume*> m_Interiors;
  ChangeQueue m_ShapeChanges, m_TextChanges;
  std::vector<const Component*> m_Gone;
};

}  // namespace tw
