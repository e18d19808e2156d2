// The mesh a graphic draws, as the canvas builds it: vertices (position in the graphic's local space around
// its pivot, colour, texture coordinate) and triangles as index triples; and the hook of components that
// change a graphic's mesh after the graphic built it.
#pragma once

#include <array>
#include <vector>

#include "engine/value_types.h"

namespace engine::ui {

struct UIVertex {
  Vector3 position{0, 0, 0};
  Color color = Color::white();
  Vector2 uv0{0, 0};
};

class VertexHelper {
 public:
  void Clear() {
    m_vertices.clear();
    m_indices.clear();
  }
  int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
  int currentIndexCount() const { return static_cast<int>(m_indices.size()); }
  void AddVert(const UIVertex& vertex) { m_vertices.push_back(vertex); }
  void AddTriangle(int a, int b, int c) { m_indices.insert(m_indices.end(), {a, b, c}); }
  // Four vertices in order, as the triangles (0, 1, 2) and (2, 3, 0).
  void AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int first = currentVertCount();
    for (const UIVertex& vertex : quad) AddVert(vertex);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
  }
  const std::vector<UIVertex>& vertices() const { return m_vertices; }
  const std::vector<int>& indices() const { return m_indices; }

 private:
  std::vector<UIVertex> m_vertices;
  std::vector<int> m_indices;
};

// A component beside a graphic that changes the mesh the graphic built.
class IMeshModifier {
 public:
  virtual void ModifyMesh(VertexHelper& vh) = 0;

 protected:
  ~IMeshModifier() = default;
};

}  // namespace engine::ui
