/*
 * Shows the store's status with two faces and lets the player flip it. An interaction changes the
 * status alone; the status event then comes back to StatusChanged, which animates one face out and
 * the other in, so a change made elsewhere, such as closing for a new day, moves the sign too.
 */
#include "game/days/StoreStatusSign.h"

#include "engine/content/FieldReader.h"
#include "engine/runtime/Tween.h"
#include "game/days/StoreStatus.h"
#include "game/core/Onboarding.h"

namespace tillwick {

void StoreStatusSign::Configure(tw::FieldReader& f) {
  f.Read("m_OpenFace", m_OpenFace);
  f.Read("m_ClosedFace", m_ClosedFace);
  f.Read("m_NormalScale", m_NormalScale);
  f.Read("m_PunchForce", m_PunchForce);
  f.Read("m_PunchDuration", m_PunchDuration);
  f.Read("m_ScaleDuration", m_ScaleDuration);
  f.Read("m_PunchVibrato", m_PunchVibrato);
}

std::string StoreStatusSign::InstantInteractionHint() const {
  StoreStatus* status = StoreStatus::Instance();
  return status && status->IsOpen() ? "Close Store" : "Open Store";
}

bool StoreStatusSign::InstantInteract() {
  StoreStatus* status = StoreStatus::Instance();
  if (!status) return false;
  status->SetIsOpen(!status->IsOpen());
  // The tutorial moves on only if it is waiting at the open-store step.
  if (IOnboarding* onboarding = IOnboarding::Current())
    if (onboarding->Step() == IOnboarding::OpenStore) onboarding->NextStep(0, false);
  return false;
}

void StoreStatusSign::Start() {
  StoreStatus* status = StoreStatus::Instance();
  // With no status object the sign shows the closed face.
  bool open = status && status->IsOpen();
  for (tw::GameObject* face : {m_OpenFace, m_ClosedFace})
    if (face) face->GetTransform().SetLocalScale(m_NormalScale);
  // Set directly, without animation, because this is the starting state and not a change.
  if (m_OpenFace) m_OpenFace->SetActive(open);
  if (m_ClosedFace) m_ClosedFace->SetActive(!open);
  // The subscription ends with the sign.
  if (status) status->onStoreStatusChaned.Add(this, &StoreStatusSign::StatusChanged);
}

void StoreStatusSign::StatusChanged(bool open) {
  HideFace(open ? m_ClosedFace : m_OpenFace);
  ShowFace(open ? m_OpenFace : m_ClosedFace);
}

void StoreStatusSign::HideFace(tw::GameObject* face) {
  if (!face) return;
  tw::Transform& t = face->GetTransform();
  // A quick second flip can find earlier tweens still running on this transform; they would
  // compete for its scale.
  tw::Tweens::Kill(&t);
  // A killed tween may stop part-way, so the punch starts from the full scale.
  t.SetLocalScale(m_NormalScale);
  if (!tw::TweenManager::Get()) {  // nothing animates (tools): go straight to the end
    face->SetActive(false);
    return;
  }
  // Punch, shrink to nothing, then deactivate: the face has to stay active until the shrinking is
  // done.
  tw::Tweens::Sequence()
      ->Append(tw::Tweens::PunchScale(t, m_NormalScale * m_PunchForce, m_PunchDuration, m_PunchVibrato))
      ->Append(tw::Tweens::Scale(t, {0, 0, 0}, m_ScaleDuration))
      ->AppendCallback([face] { face->SetActive(false); })
      ->SetLink(*face);
}

void StoreStatusSign::ShowFace(tw::GameObject* face) {
  if (!face) return;
  tw::Transform& t = face->GetTransform();
  tw::Tweens::Kill(&t);
  face->SetActive(true);
  if (!tw::TweenManager::Get()) {
    t.SetLocalScale(m_NormalScale);
    return;
  }
  // Starts from nothing, then grows and punches, the reverse of hiding. With a normal scale of 2
  // and a force of 0.1 the punch is 0.2.
  t.SetLocalScale({0, 0, 0});
  tw::Tweens::Sequence()
      ->Append(tw::Tweens::Scale(t, m_NormalScale, m_ScaleDuration))
      ->Append(tw::Tweens::PunchScale(t, m_NormalScale * m_PunchForce, m_PunchDuration, m_PunchVibrato))
      ->SetLink(*face);
}

}  // namespace tillwick
