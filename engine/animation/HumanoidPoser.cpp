/*
 * Turns the animator's current state into joint angles and writes them to the rig's bones. Tick
 * calls Advance, which moves the walk cycle on, asks TargetPose for the goal and eases m_Pose
 * towards it; Apply then sets the bones from m_Pose. While the rig is unseen, time gathers in
 * m_Pending and Apply is skipped, until SetUnseen brings both up to date.
 */
#include "engine/animation/HumanoidPoser.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/runtime/Time.h"

namespace tw {

namespace {
float Smooth(float x) {
  x = Clamp01(x);
  return x * x * (3 - 2 * x);
}
// 0 -> 1 over [a, b], held, then 1 -> 0 over [c, d].
float Envelope(float n, float a, float b, float c, float d) {
  // Smooth clamps, so the result is 0 before a and after d. The divisions need a < b and c < d.
  if (n < b) return Smooth((n - a) / (b - a));
  if (n < c) return 1;
  return 1 - Smooth((n - c) / (d - c));
}
}  // namespace

// Walks both structs as runs of floats starting at Torso, so Torso must stay the first member and
// every member must be a float.
HumanoidPose HumanoidPose::Lerp(const HumanoidPose& a, const HumanoidPose& b, float t) {
  HumanoidPose r;
  const float* pa = &a.Torso;
  const float* pb = &b.Torso;
  float* pr = &r.Torso;
  constexpr int n = int(sizeof(HumanoidPose) / sizeof(float));
  for (int i = 0; i < n; ++i) pr[i] = tw::Lerp(pa[i], pb[i], t);
  return r;
}

HumanoidPoser::PoseKind HumanoidPoser::KindOf(const std::string& pose) {
  static const std::pair<const char*, PoseKind> kNames[] = {
      {"IDLE", PoseKind::IDLE},
      {"WALK", PoseKind::WALK},
      {"REACH_HIGH", PoseKind::REACH_HIGH},
      {"REACH_MEDIUM", PoseKind::REACH_MEDIUM},
      {"REACH_LOW", PoseKind::REACH_LOW},
      {"BEND_DOWN", PoseKind::BEND_DOWN},
      {"BENT", PoseKind::BENT},
      {"STAND_UP", PoseKind::STAND_UP},
      {"HAND_MONEY", PoseKind::HAND_MONEY},
      {"CARRY_IDLE", PoseKind::CARRY_IDLE},
      {"CARRY_WALK", PoseKind::CARRY_WALK},
      {"SHAKE_HEAD", PoseKind::SHAKE_HEAD},
      {"LOOK_AROUND", PoseKind::LOOK_AROUND},
  };
  for (const auto& [name, kind] : kNames)
    if (pose == name) return kind;
  return PoseKind::IDLE;
}

// Builds the pose in layers on top of standing, where a later block overwrites the joints it sets,
// so the order of the blocks matters. The walk takes its timing from m_Phase, not from t.
HumanoidPose HumanoidPoser::TargetPose(PoseKind pose, float t, float n, float speed, bool carrying) const {
  using enum PoseKind;
  HumanoidPose p;
  // Standing: a slow breath and arms hanging slightly out.
  float breath = std::sin(t * 2.0f * kPi / 3.0f);
  p.Torso = 2 + breath;
  p.ShoulderOutL = -4;
  p.ShoulderOutR = 4;
  p.ElbowL = p.ElbowR = -8;

  bool walking = pose == WALK || pose == CARRY_WALK;
  if (walking) {
    // The swing grows with speed up to 1.5: at 0.75 the hips swing 14 degrees each way, and at 0
    // the legs hang straight.
    float amp = Clamp01(speed / 1.5f);
    float s = std::sin(m_Phase);
    p.HipL = -28 * amp * s;
    p.HipR = 28 * amp * s;
    // The knee bends while its leg swings forward.
    p.KneeL = 35 * amp * std::max(0.0f, std::sin(m_Phase + kPi * 0.5f));
    p.KneeR = 35 * amp * std::max(0.0f, std::sin(m_Phase - kPi * 0.5f));
    // Each arm swings against the leg on its own side.
    p.ShoulderL = 22 * amp * s;
    p.ShoulderR = -22 * amp * s;
    p.ElbowL = p.ElbowR = -15;
    p.Torso = 4 * amp;
  }
  if (pose == REACH_HIGH || pose == REACH_MEDIUM || pose == REACH_LOW) {
    // Reach out by a third of the clip (the item is held at about 0.33), bring it in to the
    // body by three quarters (released at 0.75), then rest.
    float reach = Envelope(n, 0.0f, 0.3f, 0.35f, 0.6f);
    float bring = Envelope(n, 0.35f, 0.6f, 0.8f, 1.0f);
    float shoulder = pose == REACH_HIGH ? -165.0f : pose == REACH_MEDIUM ? -85.0f : -60.0f;
    // The two envelopes hand over to each other. For REACH_HIGH the shoulder is at -165 at n =
    // 0.3, where bring is 0, and at -35 at n = 0.6, where reach is back to 0.
    p.ShoulderR = tw::Lerp(p.ShoulderR, shoulder, reach) + tw::Lerp(0.0f, -35.0f, bring);
    p.ElbowR = tw::Lerp(p.ElbowR, -10, reach) + tw::Lerp(0.0f, -60.0f, bring);
    p.HeadPitch = pose == REACH_HIGH ? -20 * reach : pose == REACH_LOW ? 25 * reach : 5 * reach;
    if (pose == REACH_LOW) p.Torso = tw::Lerp(p.Torso, 40, std::max(reach, bring * 0.5f));
  }
  // BEND_DOWN ends at 1, BENT holds it and STAND_UP starts from it, so the three play in a row
  // without a jump.
  float crouch = 0;
  if (pose == BEND_DOWN) crouch = Smooth(n);
  if (pose == BENT) crouch = 1;
  if (pose == STAND_UP) crouch = 1 - Smooth(n);
  if (crouch > 0) {
    p.HipL = p.HipR = -80 * crouch;
    p.KneeL = p.KneeR = 120 * crouch;
    p.Torso = tw::Lerp(p.Torso, 30, crouch);
    p.HeadPitch = tw::Lerp(p.HeadPitch, 15, crouch);
  }
  if (pose == HAND_MONEY) {
    p.ShoulderR = -70;
    p.ElbowR = -25;
  }
  if (pose == SHAKE_HEAD) p.HeadYaw = 25 * std::sin(t * 4.0f * kPi) * (1 - Smooth(n));
  if (pose == LOOK_AROUND) {
    p.HeadYaw = 45 * std::sin(t * kPi);
    p.HeadPitch = 8;
  }
  // Comes last so that both arms hold the load whatever the pose did with them.
  if (carrying || pose == CARRY_IDLE || pose == CARRY_WALK) {
    p.ShoulderL = p.ShoulderR = -55;
    p.ElbowL = p.ElbowR = -45;
    p.ShoulderOutL = p.ShoulderOutR = 0;
  }
  return p;
}

void HumanoidPoser::LateUpdate() { Tick(Time::DeltaTime()); }

void HumanoidPoser::Tick(float dt) {
  // Looked up once the rig is there: a crowd ticks every frame, and its parts stay put.
  if (!m_Rig.Get()) {
    m_Rig.Reset(GetComponent<HumanoidRig>());
    m_Animator.Reset(GetGameObject()->GetComponentInParent<Animator>());
  }
  HumanoidRig* rig = m_Rig.Get();
  if (!rig || !rig->Built()) return;
  if (m_Unseen) {
    m_Stale = true;
    // Time is saved up rather than lost: four unseen ticks of 0.02 become one Advance of 0.08.
    m_Pending += dt;
    if (++m_UnseenTick < kUnseenTicks) return;
    m_UnseenTick = 0;
    Advance(m_Pending);
    m_Pending = 0;
    return;
  }
  Advance(dt);
  Apply(*rig);
}

void HumanoidPoser::Advance(float dt) {
  Animator* anim = m_Animator.Get();
  PoseKind pose = PoseKind::IDLE;
  float t = 0, n = 0, speed = 0;
  bool carrying = false;
  if (anim) {
    const AnimatorStateDef* s = anim->CurrentState();
    // Comparing the state's address saves matching the pose name against the table on every tick.
    if (s != m_KindOf) {
      m_KindOf = s;
      m_Kind = s ? KindOf(s->Pose) : PoseKind::IDLE;
    }
    pose = m_Kind;
    t = anim->StateTime();
    n = anim->NormalizedTime();
    if (anim->HasParameter(SpeedParameter)) speed = anim->GetFloat(SpeedParameter);
    if (anim->HasParameter(CarryParameter)) carrying = anim->GetBool(CarryParameter);
  }
  // The cycle follows the ground covered, so feet do not slide whatever the speed.
  m_Phase = std::fmod(m_Phase + 2.0f * kPi * speed * dt / std::max(0.1f, StrideLength), 2.0f * kPi);
  HumanoidPose target = TargetPose(pose, t, n, speed, carrying);
  // The exponential makes the blend independent of the step size: at BlendSpeed 10, one step of
  // 0.1 covers 63% of the way to a fixed target, as do two of 0.05. The first pose is taken whole,
  // with nothing to ease from.
  float k = m_First ? 1.0f : 1.0f - std::exp(-BlendSpeed * std::max(0.0f, dt));
  m_Pose = HumanoidPose::Lerp(m_Pose, target, k);
  m_First = false;
}

void HumanoidPoser::SetUnseen(bool unseen) {
  if (unseen == m_Unseen) return;
  m_Unseen = unseen;
  m_UnseenTick = 0;
  // Without a tick while hidden the bones still match the pose, and there is nothing to catch up.
  if (unseen || !m_Stale) return;
  // Coming back into view after this frame's Tick may already have run: catch the pose and the
  // bones up now.
  HumanoidRig* rig = m_Rig.Get();
  if (!rig || !rig->Built()) return;
  if (m_Pending > 0) Advance(m_Pending);
  m_Pending = 0;
  Apply(*rig);
}

void HumanoidPoser::Apply(HumanoidRig& rig) {
  m_Stale = false;
  const HumanoidBones& b = rig.Bones();
  const HumanoidPose& p = m_Pose;
  b.Torso->SetLocalRotation(Quat::Euler(p.Torso, 0, 0));
  // Takes back half of the torso's lean: a lean of 40 with a pitch of 25 leaves the head at 5.
  b.Head->SetLocalRotation(Quat::Euler(p.HeadPitch - p.Torso * 0.5f, p.HeadYaw, 0));
  b.ArmL->SetLocalRotation(Quat::Euler(p.ShoulderL, 0, p.ShoulderOutL));
  b.ArmR->SetLocalRotation(Quat::Euler(p.ShoulderR, 0, p.ShoulderOutR));
  b.ForearmL->SetLocalRotation(Quat::Euler(p.ElbowL, 0, 0));
  b.ForearmR->SetLocalRotation(Quat::Euler(p.ElbowR, 0, 0));
  b.LegL->SetLocalRotation(Quat::Euler(p.HipL, 0, 0));
  b.LegR->SetLocalRotation(Quat::Euler(p.HipR, 0, 0));
  b.ShinL->SetLocalRotation(Quat::Euler(p.KneeL, 0, 0));
  b.ShinR->SetLocalRotation(Quat::Euler(p.KneeR, 0, 0));
  // Keep the foot flat whatever the leg does.
  b.FootL->SetLocalRotation(Quat::Euler(-(p.HipL + p.KneeL), 0, 0));
  b.FootR->SetLocalRotation(Quat::Euler(-(p.HipR + p.KneeR), 0, 0));
  // Hips at the height the lower leg allows, so feet stay on the ground when crouching.
  auto reach = [](float hip, float knee) {
    // Height of one leg from hip to ankle. The shin's angle is hip plus knee: in a full crouch the
    // thigh is at -80 and the shin at 40.
    return HumanoidRig::kThigh * std::cos(hip * kDeg2Rad) + HumanoidRig::kShin * std::cos((hip + knee) * kDeg2Rad);
  };
  // The leg that reaches further down carries the body; using the shorter one would push the other
  // foot into the ground. Straight legs give a drop of 0.
  float legs = std::max(reach(p.HipL, p.KneeL), reach(p.HipR, p.KneeR));
  float drop = (HumanoidRig::kThigh + HumanoidRig::kShin) - legs;
  b.Hips->SetLocalPosition({0, HumanoidRig::kHipHeight - drop, 0});
}

}  // namespace tw
