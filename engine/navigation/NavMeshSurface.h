#pragma once
// Marks an object as walkable ground for the navigation build: the top face of a box of Size
// around Center (in the object's own space, so it turns and scales with the Transform).
#include "engine/runtime/GameObject.h"

namespace tw {

class NavMeshSurface : public Component {
 public:
  Vec3 Size{1, 0.1f, 1};
  Vec3 Center{};

 protected:
  bool WantsUpdates() const override { return false; }
};

}  // namespace tw
