#pragma once
// Private to navigation/: the pathfinding library's objects behind NavMesh.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/navigation/NavMesh.h"

namespace tw {

constexpr unsigned short kNavPolyWalk = 0x01;

// Tile layers are small and built once per scene; storing them uncompressed costs little memory
// and saves a compression library.
struct NavPlainCompressor : public dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

struct NavMeshProcess : public dtTileCacheMeshProcess {
  void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  void operator()(dtTileCache* t) const { dtFreeTileCache(t); }
};

struct NavMesh::Impl {
  dtTileCacheAlloc Alloc;
  NavPlainCompressor Compressor;
  NavMeshProcess Process;
  std::unique_ptr<dtNavMesh, NavMeshDeleter> Mesh;
  std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> Query;
  std::unique_ptr<dtTileCache, NavMeshDeleter> Cache;
  dtQueryFilter Filter;
  // One run-time obstacle may be stamped as several pieces: the tile cache bounds each piece by
  // a square and touches only a few tiles with it.
  std::unordered_map<unsigned, std::vector<dtObstacleRef>> Obstacles;
  bool WarnedFull = false;  // the "no room" warning is given once until room is made
  unsigned NextObstacleId = 1;
  bool Pending = false;
  // Grows whenever tiles are rebuilt, so users of poly refs know to look again.
  unsigned long Version = 0;
  // Grows whenever the mesh object itself is replaced; a crowd bound to an older one is stale.
  unsigned long Generation = 0;

  bool NearestPoly(const float* p, const float* halfExtents, dtPolyRef& ref, float* nearest) const;
};

}  // namespace tw
