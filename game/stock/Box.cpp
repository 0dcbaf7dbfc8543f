/*
 * Runs a product box on top of a shared BoxData record, which holds the product, count, lid state
 * and pose. Awake gathers the parts, then Setup gives the record a product, or SetData adopts an
 * existing record and Initialize rebuilds the box from it. OpenBox builds the unit objects from
 * the count; CloseBox marks the record closed at once and returns the units after a delay.
 * GetProductFromBox and AddProduct work at the tail of m_Products and change the count with it.
 * FixedUpdate copies the pose into the record until the box rests, and OnDisable swaps in a new
 * record.
 */
#include "game/stock/Box.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldReader.h"
#include "engine/graphics/ArtKit.h"
#include "engine/graphics/Renderables.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "game/core/BoxSO.h"
#include "game/core/GridLayout.h"
#include "game/core/IDManager.h"
#include "game/core/PlacingMode.h"
#include "game/core/ProductLooks.h"
#include "game/core/ProductSO.h"
#include "game/player/BoxPlacingMode.h"
#include "game/core/Interaction.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PlayerObjectHolder.h"
#include "game/stock/BoxLidAnimation.h"
#include "game/stock/InventoryManager.h"
#include "game/stock/Product.h"
#include "game/stock/ProductPool.h"

namespace tillwick {

namespace {

// Quiet lookups: a missing definition is reported by the caller in its own words.
const ProductSO* FindProduct(int id) {
  // An empty box carries product -1, so its lookup ends here without a search or a log line.
  if (id < 0) return nullptr;
  IDManager* ids = IDManager::Instance();
  if (!ids) return nullptr;
  for (const auto& p : ids->Products())
    if (p && p->ID == id) return p.get();
  return nullptr;
}

const BoxSO* FindBoxSO(int id) {
  IDManager* ids = IDManager::Instance();
  if (!ids) return nullptr;
  for (const auto& b : ids->Boxes())
    if (b && b->ID == id) return b.get();
  return nullptr;
}

int IgnoreRaycastLayer() {
  // Looked up by name on the first call and kept from then on, as this runs for every unit spawned
  // or added.
  static const int layer = tw::Layers::NameToLayer("Ignore Raycast");
  return layer;
}

}  // namespace

void Box::Configure(tw::FieldReader& f) {
  f.Read("m_ID", m_ID);
  f.Read("m_IconCanvas", m_IconCanvas);
  f.ReadComponents("m_ProductIconImage", m_ProductIconImage);
  f.ReadComponent("m_Animation", m_Animation);
  f.Read("m_ProductsParent", m_ProductsParent);
  f.ReadComponents("m_RenderersToHighlight", m_RenderersToHighlight);
}

void Box::Awake() {
  tw::GameObject* self = GetGameObject();
  // The parts Configure left empty get defaults here, so configured values win over the search
  // through the children.
  if (m_ProductIconImage.empty() && m_IconCanvas) m_ProductIconImage = m_IconCanvas->GetComponentsInChildren<tw::ShapeRenderer>(true);
  if (m_RenderersToHighlight.empty()) {
    // Shapes under the icon object are left out, so the printed label does not get the box's
    // outline.
    for (tw::ShapeRenderer* r : self->GetComponentsInChildren<tw::ShapeRenderer>(true))
      if (!m_IconCanvas || !r->GetGameObject()->GetTransform().IsChildOf(&m_IconCanvas->GetTransform())) m_RenderersToHighlight.push_back(r);
  }
  if (!m_Animation) m_Animation = self->GetComponent<BoxLidAnimation>();
  if (!m_ProductsParent) m_ProductsParent = &GetTransform();
  m_BoxPlacingMode = self->GetComponent<BoxPlacingMode>();
  if (!m_BoxPlacingMode)
    tw::Log::Error("Couldn't get box's BoxPlacingMode component");
  else
    m_BoxPlacingMode->m_Box = this;
  // This finds nothing if the IDManager is not up yet; Start then tries again, and until then
  // Size() falls back on the record.
  m_BoxSO = FindBoxSO(m_ID);
  if (m_BoxSO) m_Data->Size = m_BoxSO->BoxSize;
  for (tw::Collider* c : self->GetComponentsInChildren<tw::Collider>(true))
    if (c->GetGameObject()->GetComponent<PlacingTrigger>()) m_PlacingVolumes.push_back(c);
  // m_PlacingVolumesOn starts as true so that this first call passes the equality check and really
  // disables the colliders.
  SetPlacingVolumes(false);
  if (auto* body = self->GetComponent<tw::Rigidbody>()) body->OnFellOutOfWorld.Add(this, &Box::BackFromOutOfTheWorld);
}

// Returns a height relative to the point, 0 when nothing is stacked there. The sphere spans from
// the point to 3 units above it. A box whose origin is level with the point and which is 0.4 high
// gives 0 + 0.4 + 0.02 = 0.42, the 0.02 being a gap between stacked boxes.
float Box::StackTop(tw::Vec3 at) {
  tw::PhysicsWorld* world = tw::PhysicsWorld::Current();
  if (!world) return 0;
  float top = 0;
  for (tw::Collider* c : world->OverlapSphere(at + tw::Vec3{0, 1.5f, 0}, 1.5f, tw::kAllLayers, false)) {
    // The collider may sit on a child, so the box is sought upwards. Several colliders of one box
    // do no harm, since they yield the same height to the maximum.
    Box* box = c->GetGameObject()->GetComponentInParent<Box>();
    if (!box) continue;
    tw::Vec3 p = box->GetTransform().Position();
    // Counts a box as part of this stack if its origin is within 0.5 of the point on both
    // horizontal axes; neighbours the sphere merely touches are passed over.
    if (std::fabs(p.x - at.x) > 0.5f || std::fabs(p.z - at.z) > 0.5f) continue;
    top = std::max(top, p.y - at.y + BoxSizeDimensions(box->Size()).y + 0.02f);
  }
  return top;
}

tw::Transform* Box::DeliveryPoint(tw::Scene* scene) {
  tw::GameObject* spots = scene ? scene->Find("Spots") : nullptr;
  return spots ? spots->GetTransform().Find("DeliveryPoint") : nullptr;
}

// Paid stock is never lost: a box that fell out of the world (through a gap, or thrown over a
// wall) lands again where deliveries do, on top of what lies there.
void Box::BackFromOutOfTheWorld() {
  const ProductSO* product = Product();
  std::string what = product ? "A box of " + product->ProductName : std::string("An empty box");
  tw::Transform* point = DeliveryPoint(GetGameObject()->GetScene());
  // With nowhere to bring it back to, the box and its record are left as they are.
  if (!point) {
    tw::Log::Warning(what + " fell out of the world, and this scene has no delivery point to bring it back to");
    return;
  }
  tw::Vec3 at = point->Position();
  at.y += StackTop(at);
  GetTransform().SetPositionAndRotation(at, point->Rotation());
  // The record gets the new pose right here, and noting the transform's version keeps the next
  // FixedUpdate from writing the same pose again.
  m_Data->Transform = TransformData(at, point->Rotation());
  m_RecordedPose = GetTransform().Version();
  tw::Log::Warning(what + " fell out of the world; it is back at the delivery point");
}

void Box::SetPlacingVolumes(bool on) {
  // FixedUpdate calls this on every step of an unracked box, so the colliders are touched just
  // when the state changes.
  if (on == m_PlacingVolumesOn) return;
  m_PlacingVolumesOn = on;
  for (tw::Collider* c : m_PlacingVolumes) c->SetEnabled(on);
}

void Box::Start() {
  if (!m_BoxSO) m_BoxSO = FindBoxSO(m_ID);
  if (!m_BoxSO) tw::Log::Error("There's no BoxSO with ID: " + std::to_string(m_ID));
}

// Out of the pool (or enabled again): a box back in play records its pose from its first step.
void Box::OnEnable() { SetUpdating(true); }

// Back in the pool: nothing pending may touch the box's next life, which gets a record of its own.
void Box::OnDisable() {
  // Comes first because the waiting close step would otherwise call ShowIcon and DespawnProducts
  // on a box already put away.
  KillPending();
  m_InAnimationTransition = false;
  // Forgets the unit pointers without returning the units to their pool; that is DespawnProducts'
  // work, which ResetBox does.
  m_Products.clear();
  m_SpawnedProducts = false;
  m_Racked = false;
  // Others may still share the old record, so it is let go rather than cleared: resetting its
  // fields would wipe their data too.
  m_Data = std::make_shared<BoxData>();
  if (m_BoxSO) m_Data->Size = m_BoxSO->BoxSize;
  // No pose counts as recorded, so the first step of the next life writes the new record's pose.
  m_RecordedPose = kNoPose;
}

void Box::KillPending() {
  if (m_LockStep) m_LockStep->Kill();
  if (m_CloseStep) m_CloseStep->Kill();
  m_LockStep.reset();
  m_CloseStep.reset();
}

bool Box::InstantInteract() {
  // Picked up with no box mode to drive the hands, the player would be left holding it for good.
  if (PlayerInteraction* dispatcher = PlayerInteraction::Instance()) {
    const auto& modes = dispatcher->Interactions();
    if (std::none_of(modes.begin(), modes.end(), [](Interaction* m) { return m && m->Type == InteractactableType::BOX; }))
      return false;
  }
  // Leaves the rack before going into the hands, so that tag, placing mode and per-frame steps are
  // those of a loose box again.
  SetRacked(false);
  PickUp();
  return true;
}

// The catalogue entry wins over the record, whose size is the fallback for a box with no known
// BoxSO.
BoxSize Box::Size() const { return m_BoxSO ? m_BoxSO->BoxSize : m_Data->Size; }

const ProductSO* Box::Product() const { return FindProduct(m_Data->ProductID); }

bool Box::Full() const {
  const ProductSO* product = Product();
  // An empty box or one with an unknown product has no grid to compare with and is never full.
  if (!product) return false;
  return m_Data->ProductCount >= product->GridLayoutInBox.productCount;
}

bool Box::IconShown() const { return m_IconCanvas && m_IconCanvas->ActiveSelf(); }

std::string Box::IconTexture() const {
  // Reading the first face is enough, since SetIconProduct prints the same texture on all of them.
  if (m_ProductIconImage.empty() || !m_ProductIconImage.front()) return "";
  std::string key;
  return tw::kit::IsLabelTexture(m_ProductIconImage.front()->Texture, &key) ? key : "";
}

void Box::SetData(std::shared_ptr<BoxData> data) {
  if (!data) return;
  // The record is shared, not copied: later changes to count, lid or pose show to every other
  // holder of it.
  m_Data = std::move(data);
  SetUpdating(true);
  Initialize();
}

// The icon shows only on a closed box holding a product, and not while its hologram is out.
void Box::ShowIcon(bool shown) {
  // Remembers what was asked for even if the box holds nothing, so AddProduct and SetIdle can
  // apply it again once the contents change.
  m_IconShown = shown;
  bool holds = m_Data->ProductID > 0 && FindProduct(m_Data->ProductID);
  // With a placing mode present, it is told the two facts and the canvas is not touched here;
  // without one the canvas is switched directly.
  if (m_BoxPlacingMode) {
    m_BoxPlacingMode->SetHoldsProduct(holds);
    m_BoxPlacingMode->SetClosed(shown);
  } else if (m_IconCanvas) {
    m_IconCanvas->SetActive(shown && holds);
  }
}

void Box::SetIconProduct(const ProductSO* product) {
  if (!product) return;
  std::string texture = std::string(tw::kit::kLabelPrefix) + ProductLabelKey(product->ID);
  for (tw::ShapeRenderer* face : m_ProductIconImage)
    if (face) face->Texture = texture;
}

void Box::Setup(int productID, bool newBox) {
  const ProductSO* product = FindProduct(productID);
  if (!product) {
    tw::Log::Error("There's no ProductSO with ID: " + std::to_string(productID));
    return;
  }
  // Product, size and label are set for both kinds of call. With newBox false, as AddProduct uses
  // it, the method stops after them and leaves count, pose and inventory alone.
  m_Data->ProductID = productID;
  m_Data->Size = product->GridLayoutInBox.boxSize;
  SetIconProduct(product);
  if (!newBox) return;
  // The pose is written before the record is handed to the inventory, while the purchased amount
  // goes in afterwards, so AddBox sees the count from before the purchase.
  m_Data->Transform = TransformData(GetTransform().Position(), GetTransform().Rotation());
  if (InventoryManager* inventory = InventoryManager::Instance()) inventory->AddBox(m_Data);
  m_Data->ProductCount = product->ProductAmountOnPurchase;
  ShowIcon(true);
}

void Box::Initialize() {
  BoxData& d = *m_Data;
  tw::Quat r = d.Transform.Rotation;
  // A rotation of (nearly) zero length is no rotation at all, as in a record never given one;
  // identity takes its place.
  if (r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w < 1e-6f) r = tw::Quat::Identity();
  GetTransform().SetPositionAndRotation(d.Transform.Position, r);
  // A damaged record loads as a usable box: an unknown product or no units make it empty.
  if (d.ProductCount < 0) d.ProductCount = 0;
  const ProductSO* product = nullptr;
  if (d.ProductID != -1) {
    product = FindProduct(d.ProductID);
    if (!product)
      tw::Log::Warning("A saved box of size " + std::string(BoxSizeName(d.Size)) + " holds product " +
                       std::to_string(d.ProductID) + ", which the catalogue lacks; it loads as an empty box");
  }
  if (!product || d.ProductCount == 0) {
    d.ProductID = -1;
    d.ProductCount = 0;
    product = nullptr;
  }
  m_Products.clear();
  m_SpawnedProducts = false;
  if (product) SetIconProduct(product);
  // The lid is set closed without playing, as the starting pose for both cases; an open record
  // moves it on below.
  if (m_Animation) m_Animation->Sample(BoxLidAnimation::kClose);
  ShowIcon(!d.IsOpen);
  if (d.IsOpen) {
    if (m_Animation) m_Animation->Sample(BoxLidAnimation::kOpen);
    if (d.ProductCount >= 1) SpawnProducts();
    // A box saved open appears open with its units and then shuts by itself. The close is forced
    // so that a lid lock still running cannot stop it.
    CloseBox(true);
  }
}

void Box::SetUnitLayer(tillwick::Product* unit, int layer) {
  if (unit) unit->GetGameObject()->SetLayerRecursively(layer);
}

void Box::SpawnProducts() {
  const ProductSO* product = Product();
  if (m_Data->ProductCount > 0 && product) {
    // Caps the record itself at what the grid holds: a count of 20 in a grid of 12 becomes 12 for
    // good.
    m_Data->ProductCount = std::min(m_Data->ProductCount, product->GridLayoutInBox.productCount);
    const GridLayout& layout = product->GridLayoutInBox;
    tw::Quat angles = tw::Quat::Euler(layout.productAngles);
    tw::Vec3 scale = tw::Vec3{1, 1, 1} * layout.scaleMultiplier;
    // Starts at the number of units already out, so a repeated call adds the missing ones and no
    // duplicates.
    for (int i = int(m_Products.size()); i < m_Data->ProductCount; ++i) {
      tillwick::Product* unit = ProductPool::Get(*product, m_ProductsParent);
      // If the pool gives nothing, fewer units are out than the record counts; GetProductFromBox
      // checks for that difference.
      if (!unit) break;
      // The first unit's own layer is noted before it is overwritten, to be given back when units
      // leave the box. A unit already on the Ignore Raycast layer tells nothing and is not used.
      if (i == 0 && unit->GetGameObject()->Layer != IgnoreRaycastLayer()) DefaultProductLayer = unit->GetGameObject()->Layer;
      tw::Transform& t = unit->GetTransform();
      t.SetLocalPosition(ItemPosition::GetPosition(layout, i));
      t.SetLocalRotation(angles);
      t.SetLocalScale(scale);
      SetUnitLayer(unit, IgnoreRaycastLayer());
      m_Products.push_back(unit);
    }
  }
  // Set even if nothing was spawned: it means the units match an opened box, so OpenBox does not
  // try again.
  m_SpawnedProducts = true;
}

// Removes the objects but leaves the record's count alone, which is what lets the next OpenBox
// build the same units again.
void Box::DespawnProducts() {
  for (tillwick::Product* unit : m_Products) {
    // An inactive unit is skipped, so one that was already put away is not returned a second time.
    if (!unit || !unit->GetGameObject()->ActiveSelf()) continue;
    // A jump, turn or scaling begun by AddProduct could otherwise go on moving the unit after it
    // is back in the pool.
    tw::Tweens::Kill(&unit->GetTransform());
    SetUnitLayer(unit, DefaultProductLayer);
    ProductPool::Return(unit);
  }
  m_Products.clear();
  m_SpawnedProducts = false;
}

void Box::SetInAnimationTransition() {
  m_InAnimationTransition = true;
  SetUpdating(true);
  // The old timer has to go: for a forced close 0.5 s after opening, it would lift the lock at 0.7
  // s, although the new lid movement runs until 1.2 s.
  if (m_LockStep) m_LockStep->Kill();
  m_LockStep = tw::Tweens::DelayedCall(m_AnimationTransitionTime, [this] { m_InAnimationTransition = false; }, true);
  m_LockStep->SetLink(*GetGameObject());
}

void Box::OpenBox() {
  if (m_InAnimationTransition) return;
  SetInAnimationTransition();
  // A close still waiting would take away the units of the box just opened again.
  if (m_CloseStep) m_CloseStep->Kill();
  m_CloseStep.reset();
  ShowIcon(false);
  if (m_Animation) m_Animation->Play(BoxLidAnimation::kOpen);
  // Units can still be out if the close step was cancelled above before it ran; they are then kept
  // as they are.
  if (!m_SpawnedProducts) SpawnProducts();
  m_Data->IsOpen = true;
}

void Box::CloseBox(bool force) {
  if (!force && m_InAnimationTransition) return;
  SetInAnimationTransition();
  if (m_Animation) m_Animation->Play(BoxLidAnimation::kClose);
  // The record says closed from the start of the movement, while units and icon follow 0.7 s
  // later, when the lid has had its time.
  m_Data->IsOpen = false;
  if (m_CloseStep) m_CloseStep->Kill();
  m_CloseStep.reset();
  // An empty box has neither units to put away nor a label to show, so no step is needed.
  if (m_Data->ProductID == -1) return;
  m_CloseStep = tw::Tweens::DelayedCall(
      m_ClosingBoxTime,
      [this] {
        ShowIcon(true);
        if (m_SpawnedProducts) DespawnProducts();
      },
      true);
  m_CloseStep->SetLink(*GetGameObject());
}

void Box::PickUp() {
  PlayerObjectHolder* holder = PlayerObjectHolder::Instance();
  if (!holder) return;
  tw::Vec3 offset = m_BoxSO ? m_BoxSO->PositionOffset : tw::Vec3{};
  holder->HoldObject(GetGameObject(), offset, {0, 0, 0});
  // Switched on at once, so overlaps count from the moment of pick-up and not from the next
  // physics step.
  SetPlacingVolumes(true);
  SetUpdating(true);
}

tillwick::Product* Box::GetProductFromBox() {
  if (m_Data->ProductID == -1 || m_Data->ProductCount <= 0) return nullptr;
  // Units leave in reverse order of placing: with 5 inside, index 4 is taken and the count drops
  // to 4, which keeps the remaining units on slots 0 to 3.
  size_t index = size_t(m_Data->ProductCount - 1);
  // Happens on a closed box, whose units are not out, or after the pool ran short. The record
  // stays unchanged.
  if (index >= m_Products.size()) {
    tw::Log::Error("Box holds " + std::to_string(m_Data->ProductCount) + " products but only " +
                   std::to_string(m_Products.size()) + " are out; none taken");
    return nullptr;
  }
  tillwick::Product* unit = m_Products[index];
  m_Products.erase(m_Products.begin() + std::ptrdiff_t(index));
  m_Data->ProductCount -= 1;
  // SetIdle clears the list, but the unit is already held in the local pointer. Its parent and
  // pose are left to the caller.
  if (m_Data->ProductCount == 0) SetIdle();
  SetUnitLayer(unit, DefaultProductLayer);
  return unit;
}

void Box::AddProduct(int productID, tillwick::Product* unit) {
  if (!unit) return;
  // An empty box takes on the product of the first unit put in; an unknown product leaves the id
  // at -1 and is turned away by the next check.
  if (m_Data->ProductID == -1) Setup(productID, false);
  const ProductSO* product = FindProduct(productID);
  if (!product || m_Data->ProductID != productID) return;
  const GridLayout& layout = product->GridLayoutInBox;
  tw::Transform& t = unit->GetTransform();
  t.SetParent(m_ProductsParent, true);
  // The count before the increment is the free slot: with 4 units on slots 0 to 3, the new one
  // jumps to slot 4.
  tw::Tweens::LocalJump(t, ItemPosition::GetPosition(layout, m_Data->ProductCount), kJumpHeight, 1, kJumpDuration);
  tw::Tweens::LocalRotate(t, layout.productAngles, kRotateDuration);
  tw::Tweens::ScaleUniform(t, layout.scaleMultiplier, kScaleDuration);
  SetUnitLayer(unit, IgnoreRaycastLayer());
  m_Products.push_back(unit);
  m_Data->ProductCount += 1;
  m_SpawnedProducts = true;
  // The first unit changes whether the box holds a product, so the icon is worked out again from
  // the last request.
  ShowIcon(m_IconShown);
}

// Drops the unit pointers without returning the objects, so whoever has units out must take or
// despawn them first.
void Box::SetIdle() {
  m_Data->ProductID = -1;
  m_Data->ProductCount = 0;
  m_Products.clear();
  m_SpawnedProducts = false;
  ShowIcon(m_IconShown);
}

void Box::SetRacked(bool racked) {
  m_Racked = racked;
  // A racked box leaves the per-frame lists at its next step; one leaving the rack needs them.
  if (!racked) SetUpdating(true);
  GetGameObject()->Tag = racked ? "Racked Box" : "Untagged";
  if (m_BoxPlacingMode) m_BoxPlacingMode->SetRacked(racked);
  // An open box going onto a rack is shut by force, whatever its lid is doing; an open box leaving
  // one stays open.
  if (IsOpen()) {
    if (!racked) return;
    CloseBox(true);
  }
  // Neighbours on the rack touch it: what it overlapped while carried no longer counts.
  if (racked && m_BoxPlacingMode) m_BoxPlacingMode->ClearTriggers();
}

void Box::ResetBox() {
  // Must come before SetIdle, which empties the list this walks through.
  DespawnProducts();
  if (IsOpen()) {
    ShowIcon(true);
    if (m_Animation) m_Animation->Sample(BoxLidAnimation::kClose);
    m_Data->IsOpen = false;
  }
  tw::GameObject* self = GetGameObject();
  self->SetLayerRecursively(tw::Layers::NameToLayer("Interactable"));
  // The placing volumes stay triggers; the other colliders become solid again after whatever
  // carrying or racking did to them.
  for (tw::Collider* c : self->GetComponentsInChildren<tw::Collider>(true))
    if (!c->GetGameObject()->GetComponent<PlacingTrigger>()) c->IsTrigger = false;
  if (auto* body = self->GetComponent<tw::Rigidbody>()) {
    body->IsKinematic = false;
    body->Interpolate = true;
  }
  // Cancels the timers before the state is cleared, so no earlier close can act on the emptied
  // box.
  KillPending();
  m_InAnimationTransition = false;
  tw::Tweens::Kill(&GetTransform());
  if (m_Animation) m_Animation->Sample(BoxLidAnimation::kClose);
  SetIdle();
  SetUpdating(true);
}

bool Box::AtRest() const {
  if (m_InAnimationTransition) return false;
  PlayerObjectHolder* holder = PlayerObjectHolder::Instance();
  // A box in the hands never counts as resting, so its steps go on and its pose keeps reaching the
  // record.
  if (holder && holder->Carrying() && holder->CurrentObject() == GetGameObject()) return false;
  // An awake body may still be settling; the world puts it to sleep once it lies still.
  auto* body = GetGameObject()->GetComponent<tw::Rigidbody>();
  return !body || body->IsKinematic || body->IsSleeping();
}

void Box::FixedUpdate() {
  // A racked box stands still on its slot: the slot writes its pose into the record when it
  // goes there and when its rack is put down. It needs no steps until it leaves the rack.
  if (m_Racked) {
    SetUpdating(false);
    return;
  }
  // The transform's version stands in for comparing poses: an unchanged number means there is
  // nothing to write.
  if (unsigned long pose = GetTransform().Version(); pose != m_RecordedPose) {
    m_RecordedPose = pose;
    m_Data->Transform = TransformData(GetTransform().Position(), GetTransform().Rotation());
  }
  PlayerObjectHolder* holder = PlayerObjectHolder::Instance();
  // Settles the volumes from the actual holder at each step, which also turns them off after the
  // box was put down or thrown.
  SetPlacingVolumes(holder && holder->Carrying() && holder->CurrentObject() == GetGameObject());
  // The record holds the pose now; the next move of the box, whoever makes it (the physics
  // waking it, the hands, a teleport), brings the steps back before the record could fall behind.
  if (AtRest()) RestUntilMoved();
}

}  // namespace tillwick
