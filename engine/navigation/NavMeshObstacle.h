#pragma once
// A box agents keep out of. Static obstacles present when the mesh is built are baked into it
// and stay there; every other carving obstacle is stamped into the mesh at run time and follows
// its object: moved, enabled and disabled (a newly placed shelf, one sold back).
// An obstacle that does not Carve is ignored by the mesh.
#include "engine/navigation/NavBuildInput.h"
#include "engine/runtime/GameObject.h"

namespace tw {

class NavigationWorld;

class NavMeshObstacle : public Component {
 public:
  Vec3 Size{1, 1, 1};
  Vec3 Center{};
  bool Carve = true;
  bool Static = false;

  // The box in world space (turned about y only).
  NavObstacleBox WorldBox() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  friend class NavigationWorld;
  NavigationWorld* m_World = nullptr;
  unsigned m_ObstacleId = 0;
  NavObstacleBox m_Stamped;  // the box as last stamped into the mesh
};

}  // namespace tw
