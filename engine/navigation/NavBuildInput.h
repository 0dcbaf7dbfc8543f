#pragma once
// What a navigation mesh is built from: walkable triangles (floors, pavements) and box
// footprints that agents must keep out of. World space, metres, y up.
#include <vector>

#include "engine/runtime/Math.h"

namespace tw {

struct NavTriangleMesh {
  std::vector<Vec3> Vertices;
  std::vector<int> Indices;  // three per triangle, any winding
};

// A box standing on the walkable surface, turned about y by YRotation degrees.
struct NavObstacleBox {
  Vec3 Center;
  Vec3 HalfExtents{0.5f, 0.5f, 0.5f};
  float YRotation = 0.0f;
};

struct NavBuildSettings {
  float AgentRadius = 0.3f;
  float AgentHeight = 1.8f;
  float AgentMaxClimb = 0.3f;
  float AgentMaxSlope = 45.0f;  // degrees
  float CellSize = 0.1f;
  float CellHeight = 0.1f;
  int TileSize = 48;  // cells per tile side
  // Run-time obstacle pieces at once: a fixture takes one or two, a long wall one per few metres.
  int MaxObstacles = 2048;
  // Customers of the busiest store, staff and the street's walkers, with room to spare.
  int MaxAgents = 256;
  float MaxAgentRadius = 1.0f;
};

struct NavBuildInput {
  std::vector<NavTriangleMesh> Walkable;
  std::vector<NavObstacleBox> Obstacles;  // baked into the mesh
  NavBuildSettings Settings;

  // A flat rectangle at height y (a floor piece), corner to corner.
  void AddFloor(Vec3 minCorner, Vec3 maxCorner);
  void AddObstacle(Vec3 center, Vec3 halfExtents, float yRotation = 0.0f) {
    Obstacles.push_back({center, halfExtents, yRotation});
  }
};

// The four corners of a box footprint (x, z) at the box's bottom height, counter-clockwise.
void ObstacleFootprint(const NavObstacleBox& box, float grow, Vec3 out[4]);

}  // namespace tw
