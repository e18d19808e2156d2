/*
 * Builds a rectangular grid mesh from four corners and hands it to the object's mesh filter. Awake
 * builds it once; after that CreateMesh compares the fields with the last recorded ones and calls
 * ShowMesh when one differs. ShowMesh clamps the fields, derives the normal from the corners, then
 * fills vertices, UVs, normals and triangle indices in one shared row-by-row order.
 */
#include "framework/input/parametric_plane.h"

#include "engine/device.h"
#include "engine/game_object.h"
#include "framework/input/vector_math.h"

namespace Quillon {
namespace {

using engine::Vector2;
using engine::Vector3;

struct Corners {
  Vector3 p0, p1, p2, p3;
};

// Takes half sizes and returns the grid's corners: p0 starts the first row, p1 ends it, p2 starts
// the last row and p3 ends it. Inverting swaps p0 with p1 and p2 with p3, which also turns the
// computed normal round.
Corners CornersOf(ParametricPlane::PlaneAlign align, bool invert, float w, float h) {
  switch (align) {
    case ParametricPlane::PlaneAlign::AlignY:
      return invert ? Corners{{w, 0, h}, {-w, 0, h}, {w, 0, -h}, {-w, 0, -h}}
                    : Corners{{-w, 0, h}, {w, 0, h}, {-w, 0, -h}, {w, 0, -h}};
    case ParametricPlane::PlaneAlign::AlignX:
      return invert ? Corners{{0, h, w}, {0, h, -w}, {0, -h, w}, {0, -h, -w}}
                    : Corners{{0, h, -w}, {0, h, w}, {0, -h, -w}, {0, -h, w}};
    case ParametricPlane::PlaneAlign::AlignZ:
    default:
      return invert ? Corners{{-w, h, 0}, {w, h, 0}, {-w, -h, 0}, {w, -h, 0}}
                    : Corners{{w, h, 0}, {-w, h, 0}, {w, -h, 0}, {-w, -h, 0}};
  }
}

}  // namespace

void ParametricPlane::Awake() {
  m_planeMeshFilter = GetComponent<engine::MeshFilter>();
  if (!m_planeMeshFilter) m_planeMeshFilter = gameObject()->AddComponent<engine::MeshFilter>();
  // The mesh object is created once and refilled by later builds, so a pointer taken from mesh()
  // stays current.
  m_planeMesh = std::make_shared<engine::Mesh>();
  // Calls ShowMesh directly because the recorded values start equal to the field defaults, so
  // CreateMesh would return without building.
  ShowMesh();
}

// On mobile platforms a field changed after Awake takes effect only when CreateMesh or ShowMesh is
// called.
void ParametricPlane::Update() {
  if (!engine::Device::IsMobilePlatform(engine::Device::Facts().platform)) CreateMesh();
}

void ParametricPlane::CreateMesh() {
  if (m_SubdivisionsWidth == m_lastSubdivisonsWidth && m_SubdivisionsHeight == m_lastSubdivisionsHeight &&
      m_Width == m_lastWidth && m_Height == m_lastHeight && m_Invert == m_lastInvert &&
      m_InvertNormal == m_lastInvertNormal && m_PlaneAlignType == m_lastPlaneAlignType)
    return;
  m_lastSubdivisonsWidth = m_SubdivisionsWidth;
  m_lastSubdivisionsHeight = m_SubdivisionsHeight;
  m_lastWidth = m_Width;
  m_lastHeight = m_Height;
  m_lastInvert = m_Invert;
  m_lastInvertNormal = m_InvertNormal;
  m_lastPlaneAlignType = m_PlaneAlignType;
  ShowMesh();
}

void ParametricPlane::ShowMesh() {
  // The minimums keep the divisions by columns and rows, and the edge directions below, away from
  // zero.
  m_SubdivisionsWidth = std::max(m_SubdivisionsWidth, 1);
  m_SubdivisionsHeight = std::max(m_SubdivisionsHeight, 1);
  m_Width = std::max(m_Width, 1.0f);
  m_Height = std::max(m_Height, 1.0f);
  Corners c = CornersOf(m_PlaneAlignType, m_Invert, m_Width / 2, m_Height / 2);

  // For the default plane this is (0, 1, 0) x (-1, 0, 0) = (0, 0, 1).
  Vector3 normal = glm::cross(input::Normalized(c.p0 - c.p2), input::Normalized(c.p3 - c.p2));
  if (m_InvertNormal) normal = -normal;

  m_newVertices.clear();
  m_newNormals.clear();
  m_newUV.clear();
  m_newTriangles.clear();
  m_planeMesh->Clear();

  Vector3 u = input::Normalized(c.p1 - c.p0);
  Vector3 v = input::Normalized(c.p2 - c.p0);
  const int columns = m_SubdivisionsWidth;
  const int rows = m_SubdivisionsHeight;
  for (int r = 0; r <= rows; ++r) {
    for (int col = 0; col <= columns; ++col) {
      m_newVertices.push_back(c.p0 + u * (static_cast<float>(col) * (m_Width / static_cast<float>(columns))) +
                              v * (static_cast<float>(r) * (m_Height / static_cast<float>(rows))));
      m_newUV.emplace_back(static_cast<float>(col) / static_cast<float>(columns),
                           1.0f - static_cast<float>(r) / static_cast<float>(rows));
      m_newNormals.push_back(normal);
    }
  }
  // A row of n cells has n + 1 vertices, so with one column the second row starts at index 2.
  auto index = [columns](int r, int col) { return col + r * (columns + 1); };
  for (int r = 0; r < rows; ++r) {
    for (int col = 1; col <= columns; ++col) {
      // The winding is reversed together with the normal so that both describe the same side. A
      // single cell gives 2,1,0 and 2,3,1 here, against 2,0,1 and 2,1,3 below.
      if (m_InvertNormal) {
        m_newTriangles.insert(m_newTriangles.end(),
                              {index(r + 1, col - 1), index(r, col), index(r, col - 1), index(r + 1, col - 1),
                               index(r + 1, col), index(r, col)});
      } else {
        m_newTriangles.insert(m_newTriangles.end(),
                              {index(r + 1, col - 1), index(r, col - 1), index(r, col), index(r + 1, col - 1),
                               index(r, col), index(r + 1, col)});
      }
    }
  }
  m_planeMesh->vertices = m_newVertices;
  m_planeMesh->triangles = m_newTriangles;
  m_planeMesh->uv = m_newUV;
  m_planeMesh->normals = m_newNormals;
  m_planeMeshFilter->setMesh(m_planeMesh);
}

}  // namespace Quillon
