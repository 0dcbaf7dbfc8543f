#pragma once
// A character that walks the navigation mesh. The crowd moves it in steps of its own
// (NavigationWorld::CrowdStepSeconds); the agent writes its Transform each frame: its position
// smoothed between the crowd's last two steps, and a turn towards its velocity at AngularSpeed.
// Arrival is decided at the crowd's steps.
//
// Arrival: HasArrived() holds once the remaining distance is within StoppingDistance, or once
// the agent has made no headway (under 5 cm) for half a second close to its goal (within
// max(StoppingDistance, 2 x Radius) + 0.5 m) -- crowds near a shared goal settle short of it.
// Within 3 m of its goal an agent stops pushing others away (separation).
// An arrived agent stops steering and shrinks to a quarter of its radius without avoidance or
// separation, so others can reach goals next to it; it takes its full size back with the next
// SetDestination. Arrival holds until a new destination, ResetPath or Warp.
#include "engine/navigation/NavCrowd.h"
#include "engine/runtime/GameObject.h"

namespace tw {

class NavigationWorld;

class NavMeshAgent : public Component {
 public:
  float Speed = 3.5f;
  float Acceleration = 8.0f;
  float AngularSpeed = 120.0f;  // degrees per second
  float StoppingDistance = 0.0f;
  float Radius = 0.3f;
  float Height = 1.8f;
  bool UpdateRotation = true;

  // False when the agent is not on a mesh or the point is not near one.
  bool SetDestination(Vec3 target);
  Vec3 Destination() const { return m_Destination; }
  bool HasDestination() const { return m_HasDestination; }
  void ResetPath();
  // Puts the agent at the nearest mesh point without walking; drops its path.
  bool Warp(Vec3 position);

  bool IsStopped() const { return m_IsStopped; }
  void SetIsStopped(bool stopped) { m_IsStopped = stopped; }

  Vec3 Velocity() const { return m_Velocity; }
  float RemainingDistance() const;
  bool PathPending() const;
  bool HasPath() const;
  bool HasArrived() const { return m_HasDestination && m_Arrived; }
  bool IsOnNavMesh() const { return m_CrowdId >= 0; }

  static constexpr float kStallSeconds = 0.5f;
  static constexpr float kStallHeadway = 0.05f;  // metres per stall window
  static constexpr float kStallMargin = 0.5f;
  static constexpr float kNearGoalDistance = 3.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  friend class NavigationWorld;
  NavAgentParams DesiredParams() const;
  // Before the crowd steps: parameter changes, and moves of the Transform by others (a warp).
  void PreStep(NavCrowd& crowd);
  // After each step of the crowd (of `step` seconds): where it stands now, and arrival.
  void AfterCrowdStep(NavCrowd& crowd, float step);
  // Once a frame: the Transform at `blend` (0..1) of the way from the crowd's step before to its
  // last one, turned for dt.
  void Show(float blend, float dt);
  // Puts the Transform at a crowd position with nothing to smooth from (a warp, a new agent).
  void Place(Transform& t, Vec3 position);

  NavigationWorld* m_World = nullptr;
  int m_CrowdId = -1;
  NavAgentParams m_Applied;
  Vec3 m_Destination;
  Vec3 m_Velocity;
  Vec3 m_From, m_To;  // the crowd's positions at its step before and at its last step
  Vec3 m_Shown;       // where the agent last put its Transform
  bool m_HasDestination = false;
  bool m_Arrived = false;
  bool m_IsStopped = false;
  bool m_NearGoal = false;
  float m_StallTime = 0;
  float m_StallDistance = 0;
  unsigned long m_WrittenVersion = 0;
};

}  // namespace tw
