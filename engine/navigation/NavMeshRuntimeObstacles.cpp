// Run-time obstacles of NavMesh, stamped into the tile cache.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshImpl.h"
#include "engine/runtime/Log.h"

namespace tw {

namespace {

// A box in the tile cache's terms: turned about y by c, s (or lying along the world axes), its
// pieces given in its own frame.
struct StampFrame {
  float Center[3];
  float HalfHeight;
  float Cos = 1, Sin = 0;
  float YRadians = 0;
  bool Aligned = true;
};

struct Piece {
  float Ox, Oz;  // offset from the frame's centre along its own x and z
  float Hx, Hz;
};

void PieceCenter(const StampFrame& f, const Piece& p, float out[3]) {
  out[0] = f.Center[0] + p.Ox * f.Cos + p.Oz * f.Sin;
  out[1] = f.Center[1];
  out[2] = f.Center[2] - p.Ox * f.Sin + p.Oz * f.Cos;
}

// The bounds the tile cache itself gives the piece when it picks the tiles to rebuild.
void PieceBounds(const StampFrame& f, const Piece& p, float bmin[3], float bmax[3]) {
  float c[3];
  PieceCenter(f, p, c);
  float rx = p.Hx, rz = p.Hz;
  if (!f.Aligned) rx = rz = 1.41f * std::max(p.Hx, p.Hz);
  bmin[0] = c[0] - rx;
  bmax[0] = c[0] + rx;
  bmin[1] = c[1] - f.HalfHeight;
  bmax[1] = c[1] + f.HalfHeight;
  bmin[2] = c[2] - rz;
  bmax[2] = c[2] + rz;
}

// Halves the piece along its longer side until each part touches no more tiles than one
// tile-cache obstacle keeps; a part over no tile at all is dropped.
void SplitPiece(const dtTileCache& cache, const StampFrame& f, const Piece& p, int depth, std::vector<Piece>& out) {
  float bmin[3], bmax[3];
  PieceBounds(f, p, bmin, bmax);
  dtCompressedTileRef tiles[DT_MAX_TOUCHED_TILES + 1];
  int n = 0;
  cache.queryTiles(bmin, bmax, tiles, &n, DT_MAX_TOUCHED_TILES + 1);
  if (n == 0) return;
  if (n <= DT_MAX_TOUCHED_TILES) {
    out.push_back(p);
    return;
  }
  // Only many layers stacked over one spot get here: nothing smaller would help.
  if (depth >= 32 || std::max(p.Hx, p.Hz) < cache.getParams()->cs) {
    Log::Warning("Navigation: an obstacle lies over too many mesh layers to be stamped whole");
    out.push_back(p);
    return;
  }
  if (p.Hx >= p.Hz) {
    float h = p.Hx * 0.5f;
    SplitPiece(cache, f, {p.Ox - h, p.Oz, h, p.Hz}, depth + 1, out);
    SplitPiece(cache, f, {p.Ox + h, p.Oz, h, p.Hz}, depth + 1, out);
  } else {
    float h = p.Hz * 0.5f;
    SplitPiece(cache, f, {p.Ox, p.Oz - h, p.Hx, h}, depth + 1, out);
    SplitPiece(cache, f, {p.Ox, p.Oz + h, p.Hx, h}, depth + 1, out);
  }
}

dtStatus AddPiece(dtTileCache& cache, const StampFrame& f, const Piece& p, dtObstacleRef& ref) {
  float c[3];
  PieceCenter(f, p, c);
  if (f.Aligned) {
    const float bmin[3] = {c[0] - p.Hx, c[1] - f.HalfHeight, c[2] - p.Hz};
    const float bmax[3] = {c[0] + p.Hx, c[1] + f.HalfHeight, c[2] + p.Hz};
    return cache.addBoxObstacle(bmin, bmax, &ref);
  }
  const float ext[3] = {p.Hx, f.HalfHeight, p.Hz};
  return cache.addBoxObstacle(c, ext, f.YRadians, &ref);
}

}  // namespace

unsigned NavMesh::AddObstacle(const NavObstacleBox& box) {
  if (!IsBuilt()) return 0;
  Impl& im = *m_Impl;
  // Tile-cache obstacles are stamped into the layers after erosion, so they grow by the agent
  // radius here. Their height is stretched down by the climb so that the floor's layer counts.
  StampFrame f;
  f.Center[0] = box.Center.x;
  f.Center[1] = box.Center.y - m_Settings.AgentMaxClimb * 0.5f;
  f.Center[2] = box.Center.z;
  f.HalfHeight = box.HalfExtents.y + m_Settings.AgentMaxClimb * 0.5f;
  Piece whole{0, 0, box.HalfExtents.x + m_Settings.AgentRadius, box.HalfExtents.z + m_Settings.AgentRadius};
  // A box turned by a quarter turn is stamped as an axis-aligned one: its bounds are then
  // exact, where a turned box is bounded by a square round its longer side.
  float quarter = box.YRotation / 90.0f;
  float nearest = std::round(quarter);
  if (std::fabs(quarter - nearest) * 90.0f < 0.05f) {
    if (int(std::fmod(std::fabs(nearest), 2.0f)) == 1) std::swap(whole.Hx, whole.Hz);
  } else {
    f.Aligned = false;
    f.YRadians = box.YRotation * kDeg2Rad;
    f.Cos = std::cos(f.YRadians);
    f.Sin = std::sin(f.YRadians);
  }
  std::vector<Piece> pieces;
  SplitPiece(*im.Cache, f, whole, 0, pieces);

  std::vector<dtObstacleRef> refs;
  bool full = false;
  for (const Piece& p : pieces) {
    dtObstacleRef ref = 0;
    dtStatus st = AddPiece(*im.Cache, f, p, ref);
    // A full request queue, or slots still held by removed obstacles: settle and try once more.
    if (dtStatusFailed(st) && im.Pending) {
      UpdateObstacles();
      st = AddPiece(*im.Cache, f, p, ref);
    }
    if (dtStatusFailed(st)) {
      full = true;
      break;
    }
    refs.push_back(ref);
    im.Pending = true;
  }
  if (full) {
    // Half a wall is worse than none: take back the pieces already stamped.
    for (dtObstacleRef r : refs) {
      if (dtStatusFailed(im.Cache->removeObstacle(r))) {
        UpdateObstacles();
        im.Cache->removeObstacle(r);
      }
    }
    if (!refs.empty()) im.Pending = true;
    if (!im.WarnedFull)
      Log::Warning("Navigation: no room for another obstacle (" + std::to_string(im.Cache->getObstacleCount()) +
                   " pieces at most)");
    im.WarnedFull = true;
    return 0;
  }
  unsigned id = im.NextObstacleId++;
  im.Obstacles[id] = std::move(refs);
  return id;
}

bool NavMesh::RemoveObstacle(unsigned id) {
  Impl& im = *m_Impl;
  auto it = im.Obstacles.find(id);
  if (it == im.Obstacles.end() || !im.Cache) return false;
  bool ok = true;
  for (dtObstacleRef r : it->second) {
    dtStatus st = im.Cache->removeObstacle(r);
    if (dtStatusFailed(st) && dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
      UpdateObstacles();
      st = im.Cache->removeObstacle(r);
    }
    ok = ok && dtStatusSucceed(st);
  }
  im.Obstacles.erase(it);
  im.Pending = true;
  im.WarnedFull = false;
  return ok;
}

unsigned NavMesh::MoveObstacle(unsigned id, const NavObstacleBox& box) {
  RemoveObstacle(id);
  return AddObstacle(box);
}

int NavMesh::ObstacleCount() const { return int(m_Impl->Obstacles.size()); }

int NavMesh::ObstaclePieceCount() const {
  int n = 0;
  for (const auto& [id, refs] : m_Impl->Obstacles) n += int(refs.size());
  return n;
}

bool NavMesh::ObstaclesPending() const { return m_Impl->Pending; }

bool NavMesh::UpdateObstacles() {
  Impl& im = *m_Impl;
  if (!im.Cache || !im.Pending) return true;
  bool upToDate = false;
  // Each call rebuilds one tile; a cap guards against a cache that never settles.
  for (int i = 0; i < 4096 && !upToDate; ++i) im.Cache->update(0.0f, im.Mesh.get(), &upToDate);
  im.Pending = !upToDate;
  ++im.Version;
  return upToDate;
}

}  // namespace tw
