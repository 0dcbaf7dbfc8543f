#pragma once
// A walker of the street: walks its navigation agent to one point at a time, turns itself
// toward where it is going, tells its navigator when it arrives, and drives the walk cycle from
// its speed. A walker whose goal is off the walkable area, or that makes no headway for a long
// while, leaves the street (back to the pool) instead of standing there for ever.
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"

namespace tw {
class Animator;
class FieldReader;
class NavMeshAgent;
}  // namespace tw

namespace tillwick {

class CrowdDetail;
class WaypointNavigator;

class NPC : public tw::Component {
 public:
  tw::Animator* m_Animator = nullptr;  // found on the object at wake-up
  tw::NavMeshAgent* m_Agent = nullptr;
  WaypointNavigator* m_WaypointNavigator = nullptr;  // set by the navigator
  float m_RotationSmoothness = 5;  // read from content; the turn uses kTurnRate

  // The turn toward the velocity: a slerp by frame time times this, each frame.
  static constexpr float kTurnRate = 5.0f;
  // Game seconds without getting closer to the goal before a walker gives up.
  static constexpr float kStallSeconds = 20.0f;
  static constexpr float kStallHeadway = 0.25f;  // metres that count as headway
  // How much farther than the agent's own settling distance an arrived walker may stand from
  // its goal before the goal counts as out of reach.
  static constexpr float kReachSlack = 1.0f;
  // A walker counts as past a point on its way within this distance of it.
  static constexpr float kViaReach = 1.0f;
  // While it makes no headway, the walker asks for a new path this often.
  static constexpr float kRepathSeconds = 5.0f;
  // Frames a walker just placed gets to be found on the walkable area.
  static constexpr int kPlacementFrames = 10;

  void SetSpeed(float speed);
  // Starts the walking routine to `position` (any earlier one ends).
  void SetDestination(tw::Vec3 position);
  // The same by way of the given points (a crossing's ends): passing them is not arriving.
  void SetDestination(tw::Vec3 position, std::vector<tw::Vec3> via);
  // Stops walking and keeps still; the manager calls it when the walker leaves the street.
  void Halt();
  bool Walking() const { return m_Walk.IsRunning(); }
  bool Leaving() const { return m_Leaving; }

  void Configure(tw::FieldReader& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  tw::Routine Walk(std::vector<tw::Vec3> points);
  void Turn(float dt);
  void Leave(const std::string& why);

  tw::RoutineHandle m_Walk;
  bool m_Leaving = false;
  CrowdDetail* m_Detail = nullptr;  // on the same object, if any
  float m_ShownSpeed = -1;          // the speed the animator was last told
  tw::Vec3 m_FacingFor;  // the velocity m_Facing was worked out for
  tw::Quat m_Facing;
};

}  // namespace tillwick
