/*
 * Turns a box's flaps between their closed and open rotations. Configure finds the hinges, Awake
 * records their closed rotations, and Target derives each end pose from those; Play tweens towards
 * it while Sample sets it at once. Both stop running tweens first, so the latest call decides the
 * pose.
 */
#include "game/stock/BoxLidAnimation.h"

#include "engine/content/FieldReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Tween.h"

namespace tillwick {

void BoxLidAnimation::Configure(tw::FieldReader& f) {
  f.Read("m_Duration", m_Duration);
  // Without a list the lid simply has no flaps, and playing a clip moves nothing.
  const nlohmann::json* list = f.Raw("m_Flaps");
  if (!list) return;
  if (!list->is_array()) f.Fail("m_Flaps", "is not a list of {\"Flap\", \"OpenAngles\"}");
  tw::GameObject* self = GetGameObject();
  for (const auto& item : *list) {
    if (!item.is_object() || !item.contains("Flap") || !item["Flap"].is_string() || !item.contains("OpenAngles") ||
        !item["OpenAngles"].is_array() || item["OpenAngles"].size() != 3)
      f.Fail("m_Flaps", "is not a list of {\"Flap\", \"OpenAngles\"}");
    Flap flap;
    tw::Transform* hinge = self->GetTransform().Find(item["Flap"].get<std::string>());
    if (!hinge) f.Fail("m_Flaps", "names no child \"" + item["Flap"].get<std::string>() + "\"");
    flap.Hinge = hinge;
    const auto& a = item["OpenAngles"];
    flap.OpenAngles = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
    m_Flaps.push_back(flap);
  }
}

void BoxLidAnimation::Awake() {
  m_Closed.clear();
  // A flap without a hinge still gets an entry, which keeps the indices in step with m_Flaps.
  for (const Flap& flap : m_Flaps) m_Closed.push_back(flap.Hinge ? flap.Hinge->LocalRotation() : tw::Quat::Identity());
}

tw::Quat BoxLidAnimation::Target(size_t i, bool open) const {
  tw::Quat closed = i < m_Closed.size() ? m_Closed[i] : tw::Quat::Identity();
  // The open angles are applied on top of the closed rotation: with a closed pose of identity and
  // angles (0, 0, 120), the flap opens to just those angles.
  return open ? closed * tw::Quat::Euler(m_Flaps[i].OpenAngles) : closed;
}

void BoxLidAnimation::Stop() {
  for (const Flap& flap : m_Flaps)
    if (flap.Hinge) tw::Tweens::Kill(flap.Hinge);
}

bool BoxLidAnimation::Play(const std::string& clip) {
  if (clip != kOpen && clip != kClose) {
    tw::Log::Warning("A box lid has no clip \"" + clip + "\"");
    return false;
  }
  // A lid reversed halfway takes the full m_Duration for the rest of its way.
  Stop();
  m_Clip = clip;
  bool open = clip == kOpen;
  for (size_t i = 0; i < m_Flaps.size(); ++i)
    if (m_Flaps[i].Hinge) tw::Tweens::LocalRotate(*m_Flaps[i].Hinge, Target(i, open), m_Duration)->SetEase(tw::Ease::OUT_QUAD);
  return true;
}

void BoxLidAnimation::Sample(const std::string& clip) {
  Stop();
  // Unlike Play, any name other than "Open" poses the lid closed.
  m_Clip = clip == kOpen ? kOpen : kClose;
  bool open = m_Clip == kOpen;
  for (size_t i = 0; i < m_Flaps.size(); ++i)
    if (m_Flaps[i].Hinge) m_Flaps[i].Hinge->SetLocalRotation(Target(i, open));
}

bool BoxLidAnimation::IsPlaying() const {
  for (const Flap& flap : m_Flaps)
    if (flap.Hinge && tw::Tweens::IsTweening(flap.Hinge)) return true;
  return false;
}

}  // namespace tillwick
