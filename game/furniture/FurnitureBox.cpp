/*
 * Carries a packed fixture's record through the life of a pooled box. Setup or SetData gives the
 * box its contents, and physics steps then keep the recorded pose current until the box comes to
 * rest, is held or is being opened. Opening plays the lid and shrink animation, resets the box and
 * returns it to the pool. Disabling swaps in a blank record, so a record held elsewhere is not
 * overwritten by the next use. A box that falls out of the world is put back on the delivery
 * stack.
 */
#include "game/furniture/FurnitureBox.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldReader.h"
#include "engine/graphics/Renderables.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "engine/runtime/Tween.h"
#include "game/core/IDManager.h"
#include "game/player/FurnitureBoxPlacingMode.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/stock/Box.h"
#include "game/stock/InventoryManager.h"

namespace tillwick {

void FurnitureBox::Configure(tw::FieldReader& f) {
  f.ReadComponent("m_ShelfIconImage", m_ShelfIconImage);
  std::string size;
  f.Read("m_Size", size);
  // With no size name read, m_Size keeps the value it already had.
  if (!size.empty()) {
    std::optional<BoxSize> s = BoxSizeFromName(size);
    if (!s) f.Fail("m_Size", "names no box size \"" + size + "\"");
    m_Size = *s;
  }
  f.Read("m_Lid", m_Lid);
  f.Read("m_LidOpenAngles", m_LidOpenAngles);
  f.Read("m_PositionOffset", m_PositionOffset);
  f.Read("m_RotationOffset", m_RotationOffset);
  f.Read("m_FurnitureSpawnPosition", m_FurnitureSpawnPosition);
  f.Read("m_AnimationDuration", m_AnimationDuration);
  f.Read("m_ScalingDownTime", m_ScalingDownTime);
  f.ReadComponent("m_Collider", m_Collider);
}

void FurnitureBox::Awake() {
  if (!m_Collider) m_Collider = GetGameObject()->GetComponent<tw::Collider>();
  // The closed pose is taken once, before any opening; OpenBox turns the lid relative to it and
  // ResetBox returns to it.
  if (m_Lid) m_LidClosed = m_Lid->LocalRotation();
  m_Data->Size = m_Size;
  if (auto* placing = GetGameObject()->GetComponent<FurnitureBoxPlacingMode>()) placing->m_Box = this;
  if (auto* body = GetGameObject()->GetComponent<tw::Rigidbody>())
    body->OnFellOutOfWorld.Add(this, &FurnitureBox::BackFromOutOfTheWorld);
}

namespace {
// The height over a floor point above which no box lies: product boxes and furniture boxes both
// stack at the delivery point.
float StackTop(tw::Vec3 at, const FurnitureBox* self) {
  float top = Box::StackTop(at);
  tw::PhysicsWorld* world = tw::PhysicsWorld::Current();
  if (!world) return top;
  // A sphere of radius 1.5 centred 1.5 above the point reaches from the point itself up to 3 above
  // it.
  for (tw::Collider* c : world->OverlapSphere(at + tw::Vec3{0, 1.5f, 0}, 1.5f, tw::kAllLayers, false)) {
    FurnitureBox* box = c->GetGameObject()->GetComponentInParent<FurnitureBox>();
    if (!box || box == self) continue;
    tw::Vec3 p = box->GetTransform().Position();
    // Boxes more than 0.6 to the side on either axis are beside the stack, not in it.
    if (std::fabs(p.x - at.x) > 0.6f || std::fabs(p.z - at.z) > 0.6f) continue;
    // The box's position is taken as its underside. One lying 0.4 above the point and 0.3 high
    // gives 0.4 + 0.3 + 0.02 = 0.72, the last part being a small gap.
    top = std::max(top, p.y - at.y + BoxSizeDimensions(box->Data()->Size).y + 0.02f);
  }
  return top;
}
}  // namespace

// Paid furniture is never lost: a box that fell out of the world lands again where deliveries
// do, on top of what lies there.
void FurnitureBox::BackFromOutOfTheWorld() {
  IDManager* ids = IDManager::Instance();
  const FurnitureSO* so = ids && m_Data->FurnitureID >= 0 ? ids->FurnitureSO(m_Data->FurnitureID) : nullptr;
  std::string what = so ? "A box of " + so->FurnitureName : std::string("A furniture box");
  tw::Transform* point = Box::DeliveryPoint(GetGameObject()->GetScene());
  if (!point) {
    tw::Log::Warning(what + " fell out of the world, and this scene has no delivery point to bring it back to");
    return;
  }
  tw::Vec3 at = point->Position();
  // StackTop gives a height relative to the point, so it is added to the point's own height.
  at.y += StackTop(at, this);
  GetTransform().SetPositionAndRotation(at, point->Rotation());
  // The record is written here rather than left to the next step, and the version is stored after
  // the move, so that step does not take the same pose for a new one.
  m_Data->Transform = TransformData(at, point->Rotation());
  m_RecordedPose = GetTransform().Version();
  tw::Log::Warning(what + " fell out of the world; it is back at the delivery point");
}

// Out of the pool (or enabled again): back in play, it records its pose from its first step.
void FurnitureBox::OnEnable() { SetUpdating(true); }

// Back in its pool it is an empty box: the next user gets a record of its own.
void FurnitureBox::OnDisable() {
  // A new object replaces the record instead of being cleared in place: whoever still shares the
  // old one keeps its values.
  m_Data = std::make_shared<FurnitureBoxData>();
  m_Data->Size = m_Size;
  m_Opening = false;
  // Forgetting the recorded version makes the first step of the next use write its pose, even if
  // the transform has not changed since.
  m_RecordedPose = ~0ul;
}

bool FurnitureBox::InstantInteract() {
  PickUp();
  return true;
}

void FurnitureBox::ShowName() {
  if (!m_ShelfIconImage) return;
  IDManager* ids = IDManager::Instance();
  const FurnitureSO* so = ids && m_Data->FurnitureID >= 0 ? ids->FurnitureSO(m_Data->FurnitureID) : nullptr;
  m_ShelfIconImage->Text = so ? so->FurnitureName : "";
}

void FurnitureBox::Setup(int furnitureID, bool newBox) {
  // A new box must not write into a record that is already shared. With newBox false the current
  // record is kept and not listed again.
  if (newBox) m_Data = std::make_shared<FurnitureBoxData>();
  m_Data->FurnitureID = furnitureID;
  IDManager* ids = IDManager::Instance();
  // An unknown id leaves the size in the record as it was.
  if (const FurnitureSO* so = ids ? ids->FurnitureSO(furnitureID) : nullptr) m_Data->Size = so->BoxSize;
  // The id, size and pose are all in place before the record is added to the inventory below.
  m_Data->Transform = TransformData(GetTransform().Position(), GetTransform().Rotation());
  ShowName();
  if (newBox)
    if (InventoryManager* inventory = InventoryManager::Instance()) inventory->AddBox(m_Data);
}

void FurnitureBox::SetData(std::shared_ptr<FurnitureBoxData> data) {
  if (!data) return;
  // The record is shared, not copied, so later pose writes go straight into the one the caller
  // passed in.
  m_Data = std::move(data);
  SetUpdating(true);
  tw::Quat r = m_Data->Transform.Rotation;
  // A rotation of practically zero length cannot be used, so the box stands unrotated instead.
  if (r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w < 1e-6f) r = tw::Quat::Identity();
  GetTransform().SetPositionAndRotation(m_Data->Transform.Position, r);
  ShowName();
}

void FurnitureBox::FixedUpdate() {
  // In the hands it rides with the view; the record keeps where it last lay.
  PlayerObjectHolder* holder = PlayerObjectHolder::Instance();
  // While opening, the record is left alone too, as it has already been taken out of the inventory
  // by the interaction that opens the box.
  if (m_Opening || (holder && holder->Carrying() && holder->CurrentObject() == GetGameObject())) return;
  // The version changes when the transform does, so an unmoved box skips the write.
  if (unsigned long pose = GetTransform().Version(); pose != m_RecordedPose) {
    m_RecordedPose = pose;
    m_Data->Transform = TransformData(GetTransform().Position(), GetTransform().Rotation());
  }
  // A box lying still costs nothing: its next move, whoever makes it, brings the steps back
  // before the record could fall behind. An awake body may still be settling.
  auto* body = GetGameObject()->GetComponent<tw::Rigidbody>();
  if (!body || body->IsKinematic || body->IsSleeping()) RestUntilMoved();
}

void FurnitureBox::PickUp() {
  // A resting box gets no steps; they are switched on again here so that its pose is followed once
  // it leaves the hands.
  SetUpdating(true);
  if (PlayerObjectHolder* holder = PlayerObjectHolder::Instance())
    holder->HoldObject(GetGameObject(), m_PositionOffset, m_RotationOffset);
}

tw::Vec3 FurnitureBox::FurnitureSpawnPosition() const {
  return m_FurnitureSpawnPosition ? m_FurnitureSpawnPosition->Position() : GetTransform().Position();
}

void FurnitureBox::OpenBox() {
  // Stays set until OnDisable clears it on the way into the pool, so no step records a pose during
  // the animation.
  m_Opening = true;
  SetUpdating(true);
  // The fixture appears at or near the box, so the shrinking box must not stay solid in its way.
  if (m_Collider) m_Collider->SetEnabled(false);
  tw::Transform& t = GetTransform();
  if (m_Lid) tw::Tweens::LocalRotate(*m_Lid, m_LidClosed * tw::Quat::Euler(m_LidOpenAngles), m_ScalingDownTime);
  tw::GameObject* self = GetGameObject();
  auto seq = tw::Tweens::Sequence();
  // The wait is as long as the lid's turn, so shrinking starts once the lid is open: with the
  // default times 0.3 + 0.35 = 0.65 seconds in all.
  seq->AppendInterval(m_ScalingDownTime);
  seq->Append(tw::Tweens::ScaleUniform(t, 0, m_AnimationDuration));
  // The reset runs before the return, so the pool receives a closed box of full size. The collider
  // was switched off by the opening, not by the reset, and is therefore switched on here.
  seq->AppendCallback([this, self] {
    ResetBox();
    if (tw::ObjectPool* pool = tw::ObjectPool::Current()) pool->Return(self);
    if (m_Collider) m_Collider->SetEnabled(true);
  });
}

void FurnitureBox::ResetBox() {
  // Colliders carrying a PlacingTrigger keep their trigger setting; the others under the box,
  // inactive ones included, become solid again.
  for (tw::Collider* c : GetGameObject()->GetComponentsInChildren<tw::Collider>(true))
    if (!c->GetGameObject()->GetComponent<PlacingTrigger>()) c->IsTrigger = false;
  if (auto* body = GetGameObject()->GetComponent<tw::Rigidbody>()) {
    body->IsKinematic = false;
    body->Interpolate = true;
  }
  if (m_Lid) {
    tw::Tweens::Kill(m_Lid);
    m_Lid->SetLocalRotation(m_LidClosed);
  }
  // The scale tween has to go before the scale is set, or it would overwrite the full size on its
  // next update.
  tw::Tweens::Kill(&GetTransform());
  GetTransform().SetLocalScale({1, 1, 1});
  // This writes -1 into the current record itself, so a caller that still needs the id or the
  // inventory entry must deal with it before resetting.
  SetIdle();
  SetUpdating(true);
}

}  // namespace tillwick
