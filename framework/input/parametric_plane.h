// A flat, evenly subdivided rectangular mesh on one of the three axis planes, built into the object's mesh
// filter. Off mobile platforms it rebuilds itself each frame in which a parameter changed, so it can be
// tuned live.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/media/mesh.h"
#include "engine/value_types.h"

namespace Quillon {

class ParametricPlane : public engine::Component {
 public:
  enum class PlaneAlign : std::int32_t { AlignX = 0, AlignY = 1, AlignZ = 2 };

  float m_Width = 1;
  float m_Height = 1;
  int m_SubdivisionsWidth = 1;
  int m_SubdivisionsHeight = 1;
  bool m_Invert = false;        // mirror within the axis plane
  bool m_InvertNormal = false;  // flip the normal and the winding
  PlaneAlign m_PlaneAlignType = PlaneAlign::AlignZ;

  // Builds the mesh from the fields (sizes and subdivisions below 1 are raised to 1 and written back).
  void ShowMesh();
  // Rebuilds only when a field differs from the values the current mesh was built with.
  void CreateMesh();

  const std::shared_ptr<engine::Mesh>& mesh() const { return m_planeMesh; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  float m_lastWidth = 1;
  float m_lastHeight = 1;
  int m_lastSubdivisonsWidth = 1;
  int m_lastSubdivisionsHeight = 1;
  bool m_lastInvert = false;
  bool m_lastInvertNormal = false;
  PlaneAlign m_lastPlaneAlignType = PlaneAlign::AlignZ;
  engine::MeshFilter* m_planeMeshFilter = nullptr;
  std::shared_ptr<engine::Mesh> m_planeMesh;
  std::vector<engine::Vector3> m_newVertices;
  std::vector<engine::Vector3> m_newNormals;
  std::vector<engine::Vector2> m_newUV;
  std::vector<int> m_newTriangles;
};

}  // namespace Quillon
