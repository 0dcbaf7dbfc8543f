#pragma once
// The open/closed sign at the door: using it opens or closes the store. Its two faces swap with a
// punch when the status changes.
#include <string>

#include "engine/runtime/GameObject.h"
#include "game/core/Interactable.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class StoreStatusSign : public tw::Component, public IInteractable {
 public:
  void Configure(tw::FieldReader& fields);
  void SetFaces(tw::GameObject* openFace, tw::GameObject* closedFace) {
    m_OpenFace = openFace;
    m_ClosedFace = closedFace;
  }

  // An instant use, not continuing.
  InteractactableType Type() const override { return InteractactableType::STORE_STATUS; }
  std::string InstantInteractionHint() const override;
  bool InstantInteract() override;

 protected:
  void Start() override;
  bool WantsUpdates() const override { return false; }

 private:
  void StatusChanged(bool open);
  void ShowFace(tw::GameObject* face);
  void HideFace(tw::GameObject* face);

  tw::GameObject* m_OpenFace = nullptr;
  tw::GameObject* m_ClosedFace = nullptr;
  tw::Vec3 m_NormalScale{1, 1, 1};
  float m_PunchForce = 0.2f;
  float m_PunchDuration = 0.25f;
  float m_ScaleDuration = 0.2f;
  int m_PunchVibrato = 6;
};

}  // namespace tillwick
