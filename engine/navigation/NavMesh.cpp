/*
 * Turns walkable triangles and box footprints into a tiled Detour mesh and answers position, path
 * and ray queries on it. Build gathers the triangles, sets up the tile cache and the empty mesh,
 * then takes each tile through Recast: rasterise, filter, mark boxes, erode, split into layers.
 * The layers go into the cache, which makes the mesh tiles from them. Queries first snap their
 * start to the mesh through NearestPoly and fail when nothing is near. Clear runs at the start of
 * each Build and raises Generation, by which a NavCrowd notices that its mesh is gone.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/navigation/NavMeshImpl.h"
#include "engine/runtime/Log.h"

namespace tw {

namespace {

// Used for sizing the cache and the mesh as an average over the tiles, so one tile may hold more;
// the hard limit per tile is kMaxLayersPerTile.
constexpr int kExpectedLayersPerTile = 4;
constexpr int kMaxLayersPerTile = 32;
constexpr int kMaxPathPolys = 512;
// How far from the ends a path query looks for the mesh.
constexpr float kQueryHalfExtents[3] = {2.0f, 4.0f, 2.0f};

// Rounds up to a power of two: 36 gives 64, 64 stays 64, and anything below 2 gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Rounds down: 64 gives 6, 100 also gives 6, and anything below 2 gives 0.
int Log2(int v) {
  int r = 0;
  while ((1 << (r + 1)) <= v) ++r;
  return r;
}

// Recast objects have to go back through Recast's own free functions, not delete.
struct RcFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcFree>;

// Every walkable triangle of the input in one array, with its bounds in x and z.
struct Geometry {
  std::vector<float> Verts;
  std::vector<int> Tris;
  std::vector<float> TriBounds;  // minx, minz, maxx, maxz per triangle
  // The bounds start inside out, so the first vertex sets both ends.
  float BMin[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
  float BMax[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
};

Geometry Gather(const NavBuildInput& input) {
  Geometry g;
  for (const NavTriangleMesh& m : input.Walkable) {
    // Indices count from each mesh's own first vertex. After a mesh of 4 vertices base is 4, so
    // index 1 of the next mesh becomes 5.
    int base = int(g.Verts.size() / 3);
    for (const Vec3& v : m.Vertices) {
      g.Verts.insert(g.Verts.end(), {v.x, v.y, v.z});
      for (int i = 0; i < 3; ++i) {
        g.BMin[i] = std::min(g.BMin[i], v[i]);
        g.BMax[i] = std::max(g.BMax[i], v[i]);
      }
    }
    // One or two indices left over at the end form no triangle and are dropped.
    for (size_t i = 0; i + 2 < m.Indices.size(); i += 3) {
      int a = m.Indices[i], b = m.Indices[i + 1], c = m.Indices[i + 2];
      int n = int(m.Vertices.size());
      if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // broken index: skip
      g.Tris.insert(g.Tris.end(), {base + a, base + b, base + c});
    }
  }
  size_t nt = g.Tris.size() / 3;
  g.TriBounds.resize(nt * 4);
  for (size_t t = 0; t < nt; ++t) {
    float* b = &g.TriBounds[t * 4];
    b[0] = b[1] = FLT_MAX;
    b[2] = b[3] = -FLT_MAX;
    for (int k = 0; k < 3; ++k) {
      const float* v = &g.Verts[size_t(g.Tris[t * 3 + k]) * 3];
      b[0] = std::min(b[0], v[0]);
      b[1] = std::min(b[1], v[2]);
      b[2] = std::max(b[2], v[0]);
      b[3] = std::max(b[3], v[2]);
    }
  }
  return g;
}

}  // namespace

// The height comes from the first corner alone; b.y is not used. With a as the smaller corner this
// winding makes both triangles face up, which Recast needs to count them as walkable.
void NavBuildInput::AddFloor(Vec3 a, Vec3 b) {
  float y = a.y;
  NavTriangleMesh m;
  m.Vertices = {{a.x, y, a.z}, {b.x, y, a.z}, {b.x, y, b.z}, {a.x, y, b.z}};
  m.Indices = {0, 2, 1, 0, 3, 2};
  Walkable.push_back(std::move(m));
}

// Grows the box in its own axes, then turns it. With half extents 2 and 0.5, no growth and 90
// degrees, the corner at (-2, -0.5) lands at x -0.5, z 2 from the centre.
void ObstacleFootprint(const NavObstacleBox& box, float grow, Vec3 out[4]) {
  float r = box.YRotation * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  float hx = box.HalfExtents.x + grow, hz = box.HalfExtents.z + grow;
  const float lx[4] = {-hx, hx, hx, -hx};
  const float lz[4] = {-hz, -hz, hz, hz};
  for (int i = 0; i < 4; ++i)
    out[i] = {box.Center.x + lx[i] * c + lz[i] * s, box.Center.y - box.HalfExtents.y,
              box.Center.z - lx[i] * s + lz[i] * c};
}

// Layers are stored as they are, a straight copy, so the compressed size equals the size put in.
dtStatus NavPlainCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                      const int maxCompressedSize, int* compressedSize) {
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, size_t(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus NavPlainCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, size_t(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

// The tile cache calls this for each mesh tile it builds. Polygons left with flags 0 match no
// include flag, so queries and the crowd pass over them.
void NavMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = polyAreas[i] != DT_TILECACHE_NULL_AREA ? kNavPolyWalk : 0;
}

bool NavMesh::Impl::NearestPoly(const float* p, const float* halfExtents, dtPolyRef& ref, float* nearest) const {
  ref = 0;
  if (!Query) return false;
  dtStatus st = Query->findNearestPoly(p, halfExtents, &Filter, &ref, nearest);
  // Detour also reports success when the search box holds no polygon; ref is then 0 and nearest is
  // not to be used.
  return dtStatusSucceed(st) && ref != 0;
}

NavMesh::NavMesh() : m_Impl(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

void NavMesh::Clear() {
  // The query points into the mesh and so goes first.
  m_Impl->Query.reset();
  m_Impl->Cache.reset();
  m_Impl->Mesh.reset();
  m_Impl->Obstacles.clear();
  m_Impl->Pending = false;
  m_Impl->WarnedFull = false;
  ++m_Impl->Version;
  ++m_Impl->Generation;
}

bool NavMesh::IsBuilt() const { return m_Impl->Mesh != nullptr; }

bool NavMesh::Build(const NavBuildInput& input) {
  // The old mesh goes before the input is checked, so a Build that fails leaves no mesh at all.
  Clear();
  m_Settings = input.Settings;
  const NavBuildSettings& s = m_Settings;
  Geometry geo = Gather(input);
  if (geo.Tris.empty()) {
    Log::Error("Navigation: no walkable geometry to build a mesh from");
    return false;
  }
  if (s.CellSize <= 0 || s.CellHeight <= 0 || s.TileSize < 8 || s.AgentHeight <= 0 || s.AgentRadius < 0) {
    Log::Error("Navigation: bad build settings");
    return false;
  }

  rcConfig cfg{};
  cfg.cs = s.CellSize;
  cfg.ch = s.CellHeight;
  cfg.walkableSlopeAngle = s.AgentMaxSlope;
  // Rounded so that whole cells never allow more than the settings do. With 0.1 cells a height of
  // 1.75 needs 18 cells, a climb of 0.35 allows 3 and a radius of 0.35 takes 4.
  cfg.walkableHeight = int(std::ceil(s.AgentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.AgentMaxClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.AgentRadius / cfg.cs));
  cfg.maxEdgeLen = int(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.TileSize;
  // Each tile is worked out with a margin of its neighbours' ground, so that erosion at its rim
  // sees the same edges they do. A radius of 3 cells gives a border of 6 and a 48 cell tile a
  // width of 60.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  // The tile cache header keeps layer sizes in single bytes. With a border of 6 the largest tile
  // that passes is 243 cells.
  if (cfg.width > 255) {
    Log::Error("Navigation: tile size too large");
    return false;
  }
  rcVcopy(cfg.bmin, geo.BMin);
  rcVcopy(cfg.bmax, geo.BMax);
  // A flat floor has bounds of no height. The extra metre below and the agent's height plus a
  // metre above leave room for the surface and the headroom over it.
  cfg.bmin[1] -= 1.0f;
  cfg.bmax[1] += s.AgentHeight + 1.0f;
  int gw = 0, gh = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
  // Rounded up so that the last, partly filled tile is kept: 100 cells in tiles of 48 make 3
  // tiles.
  const int tilesX = (gw + cfg.tileSize - 1) / cfg.tileSize;
  const int tilesZ = (gh + cfg.tileSize - 1) / cfg.tileSize;
  const float tileWorld = float(cfg.tileSize) * cfg.cs;

  Impl& im = *m_Impl;
  dtTileCacheParams tcp{};
  rcVcopy(tcp.orig, cfg.bmin);
  tcp.cs = cfg.cs;
  tcp.ch = cfg.ch;
  tcp.width = cfg.tileSize;
  tcp.height = cfg.tileSize;
  tcp.walkableHeight = s.AgentHeight;
  tcp.walkableRadius = s.AgentRadius;
  tcp.walkableClimb = s.AgentMaxClimb;
  tcp.maxSimplificationError = cfg.maxSimplificationError;
  tcp.maxTiles = tilesX * tilesZ * kExpectedLayersPerTile;
  tcp.maxObstacles = std::max(1, s.MaxObstacles);
  im.Cache.reset(dtAllocTileCache());
  // The cache keeps pointers to these three helpers, so they live in Impl beside it and must
  // outlast it.
  if (!im.Cache || dtStatusFailed(im.Cache->init(&tcp, &im.Alloc, &im.Compressor, &im.Process))) {
    Log::Error("Navigation: could not set up the tile cache");
    Clear();
    return false;
  }

  // A 32-bit Detour reference leaves 22 bits for tile and polygon numbers together, as Detour
  // insists on at least 10 for its salt. 9 tiles with 4 layers each are 36, rounded to 64: 6 tile
  // bits, and 16 for 65536 polygons per tile. The cap of 14 keeps at least 8 polygon bits.
  int tileBits = std::min(Log2(NextPow2(tilesX * tilesZ * kExpectedLayersPerTile)), 14);
  int polyBits = 22 - tileBits;
  dtNavMeshParams np{};
  rcVcopy(np.orig, cfg.bmin);
  np.tileWidth = tileWorld;
  np.tileHeight = tileWorld;
  np.maxTiles = 1 << tileBits;
  np.maxPolys = 1 << polyBits;
  im.Mesh.reset(dtAllocNavMesh());
  im.Query.reset(dtAllocNavMeshQuery());
  if (!im.Mesh || dtStatusFailed(im.Mesh->init(&np)) || !im.Query ||
      dtStatusFailed(im.Query->init(im.Mesh.get(), 4096))) {
    Log::Error("Navigation: could not set up the mesh");
    Clear();
    return false;
  }
  im.Filter.setIncludeFlags(kNavPolyWalk);
  im.Filter.setExcludeFlags(0);

  // Footprints of static obstacles, grown by nothing: the erosion below keeps the agent radius
  // away from them, as from any other edge. Recast would leave the top of a box walkable and
  // a walkable room inside a closed one, so boxes are never rasterised, only marked.
  struct Footprint {
    float Verts[12];
    float HMin, HMax;
    float MinX, MinZ, MaxX, MaxZ;
  };
  std::vector<Footprint> prints;
  for (const NavObstacleBox& b : input.Obstacles) {
    Vec3 c[4];
    ObstacleFootprint(b, 0.0f, c);
    Footprint f{};
    f.MinX = f.MinZ = FLT_MAX;
    f.MaxX = f.MaxZ = -FLT_MAX;
    for (int i = 0; i < 4; ++i) {
      f.Verts[i * 3] = c[i].x;
      f.Verts[i * 3 + 1] = c[i].y;
      f.Verts[i * 3 + 2] = c[i].z;
      f.MinX = std::min(f.MinX, c[i].x);
      f.MaxX = std::max(f.MaxX, c[i].x);
      f.MinZ = std::min(f.MinZ, c[i].z);
      f.MaxZ = std::max(f.MaxZ, c[i].z);
    }
    // Reaches below the box's bottom by a climb and a cell, so that a floor slightly lower than
    // the box is still blocked. A box from 0 to 1 with climb 0.3 and cell 0.1 marks from -0.4 to
    // 1.
    f.HMin = b.Center.y - b.HalfExtents.y - s.AgentMaxClimb - cfg.ch;
    f.HMax = b.Center.y + b.HalfExtents.y;
    prints.push_back(f);
  }

  rcContext ctx(false);
  const int ntris = int(geo.Tris.size() / 3);
  std::vector<int> tileTris;
  std::vector<unsigned char> areas;
  for (int tz = 0; tz < tilesZ; ++tz) {
    for (int tx = 0; tx < tilesX; ++tx) {
      rcConfig tc = cfg;
      // Only x and z are widened by the border; the height range stays that of the whole mesh.
      // With tiles of 4.8 m and a border of 0.6 m, tile 1 covers 4.2 to 10.2 m from the origin.
      tc.bmin[0] = cfg.bmin[0] + float(tx) * tileWorld - float(cfg.borderSize) * cfg.cs;
      tc.bmin[2] = cfg.bmin[2] + float(tz) * tileWorld - float(cfg.borderSize) * cfg.cs;
      tc.bmax[0] = cfg.bmin[0] + float(tx + 1) * tileWorld + float(cfg.borderSize) * cfg.cs;
      tc.bmax[2] = cfg.bmin[2] + float(tz + 1) * tileWorld + float(cfg.borderSize) * cfg.cs;

      tileTris.clear();
      for (int t = 0; t < ntris; ++t) {
        const float* b = &geo.TriBounds[size_t(t) * 4];
        if (b[2] < tc.bmin[0] || b[0] > tc.bmax[0] || b[3] < tc.bmin[2] || b[1] > tc.bmax[2]) continue;
        tileTris.insert(tileTris.end(), {geo.Tris[size_t(t) * 3], geo.Tris[size_t(t) * 3 + 1], geo.Tris[size_t(t) * 3 + 2]});
      }
      // No ground here, so no layers and no mesh tile. Later steps that fail also skip to the next
      // tile and leave this one out.
      if (tileTris.empty()) continue;
      const int nt = int(tileTris.size() / 3);
      const int nv = int(geo.Verts.size() / 3);

      RcPtr<rcHeightfield> solid(rcAllocHeightfield());
      if (!solid || !rcCreateHeightfield(&ctx, *solid, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch)) continue;
      // Area 0 is unwalkable; the next call raises only triangles within the slope limit.
      areas.assign(size_t(nt), 0);
      rcMarkWalkableTriangles(&ctx, tc.walkableSlopeAngle, geo.Verts.data(), nv, tileTris.data(), nt, areas.data());
      if (!rcRasterizeTriangles(&ctx, geo.Verts.data(), nv, tileTris.data(), areas.data(), nt, *solid, tc.walkableClimb))
        continue;
      // The order matters. Low steps become walkable first, so that the ledge filter can then
      // judge them too, and spans without the agent's headroom are taken out last.
      rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *solid);
      rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *solid);
      rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *solid);
      RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
      if (!chf || !rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *solid, *chf)) continue;
      solid.reset();
      for (Footprint& f : prints) {
        // Tested against the widened bounds: a box just outside the tile still has to push its
        // edge back by the agent radius.
        if (f.MaxX < tc.bmin[0] || f.MinX > tc.bmax[0] || f.MaxZ < tc.bmin[2] || f.MinZ > tc.bmax[2]) continue;
        rcMarkConvexPolyArea(&ctx, f.Verts, 4, f.HMin, f.HMax, RC_NULL_AREA, *chf);
      }
      if (!rcErodeWalkableArea(&ctx, tc.walkableRadius, *chf)) continue;
      RcPtr<rcHeightfieldLayerSet> lset(rcAllocHeightfieldLayerSet());
      // Splits floors lying above each other into separate flat layers and cuts the border off
      // again.
      if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, tc.borderSize, tc.walkableHeight, *lset)) continue;

      for (int i = 0; i < std::min(lset->nlayers, kMaxLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // The tile cache calls its second grid axis y; here it is the world's z. The same goes for
        // miny and maxy below.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // Polygon heights come out one cell above the surface; lower the layer to match it.
        header.bmin[1] -= cfg.ch;
        header.bmax[1] -= cfg.ch;
        header.width = (unsigned char)layer.width;
        header.height = (unsigned char)layer.height;
        header.minx = (unsigned char)layer.minx;
        header.maxx = (unsigned char)layer.maxx;
        header.miny = (unsigned char)layer.miny;
        header.maxy = (unsigned char)layer.maxy;
        header.hmin = (unsigned short)layer.hmin;
        header.hmax = (unsigned short)layer.hmax;
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&im.Compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &data, &dataSize)))
          continue;
        // Once added, the data belongs to the cache, which frees it. A refused tile is still ours,
        // hence the dtFree below.
        if (dtStatusFailed(im.Cache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
          dtFree(data);
          Log::Warning("Navigation: the tile cache is full; part of the mesh is missing");
        }
      }
      // Builds the mesh tiles from the cached layers of this column, so it has to follow the loop
      // that adds them.
      im.Cache->buildNavMeshTilesAt(tx, tz, im.Mesh.get());
    }
  }
  ++im.Version;
  return true;
}

bool NavMesh::SamplePosition(Vec3 point, float maxDistance, Vec3& out) const {
  if (!IsBuilt() || maxDistance < 0) return false;
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  const float p[3] = {point.x, point.y, point.z};
  float n[3];
  dtPolyRef ref;
  if (!m_Impl->NearestPoly(p, ext, ref, n)) return false;
  Vec3 v{n[0], n[1], n[2]};
  // The search above covers a box, whose corners reach further than maxDistance. With a limit of
  // 2, a point 1.9 m off in both x and z is found but lies about 2.7 m away, and is refused with
  // out untouched.
  if (Distance(v, point) > maxDistance) return false;
  out = v;
  return true;
}

bool NavMesh::CalculatePath(Vec3 a, Vec3 b, std::vector<Vec3>& corners) const {
  corners.clear();
  if (!IsBuilt()) return false;
  const Impl& im = *m_Impl;
  const float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
  float sa[3], sb[3];
  dtPolyRef ra, rb;
  // Both ends must have mesh near them; otherwise corners stays empty.
  if (!im.NearestPoly(pa, kQueryHalfExtents, ra, sa) || !im.NearestPoly(pb, kQueryHalfExtents, rb, sb)) return false;
  dtPolyRef path[kMaxPathPolys];
  int npath = 0;
  dtStatus st = im.Query->findPath(ra, rb, sa, sb, &im.Filter, path, &npath, kMaxPathPolys);
  if (dtStatusFailed(st) || npath == 0) return false;
  // When the goal cannot be reached, Detour returns the way to the polygon nearest to it. The path
  // then ends at the point of that polygon closest to the goal. Corners are filled in this case as
  // well, though the result is false, so callers can tell a partial path from none.
  bool partial = (st & DT_PARTIAL_RESULT) || path[npath - 1] != rb;
  float end[3];
  dtVcopy(end, sb);
  if (partial) im.Query->closestPointOnPoly(path[npath - 1], sb, end, nullptr);
  float straight[kMaxPathPolys * 3];
  int nstraight = 0;
  st = im.Query->findStraightPath(sa, end, path, npath, straight, nullptr, nullptr, &nstraight, kMaxPathPolys);
  if (dtStatusFailed(st)) return false;
  for (int i = 0; i < nstraight; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return !partial;
}

float NavMesh::PathLength(const std::vector<Vec3>& corners) {
  float l = 0;
  // Fewer than two corners give 0.
  for (size_t i = 1; i < corners.size(); ++i) l += Distance(corners[i - 1], corners[i]);
  return l;
}

bool NavMesh::Raycast(Vec3 a, Vec3 b, NavRaycastHit& hit) const {
  hit = {};
  if (!IsBuilt()) return false;
  const Impl& im = *m_Impl;
  const float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
  float sa[3];
  dtPolyRef ra;
  if (!im.NearestPoly(pa, kQueryHalfExtents, ra, sa)) return false;
  float t = 0, normal[3] = {0, 0, 0};
  dtPolyRef path[kMaxPathPolys];
  int npath = 0;
  // Only the start is snapped; the ray runs over the surface towards b as given, and Detour
  // ignores height when testing walls.
  if (dtStatusFailed(im.Query->raycast(ra, sa, pb, &im.Filter, &t, normal, path, &npath, kMaxPathPolys))) return false;
  Vec3 start{sa[0], sa[1], sa[2]};
  // Detour gives t as a fraction of the ray, or a huge value when it reaches the end unhindered.
  // On a 4 m ray a t of 0.25 puts the hit 1 m from the snapped start, from which the distance is
  // measured.
  if (t >= 1.0f) {
    hit.Position = b;
    hit.Distance = Distance(start, b);
    hit.Hit = false;
  } else {
    hit.Position = Lerp(start, b, t);
    hit.Normal = {normal[0], normal[1], normal[2]};
    hit.Distance = Distance(start, hit.Position);
    hit.Hit = true;
  }
  return hit.Hit;
}

}  // namespace tw
