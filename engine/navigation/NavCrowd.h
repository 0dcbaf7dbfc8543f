#pragma once
// Agents that steer over a NavMesh together, avoiding each other. Agents are known by ids that
// stay the same for their life, also across a warp.
#include <memory>
#include <vector>

#include "engine/navigation/NavMesh.h"

namespace tw {

struct NavAgentParams {
  float Radius = 0.3f;
  float Height = 1.8f;
  float Speed = 3.5f;
  float Acceleration = 8.0f;
  float SeparationWeight = 2.0f;
  bool Avoidance = true;  // steer around other agents
  bool operator==(const NavAgentParams&) const = default;
};

struct NavAgentState {
  Vec3 Position;
  Vec3 Velocity;
  bool Valid = false;        // the agent stands on the mesh
  bool HasTarget = false;    // a target was asked for and a path found or pending
  bool PathPending = false;  // the path is still being planned
  bool Partial = false;      // the path ends short of the target
  bool Failed = false;       // no path at all
  float RemainingDistance = 0;  // along the path's next corners to the target
};

class NavCrowd {
 public:
  explicit NavCrowd(NavMesh& mesh);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // (Re)binds to the mesh as it is now; every agent is dropped. False when the mesh is empty.
  bool Init();
  bool Ready() const;

  // -1 when the crowd is full or there is no mesh near the position.
  int AddAgent(Vec3 position, const NavAgentParams& params);
  void RemoveAgent(int id);
  bool Contains(int id) const;
  void SetParams(int id, const NavAgentParams& params);
  // False when the target is not near the mesh; snapped gets the point on the mesh.
  bool SetTarget(int id, Vec3 target, Vec3* snapped = nullptr);
  void ResetTarget(int id);
  // Puts the agent at the mesh point nearest position; false when there is none near.
  bool Warp(int id, Vec3 position);
  NavAgentState State(int id) const;
  int AgentCount() const;

  void Update(float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace tw
