#pragma once
// The player's mode while carrying a furniture box: use opens it (or bins it at the bin, or puts
// it down while its hologram is out), T brings the hologram out, Y throws it, Escape takes the
// hologram back, and holding R for m_HoldingInteractionTime sells it back for half its price.
// Opening springs the fixture out of the box and hands it straight to its moving mode.
#include <functional>

#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Layers.h"
#include "game/core/Interaction.h"

namespace tw {
class FieldReader;
}

namespace tillwick {

class DisplaySO;

class FurnitureBox;
class TrashBin;
class Highlightable;

class FurnitureBoxInteraction : public Interaction {
 public:
  float m_MaxRaycastDistance = 3.0f;
  tw::LayerMask m_BoxInteractionLayer = 1;
  float m_ScaleUpSpeed = 0.35f;  // seconds the fixture takes to grow out of the box
  float m_HoldingInteractionTime = 1.0f;

  void Configure(tw::FieldReader& f);
  void SetInteractable(IInteractable* interactable) override;
  FurnitureBox* CurrentBox() const { return m_Box.Get(); }
  // The hold-to-sell control: pressed starts the sell timer, released cancels it.
  void OnSell(bool pressed);
  bool HoldingSellButton() const { return m_HoldingSellButton; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnUse(bool pressed);
  void OnDrop();
  void OnCancel();
  void OnThrow();
  void OnRotate(bool clockvise);
  void DefaultHints();
  void PlacingHints();
  void AimForBin();
  void ThrowAway(bool sound);
  void Sell();
  void Open();
  void OpenFixture(FurnitureBox& box, int furnitureID, const char* kind,
                   const std::function<IInteractable*(tw::Vec3, tw::Quat)>& spawn);
  void End();
  bool Placing() const;

  tw::Handle<FurnitureBox> m_Box;
  tw::Handle<TrashBin> m_TrashBin;
  tw::Handle<Highlightable> m_Outlined;
  bool m_HoldingSellButton = false;
  float m_HoldingTime = 0;
};

}  // namespace tillwick
