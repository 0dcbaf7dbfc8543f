#pragma once
// A box agents keep out of. Static obstacles present when the mesh is built are baked into it
// and stay there; every other carving obstacle is stamped into the mesh at run time and follows
// its object: moved, enabled and disabled (a newly placed shelf, one sold back). The world hears
// of each move and field change and stamps the box again only when it moved by more than a
// centimetre (or turned by more than half a degree), so still and barely shaken obstacles cost
// nothing. A piece being carried has its obstacle disabled and is stamped once when put down.
// An obstacle that does not Carve is ignored by the mesh.
#include "engine/navigation/NavBuildInput.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Watched.h"

namespace tw {

class NavigationWorld;

class NavMeshObstacle : public Component {
 public:
  Watched<Vec3> Size{this, {1, 1, 1}};
  Watched<Vec3> Center{this};
  Watched<bool> Carve{this, true};
  bool Static = false;  // read when the mesh is built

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
  bool m_Baked = false;      // part of the mesh as built
  NavObstacleBox m_Stamped;  // the box as last stamped into the mesh
};

}  // namespace tw
