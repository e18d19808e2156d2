// Meshes as data (vertices, normals, texture coordinates, triangles as index triples) and the component
// that carries an object's mesh.
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/value_types.h"

namespace engine {

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;  // three vertex indices per triangle

  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  void Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    triangles.clear();
  }
};

class MeshFilter : public Cloneable<MeshFilter> {
 public:
  const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }
  void setMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> m_mesh;
};

}  // namespace engine
