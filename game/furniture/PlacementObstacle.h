#pragma once
// A spot that must stay free of fixtures (the entrance, the storage doorway, the checkout front,
// the desk, the bin, the delivery point). While anything is being moved it shows its floor
// marking and switches on its blocking trigger, which a fixture's placing volume counts as an
// overlap; otherwise both are off, so nothing else ever meets it.
#include "engine/runtime/GameObject.h"

namespace tw {
class Collider;
class FieldReader;
}  // namespace tw

namespace tillwick {

class PlacementObstacle : public tw::Component {
 public:
  bool m_UseCollider = true;
  tw::Collider* m_ObctacleCollider = nullptr;  // the collider on this object when not set
  tw::GameObject* m_ObctacleCanvas = nullptr;

  void Configure(tw::FieldReader& f);
  void OnStartedMovingFurniture(bool started);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  void Unsubscribe();
};

}  // namespace tillwick
