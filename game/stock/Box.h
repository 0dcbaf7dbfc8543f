#pragma once
// A cardboard product box: it holds units of one product laid out in the product's box grid, is
// opened and closed by its lid (a 0.7 s lock after every lid movement, on real time), gives and
// takes units one at a time, and wears the product's printed label on two sides while it is
// closed. Units exist as objects only while it is open; its record (the inventory's and the save
// game's) keeps the count and, at every physics step, its pose. A box at rest (asleep or still, not
// in the hands, its lid still) or on a rack gets no per-frame calls: any move of it brings them
// back, and so do taking it from a rack, picking it up, its lid and the pool.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Tween.h"
#include "game/core/Interactable.h"
#include "game/core/SaveDataStock.h"

namespace tw {
class Collider;
class FieldReader;
class Scene;
class ShapeRenderer;
}  // namespace tw

namespace tillwick {

class BoxLidAnimation;
class BoxPlacingMode;
class BoxSO;
class Product;
class ProductSO;

class Box : public tw::Component, public IInteractable {
 public:
  static constexpr float m_ClosingBoxTime = 0.7f;
  static constexpr float m_AnimationTransitionTime = 0.7f;
  static constexpr float kJumpHeight = 0.3f, kJumpDuration = 0.3f, kRotateDuration = 0.3f, kScaleDuration = 0.2f;

  int m_ID = -1;
  // The printed faces of the icon (every shape under the icon object when none are named).
  std::vector<tw::ShapeRenderer*> m_ProductIconImage;
  tw::GameObject* m_IconCanvas = nullptr;
  BoxLidAnimation* m_Animation = nullptr;
  tw::Transform* m_ProductsParent = nullptr;
  // Outlined when looked at (every shape of the box itself when none are named).
  std::vector<tw::ShapeRenderer*> m_RenderersToHighlight;
  int DefaultProductLayer = 0;

  void Configure(tw::FieldReader& f);

  InteractactableType Type() const override { return InteractactableType::BOX; }
  bool ContinousInteraction() const override { return true; }
  InteractionType GetInteractionType() const override { return InteractionType::INSTANT; }
  std::string InstantInteractionHint() const override { return "Pick Up"; }
  bool InstantInteract() override;
  bool IsRacked() const override { return m_Racked; }

  BoxSize Size() const;
  bool IsOpen() const { return m_Data->IsOpen; }
  bool InAnimationTransition() const { return m_InAnimationTransition; }
  // The catalogue entry of the record's product; none for an empty box or an unknown product.
  const ProductSO* Product() const;
  int BoxID() const { return m_ID; }
  const tillwick::BoxSO* BoxSO() const { return m_BoxSO; }
  const std::vector<tw::ShapeRenderer*>& RenderersToHighlight() const { return m_RenderersToHighlight; }
  const std::shared_ptr<BoxData>& Data() const { return m_Data; }
  // Adopts a record (saved or racked) and rebuilds the box from it.
  void SetData(std::shared_ptr<BoxData> data);
  int ProductID() const { return m_Data->ProductID; }
  int ProductCount() const { return m_Data->ProductCount; }
  bool Full() const;
  bool HasProducts() const { return m_Data->ProductCount > 0; }
  const std::vector<tillwick::Product*>& Products() const { return m_Products; }
  bool SpawnedProducts() const { return m_SpawnedProducts; }
  bool IconShown() const;
  // The label key the icon wears ("" when it wears none).
  std::string IconTexture() const;

  bool Racked() const { return m_Racked; }
  void SetRacked(bool racked);
  // The box takes its product in; a new box lists its record and is filled as bought.
  void Setup(int productID, bool newBox);
  void Initialize();
  void OpenBox();
  void CloseBox(bool force);
  void PickUp();
  // The last unit placed, or none; an emptied box is free for any product of its size.
  tillwick::Product* GetProductFromBox();
  void AddProduct(int productID, tillwick::Product* unit);
  void SpawnProducts();
  void DespawnProducts();
  void SetIdle();
  // Ready for the pool: no units, closed, solid, still, empty.
  void ResetBox();
  // The height over a floor point above which no box lies yet (boxes stack there).
  static float StackTop(tw::Vec3 at);
  // Where deliveries land (Spots/DeliveryPoint), or none.
  static tw::Transform* DeliveryPoint(tw::Scene* scene);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void SetInAnimationTransition();
  void ShowIcon(bool shown);
  void SetIconProduct(const ProductSO* product);
  void SetUnitLayer(tillwick::Product* unit, int layer);
  void KillPending();
  void SetPlacingVolumes(bool on);
  void BackFromOutOfTheWorld();
  // Nothing for the physics steps to do until it moves: it lies still and nobody holds it.
  bool AtRest() const;

  const tillwick::BoxSO* m_BoxSO = nullptr;
  std::vector<tillwick::Product*> m_Products;
  std::shared_ptr<BoxData> m_Data = std::make_shared<BoxData>();
  bool m_SpawnedProducts = false;
  bool m_InAnimationTransition = false;
  bool m_Racked = false;
  bool m_IconShown = true;
  BoxPlacingMode* m_BoxPlacingMode = nullptr;
  tw::TweenPtr m_LockStep, m_CloseStep;
  // The placing volumes count overlaps only while the box is in the hands: a box lying still
  // then costs the physics nothing but its body.
  std::vector<tw::Collider*> m_PlacingVolumes;
  bool m_PlacingVolumesOn = true;
  // The pose the record was last given: a box lying still writes nothing.
  static constexpr unsigned long kNoPose = ~0ul;
  unsigned long m_RecordedPose = kNoPose;
};

}  // namespace tillwick
