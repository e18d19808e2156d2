// Navigation meshes: every enabled NavMeshSurface of the loaded scenes bakes its walkable triangles (Recast)
// when it is enabled and is queried (Detour) until it is disabled; queries take the nearest answer over all
// of them.
//
//   NavMesh::SamplePosition(p, d, areas)   the nearest walkable point within d of p, or none
//   NavMesh::Raycast(from, to, areas)      walks the straight line on the mesh: blocked at the first edge
//                                          it cannot cross (hit.position, hit.distance, the edge's normal);
//                                          a start off the mesh is blocked where it stands
// Areas: every walkable polygon is area 0 ("Walkable"), so a mask with bit 0 (or AllAreas) sees them all.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/value_types.h"

namespace engine {

struct NavMeshHit {
  Vector3 position{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  bool hit = false;  // for rays: the line was blocked
};

// How a surface is baked: the agent that walks it, and the voxel size that samples it.
struct NavMeshBuildSettings {
  float agentRadius = 0;  // walkable area shrunk by this from the edges
  float agentHeight = 2;
  float agentClimb = 0.4f;
  float agentSlope = 45;  // degrees
  float cellSize = 0.1f;
  float cellHeight = 0.05f;
};

// A baked mesh of world-space triangles; empty when the triangles hold nothing walkable.
class NavMeshData {
 public:
  static std::shared_ptr<NavMeshData> Build(const std::vector<Vector3>& vertices,
                                            const std::vector<int>& triangles,
                                            const NavMeshBuildSettings& settings);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  std::optional<NavMeshHit> SamplePosition(Vector3 source, float maxDistance, int areaMask) const;
  NavMeshHit Raycast(Vector3 source, Vector3 target, int areaMask) const;
  int polygonCount() const;

  struct Detour;  // the library's mesh and query (nav_mesh_detour.h)
  const Detour& detour() const { return *m_detour; }

 private:
  explicit NavMeshData(std::unique_ptr<Detour> detour);
  std::unique_ptr<Detour> m_detour;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  static std::optional<NavMeshHit> SamplePosition(Vector3 source, float maxDistance, int areaMask);
  // hit.hit is true when the line is blocked; otherwise hit.position is the target.
  static NavMeshHit Raycast(Vector3 source, Vector3 target, int areaMask);

  // The meshes queried, in order of enabling (surfaces add and remove theirs).
  static void Add(const std::shared_ptr<NavMeshData>& data);
  static void Remove(const std::shared_ptr<NavMeshData>& data);
  static std::size_t count();
  static const std::vector<std::shared_ptr<NavMeshData>>& Meshes();
  // Changes whenever the meshes queried may have (never to a number it had before), so that a reader may
  // keep what it found among them until then.
  static std::uint64_t MeshesVersion();
};

// Walkable triangles in the object's local space, baked in world space when enabled.
class NavMeshSurface final : public Cloneable<NavMeshSurface> {
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three vertex indices each
  NavMeshBuildSettings settings;

  NavMeshSurface() = default;
  // A copy bakes a mesh of its own when it is enabled.
  NavMeshSurface(const NavMeshSurface& other)
      : Cloneable(other), vertices(other.vertices), triangles(other.triangles), settings(other.settings) {}

  // A flat rectangle of that size (x, z), centred on the object.
  void SetRectangle(float sizeX, float sizeZ);
  const std::shared_ptr<NavMeshData>& data() const { return m_data; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<NavMeshData> m_data;
};

}  // namespace engine
