/*
 * Keeps one slot of a rack, holding three things in step: the boxes standing on it, the record
 * that lists their data, and the registry entry for its product. Loading goes through SetData,
 * which empties the slot and rebuilds its boxes from the record. In play, AddBox and
 * TakeBoxFromRack treat the slot as a stack, and the box's data moves between the slot's record
 * and the inventory. A single delayed call per slot turns the collider of the box put in last back
 * on once it has slid into place.
 */
#include "game/stock/RackSlot.h"

#include <algorithm>

#include "engine/content/FieldReader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Pool.h"
#include "game/core/BoxSO.h"
#include "game/core/CatalogueEnums.h"
#include "game/core/GridLayout.h"
#include "game/core/IDManager.h"
#include "game/core/Interaction.h"
#include "game/player/Highlightable.h"
#include "game/player/PlayerInteraction.h"
#include "game/stock/Box.h"
#include "game/stock/BoxGenerator.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/Label.h"
#include "game/stock/Rack.h"
#include "game/stock/RackManager.h"

namespace tillwick {

namespace {

// Slide, turn and settle times of a box put on the slot.
constexpr float kMoveDuration = 0.3f;
constexpr float kRotateDuration = 0.3f;
constexpr float kScaleDuration = 0.2f;

const BoxSO* FindBoxModel(int boxID) {
  IDManager* ids = IDManager::Instance();
  if (!ids || boxID < 0) return nullptr;
  for (const auto& b : ids->Boxes())
    if (b && b->ID == boxID) return b.get();
  return nullptr;
}

// The box's own solid collider (its placing volumes are children and stay as the box sets them).
tw::Collider* SolidCollider(Box* box) { return box ? box->GetGameObject()->GetComponent<tw::Collider>() : nullptr; }

// On a slot a box is held still by the slot: kinematic and without a body of its own in the
// physics (its collider stays as a fixed obstacle that moves with the rack), so a full back room
// costs the physics step nothing. Off the slot it has its body again.
void HoldOnSlot(Box* box, bool held) {
  auto* body = box->GetGameObject()->GetComponent<tw::Rigidbody>();
  if (!body) return;
  if (held) {
    body->IsKinematic = true;
    // Cleared so that no old motion is left over when the body is enabled again.
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  body->SetEnabled(!held);
}

}  // namespace

void RackSlot::Configure(tw::FieldReader& f) {
  f.ReadComponent("m_Highlightable", m_Highlightable);
  f.Read("m_InteractionPosition", m_InteractionPosition);
  f.ReadComponent("m_Label", m_Label);
}

void RackSlot::Awake() {
  m_Rack = GetGameObject()->GetComponentInParent<tillwick::Rack>(true);
  if (m_Label && !HasLabel()) m_Label->DisableTag();
}

void RackSlot::Start() {
  if (!m_Rack) tw::Log::Error("Rack slot doesn't have a Rack parent");
}

bool RackSlot::InstantInteract() {
  PlayerInteraction* p = PlayerInteraction::Instance();
  if (!p || !HasBox()) return false;
  // Without a box mode to carry it, the box would leave the slot for nowhere.
  const auto& modes = p->Interactions();
  if (std::none_of(modes.begin(), modes.end(), [](Interaction* m) { return m && m->Type == InteractactableType::BOX; }))
    return false;
  // The box leaves the slot first, so it has its collider and body back before the player's box
  // mode takes it.
  Box* box = TakeBoxFromRack();
  if (!box) return false;
  p->SetCurrentInteractable(box);
  p->Interact(false, false);
  return true;
}

const BoxSO* RackSlot::BoxModel() const {
  // The model is looked up again when the id has changed, and also when the last search for a
  // valid id found nothing, so a model missed earlier can still turn up.
  if (m_CachedBoxID != m_Data->BoxID || (!m_CachedBoxSO && m_Data->BoxID >= 0)) {
    m_CachedBoxID = m_Data->BoxID;
    m_CachedBoxSO = FindBoxModel(m_CachedBoxID);
  }
  return m_CachedBoxSO;
}

bool RackSlot::Full() const {
  // An empty slot is never full, whatever its model, since its next box sets the model anew.
  if (!m_Data || m_Data->RackedBoxDatas.empty()) return false;
  const BoxSO* model = BoxModel();
  // A slot of a model the catalogue lacks takes no more boxes.
  return !model || m_Data->BoxCount() >= model->GridLayout.boxCount;
}

void RackSlot::SetData(std::shared_ptr<RackSlotData> data) {
  // The reset runs while the old record is still in place, so the slot is unlisted under its old
  // product and its old boxes go to the pool. A null record becomes an empty one, so m_Data can be
  // read without a check.
  ResetForPool();
  m_Data = data ? std::move(data) : std::make_shared<RackSlotData>();
  Initialize();
}

tw::Vec3 RackSlot::InteractionPosition() const {
  // Without an interaction point in the template, the slot's own pose is used.
  return (m_InteractionPosition ? *m_InteractionPosition : GetTransform()).Position();
}

tw::Quat RackSlot::InteractionRotation() const {
  return (m_InteractionPosition ? *m_InteractionPosition : GetTransform()).Rotation();
}

void RackSlot::EnableBoxColliders(bool enable) {
  // A box still sliding in gets its collider from the timer, or at once when taken.
  if (enable) CancelColliderEnabler();
  for (Box* box : m_Boxes)
    if (tw::Collider* c = SolidCollider(box)) c->SetEnabled(enable);
}

// Makes the box model id usable before anything is laid out by it. An id the catalogue lacks, or
// -1 with boxes present, is replaced by the model that fits the first box's size. If there is
// none, the id ends as -1; the slot then counts as full and gives no box out. An empty slot with
// an unknown id simply goes back to -1.
void RackSlot::GuardBoxModel() {
  RackSlotData& d = *m_Data;
  bool unknown = d.BoxID != -1 && !FindBoxModel(d.BoxID);
  bool missing = d.BoxID == -1 && !d.RackedBoxDatas.empty();
  if (!unknown && !missing) return;
  if (d.RackedBoxDatas.empty()) {
    d.BoxID = -1;
    return;
  }
  IDManager* ids = IDManager::Instance();
  const BoxSO* model = ids && d.RackedBoxDatas.front() ? ids->BoxSOBySize(d.RackedBoxDatas.front()->Size) : nullptr;
  int was = d.BoxID;
  d.BoxID = model ? model->ID : -1;
  tw::Log::Warning(GetGameObject()->Name + ": the saved box model " + std::to_string(was) +
                   (unknown ? " is not in the catalogue" : " is missing") + "; the slot takes box model " +
                   std::to_string(d.BoxID) + " of its first box's size");
}

void RackSlot::Initialize() {
  m_Boxes.clear();
  RackSlotData& d = *m_Data;
  // Null entries of a damaged record hold no box.
  d.RackedBoxDatas.erase(std::remove(d.RackedBoxDatas.begin(), d.RackedBoxDatas.end(), nullptr), d.RackedBoxDatas.end());
  GuardBoxModel();
  if (d.RackedBoxDatas.empty()) {
    if (HasLabel()) SetLabel();
  } else {
    BoxGenerator* generator = BoxGenerator::Instance();
    const BoxSO* model = BoxModel();
    float scale = model ? model->GridLayout.scaleMultiplier : 1.0f;
    for (const std::shared_ptr<BoxData>& record : d.RackedBoxDatas) {
      // The saved pose is in world space, so the rack has to stand at its own pose by now;
      // Rack::Initialize sets that first.
      Box* box = generator ? generator->SpawnBox(record->Transform.Position, record->Transform.Rotation, record, &GetTransform())
                           : nullptr;
      if (!box) {
        tw::Log::Error(GetGameObject()->Name + ": a racked box of size " + std::string(BoxSizeName(record->Size)) +
                       " couldn't be made");
        continue;
      }
      box->SetRacked(true);
      // Set at once to the scale that AddBox reaches with a tween.
      box->GetTransform().SetLocalScale(tw::Vec3{1, 1, 1} * scale);
      if (auto* body = box->GetGameObject()->GetComponent<tw::Rigidbody>()) body->Interpolate = false;
      HoldOnSlot(box, true);
      m_Boxes.push_back(box);
      AddToHighlights(box, true);
    }
    SetLabel();
  }
  Register(d.ProductID);
}

void RackSlot::AddBox(int boxID, Box* box) {
  if (!box) return;
  RackSlotData& d = *m_Data;
  if (!HasBox()) {
    // Only the first box decides the slot's product and model. The registry is keyed by product,
    // so the old entry goes before ProductID is overwritten.
    if (HasLabel()) Unregister(d.ProductID);
    d.Clear();
    d.ProductID = box->ProductID();
    d.BoxID = boxID;
    Register(d.ProductID);
    SetLabel();
  }
  const BoxSO* model = BoxModel();
  BoxGridLayout layout = model ? model->GridLayout : BoxGridLayout{};
  // The count is taken before the new record is added, so it is the new box's index: with two
  // boxes on the slot, the third goes to position 2.
  tw::Vec3 target = ItemPosition::GetPosition(layout, d.BoxCount());

  if (tw::Collider* collider = SolidCollider(box)) {
    // There is one timer per slot. If the previous box is still sliding in, its collider is
    // switched on now, before the timer is given to the new box.
    CancelColliderEnabler();
    collider->SetEnabled(false);
    // The box may be gone when the timer fires, so the callback goes through a handle and not a
    // bare pointer.
    tw::Handle<tw::GameObject> object(box->GetGameObject());
    m_EnablingBox = box;
    m_ColliderEnabler = tw::Tweens::DelayedCall(
        kColliderDelay,
        [this, object] {
          m_ColliderEnabler.reset();
          m_EnablingBox = nullptr;
          if (tw::GameObject* o = object.Get())
            if (auto* c = o->GetComponent<tw::Collider>()) c->SetEnabled(true);
        },
        true);
    // Linked to the slot's object because the callback uses this slot.
    m_ColliderEnabler->SetLink(*GetGameObject());
  }

  // Held by the slot, not by gravity: a body left dynamic would fall out of the stack.
  HoldOnSlot(box, true);
  tw::Transform& t = box->GetTransform();
  // Keeps the world pose, so the slide starts from where the box was let go.
  t.SetParent(&GetTransform(), true);
  // The record takes the pose the box lands in (a racked box does not write it itself).
  tw::Tweens::LocalMove(t, target, kMoveDuration)->OnComplete([this, object = tw::Handle<tw::GameObject>(box->GetGameObject()), box] {
    // The box may have been taken or pooled during the slide; its pose is then no longer this
    // slot's to write.
    if (object.Get() && std::find(m_Boxes.begin(), m_Boxes.end(), box) != m_Boxes.end()) WriteBoxPose(box);
  });
  tw::Tweens::LocalRotate(t, layout.boxAngle, kRotateDuration);
  tw::Tweens::ScaleUniform(t, layout.scaleMultiplier, kScaleDuration);

  m_Boxes.push_back(box);
  // Saved where it is going, so a save while it slides in finds it on its place.
  box->Data()->Transform =
      TransformData(GetTransform().TransformPoint(target), GetTransform().Rotation() * tw::Quat::Euler(layout.boxAngle));
  d.RackedBoxDatas.push_back(box->Data());
  AddToHighlights(box, true);
  // On the slot the record belongs to the slot's list, so it leaves the inventory; TakeBoxFromRack
  // does the reverse.
  if (InventoryManager* inventory = InventoryManager::Instance()) inventory->RemoveBox(box->Data());
  // SetLabel above ran before this box was recorded, so the count is shown again here.
  if (m_Label) m_Label->SetProductCount(d.TotalProductCount());
}

Box* RackSlot::TakeBoxFromRack() {
  RackSlotData& d = *m_Data;
  if (m_Boxes.empty() || d.RackedBoxDatas.empty() || d.BoxID == -1) return nullptr;
  // The last box in is the first out, and its record is the last in the list, as AddBox adds both
  // at the end.
  Box* box = m_Boxes.back();
  m_Boxes.pop_back();
  std::shared_ptr<BoxData> record = d.RackedBoxDatas.back();
  d.RackedBoxDatas.pop_back();
  AddToHighlights(box, false);
  HoldOnSlot(box, false);
  if (InventoryManager* inventory = InventoryManager::Instance()) inventory->AddBox(record);
  if (d.RackedBoxDatas.empty()) {
    d.Clear();
    Unregister(d.ProductID);
  }
  // Only a timer that belongs to this box is stopped; one for another box goes on.
  if (m_ColliderEnabler && m_EnablingBox == box) CancelColliderEnabler();
  if (tw::Collider* c = SolidCollider(box)) c->SetEnabled(true);
  if (m_Label) m_Label->SetProductCount(d.TotalProductCount());
  return box;
}

void RackSlot::WriteBoxPose(Box* box) {
  const tw::Transform& t = box->GetTransform();
  box->Data()->Transform = TransformData(t.Position(), t.Rotation());
}

void RackSlot::WriteBoxPoses() {
  for (Box* box : m_Boxes) WriteBoxPose(box);
}

// Stops the timer and does its work early: the waiting box gets its collider now, so it can't be
// left without one. With no timer running, nothing happens.
void RackSlot::CancelColliderEnabler() {
  if (!m_ColliderEnabler) return;
  m_ColliderEnabler->Kill();
  m_ColliderEnabler.reset();
  if (m_EnablingBox)
    if (tw::Collider* c = SolidCollider(m_EnablingBox)) c->SetEnabled(true);
  m_EnablingBox = nullptr;
}

void RackSlot::SetLabel() {
  if (!m_Label) return;
  if (m_Data->ProductID <= 0) {
    m_Label->DisableTag();
    return;
  }
  // The tag is set up for this slot only when hidden; one already shown just gets a new icon and
  // count.
  if (!m_Label->IsShown()) m_Label->RackSetup(this);
  m_Label->SetProductIcon(m_Data->ProductID);
  m_Label->SetProductCount(m_Data->TotalProductCount());
}

bool RackSlot::ClearLabel() {
  // Units count here, not boxes, so a slot with only empty boxes can lose its label. The id is
  // reset after Unregister, which needs it to find the entry.
  if (m_Data->TotalProductCount() > 0) return false;
  Unregister(m_Data->ProductID);
  m_Data->ProductID = -1;
  if (m_Label) m_Label->DisableTag();
  return true;
}

// Only the registry entry goes. The record keeps its product, so the slot can be listed under it
// again after placing.
void RackSlot::RemoveFromRackManagerWhileCarrying() { Unregister(m_Data->ProductID); }

void RackSlot::AddBackToRackManagerAfterPlaced() { Register(m_Data->ProductID); }

void RackSlot::ResetForPool() {
  // Comes first, while the waiting box still belongs to the slot, so the box goes to the pool with
  // its collider on.
  CancelColliderEnabler();
  Unregister(m_Data->ProductID);
  tw::ObjectPool* pool = tw::ObjectPool::Current();
  for (Box* box : m_Boxes) {
    // Taken off the outlines before pooling, or the rack would go on highlighting a box used
    // elsewhere.
    AddToHighlights(box, false);
    HoldOnSlot(box, false);
    box->ResetBox();
    if (pool)
      pool->Return(box->GetGameObject());
    else
      box->GetGameObject()->SetActive(false);
  }
  m_Boxes.clear();
  // A new record is made instead of clearing the old one, which the saved rack may still share.
  m_Data = std::make_shared<RackSlotData>();
  if (m_Label) m_Label->DisableTag();
}

void RackSlot::Register(int productID) {
  if (RackManager* manager = RackManager::Instance()) manager->AddRackSlot(productID, this);
}

void RackSlot::Unregister(int productID) {
  if (RackManager* manager = RackManager::Instance()) manager->RemoveRackSlot(productID, this);
}

void RackSlot::AddToHighlights(Box* box, bool add) {
  if (!box) return;
  // A box is outlined both with its slot and with the whole rack, so its renderers join or leave
  // both sets together.
  const auto& renderers = box->RenderersToHighlight();
  if (m_Highlightable) m_Highlightable->AddOrRemoveRenderer(renderers, add);
  if (m_Rack) m_Rack->AddOrRemoveRenderer(renderers, add);
}

}  // namespace tillwick
