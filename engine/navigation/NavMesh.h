#pragma once
// A tiled navigation mesh with run-time box obstacles, and the queries on it. The mesh itself
// stays private to navigation/: nothing of the pathfinding library shows here.
#include <memory>
#include <vector>

#include "engine/navigation/NavBuildInput.h"

namespace tw {

struct NavRaycastHit {
  Vec3 Position;     // where the ray stopped (the end when nothing was hit)
  Vec3 Normal;       // the wall's normal in the plane, zero when nothing was hit
  float Distance = 0;
  bool Hit = false;
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces any earlier mesh; run-time obstacles are dropped. False (and logged) when the input
  // has no walkable triangles or the build fails.
  bool Build(const NavBuildInput& input);
  void Clear();
  bool IsBuilt() const;
  const NavBuildSettings& Settings() const { return m_Settings; }

  // The nearest point on the mesh within maxDistance of point.
  bool SamplePosition(Vec3 point, float maxDistance, Vec3& out) const;
  // Straight-line corners from a to b, both ends included. False when either end is off the
  // mesh or no path leads there; a partial path (to the reachable point nearest b) returns
  // false too but still fills the corners.
  bool CalculatePath(Vec3 a, Vec3 b, std::vector<Vec3>& corners) const;
  static float PathLength(const std::vector<Vec3>& corners);
  // Walks the mesh surface from a towards b; a hit is a mesh edge (wall or obstacle).
  bool Raycast(Vec3 a, Vec3 b, NavRaycastHit& hit) const;

  // Run-time obstacles. Ids are positive; 0 means none (and logged when the mesh has no room
  // left). Footprints grow by the agent radius. A box of any size is stamped whole: one id may
  // stand for several pieces in the mesh. The mesh changes on the next UpdateObstacles.
  unsigned AddObstacle(const NavObstacleBox& box);
  bool RemoveObstacle(unsigned id);
  unsigned MoveObstacle(unsigned id, const NavObstacleBox& box);  // the new id
  int ObstacleCount() const;
  int ObstaclePieceCount() const;  // what the obstacles take of NavBuildSettings::MaxObstacles
  // Rebuilds the tiles touched by obstacle changes; returns true when everything is up to date.
  bool UpdateObstacles();
  bool ObstaclesPending() const;

  // For the crowd in this folder.
  struct Impl;
  Impl& GetImpl() const { return *m_Impl; }

 private:
  std::unique_ptr<Impl> m_Impl;
  NavBuildSettings m_Settings;
};

}  // namespace tw
