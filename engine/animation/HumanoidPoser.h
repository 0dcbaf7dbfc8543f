#pragma once
// Poses a HumanoidRig every LateUpdate from its Animator: the current state's pose name and
// clip time, the float "Speed" for the walk cycle and a carry overlay. Joints ease towards each
// new pose, so state changes blend without authored cross-fades.
//
// Poses: IDLE, WALK, REACH_HIGH, REACH_MEDIUM, REACH_LOW, BEND_DOWN, BENT, STAND_UP,
// HAND_MONEY, CARRY_IDLE, CARRY_WALK, SHAKE_HEAD, LOOK_AROUND; anything else stands idle.
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Handle.h"

namespace tw {

class Animator;
class HumanoidRig;

// Joint angles in degrees (x: positive swings a limb backwards, leans the torso forwards).
struct HumanoidPose {
  float Torso = 0, HeadPitch = 0, HeadYaw = 0;
  float ShoulderL = 0, ShoulderOutL = 0, ElbowL = 0;
  float ShoulderR = 0, ShoulderOutR = 0, ElbowR = 0;
  float HipL = 0, KneeL = 0, HipR = 0, KneeR = 0;

  static HumanoidPose Lerp(const HumanoidPose& a, const HumanoidPose& b, float t);
};

class HumanoidPoser : public Component {
 public:
  std::string SpeedParameter = "Speed";
  std::string CarryParameter = "Carrying Box";  // a bool; ignored when the table has none
  float StrideLength = 1.3f;  // metres per walk cycle
  float BlendSpeed = 10.0f;   // 1/s

  enum class PoseKind {
    IDLE, WALK, REACH_HIGH, REACH_MEDIUM, REACH_LOW, BEND_DOWN, BENT, STAND_UP,
    HAND_MONEY, CARRY_IDLE, CARRY_WALK, SHAKE_HEAD, LOOK_AROUND
  };
  static PoseKind KindOf(const std::string& pose);  // IDLE for names it does not know

  // The pose the rig eases towards for a pose name at clip time t (seconds, n = fraction).
  HumanoidPose TargetPose(const std::string& pose, float t, float n, float speed, bool carrying) {
    return TargetPose(KindOf(pose), t, n, speed, carrying);
  }
  HumanoidPose TargetPose(PoseKind pose, float t, float n, float speed, bool carrying) const;
  const HumanoidPose& Current() const { return m_Pose; }
  float WalkPhase() const { return m_Phase; }

  // Poses the rig for a step of dt; LateUpdate calls it with the frame's game delta.
  void Tick(float dt);

  // A rig nobody can see keeps its walk cycle and its blend going, in steps of kUnseenTicks
  // ticks, and leaves its bones alone: posing a crowd's limbs is most of its cost. Shown again,
  // it catches up and is posed at once, so the frame it comes into view never shows a stale pose.
  void SetUnseen(bool unseen);
  bool Unseen() const { return m_Unseen; }
  static constexpr int kUnseenTicks = 4;

 protected:
  void LateUpdate() override;

 private:
  void Apply(HumanoidRig& rig);
  // Moves the cycle and the blend on by dt.
  void Advance(float dt);
  HumanoidPose m_Pose;
  float m_Phase = 0;  // walk cycle, radians
  bool m_First = true;
  Handle<HumanoidRig> m_Rig;
  Handle<Animator> m_Animator;
  bool m_Unseen = false;
  bool m_Stale = false;  // the bones lag the pose
  float m_Pending = 0;   // unseen: time the cycle and the blend have yet to move on
  int m_UnseenTick = 0;
  const void* m_KindOf = nullptr;  // the animator state m_Kind was read from
  PoseKind m_Kind = PoseKind::IDLE;
};

}  // namespace tw
