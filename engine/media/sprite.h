// Sprites: a rectangle of a texture with its pivot and its mesh (vertices in the sprite's own units around
// the pivot, texture coordinates, triangles), and the alpha texture stored beside the texture for atlases
// that keep their alpha apart. A sprite made from a rectangle has the plain quad (4 vertices, 6 indices);
// content may give it a tighter polygon.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/texture.h"
#include "engine/resource.h"
#include "engine/value_types.h"

namespace engine {

class Sprite final : public Resource {
 public:
  // The quad over the rectangle of the texture; the pivot is normalised within the rectangle.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot);

  const std::shared_ptr<Texture>& texture() const { return m_texture; }
  Rect rect() const { return m_rect; }
  Vector2 pivot() const { return m_pivot; }
  // The alpha texture of the texture, or none.
  const std::shared_ptr<Texture>& associatedAlphaSplitTexture() const { return m_alphaTexture; }
  void setAssociatedAlphaSplitTexture(std::shared_ptr<Texture> alpha) { m_alphaTexture = std::move(alpha); }

  const std::vector<Vector2>& vertices() const { return m_vertices; }
  const std::vector<Vector2>& uv() const { return m_uv; }
  const std::vector<std::uint16_t>& triangles() const { return m_triangles; }
  // Replaces the mesh; false, keeping the old one, when the lists do not fit each other (sizes differ, an
  // index past the vertices, indices not in triples).
  bool OverrideGeometry(std::vector<Vector2> vertices, std::vector<Vector2> uv,
                        std::vector<std::uint16_t> triangles);
  // The box around the vertices.
  Bounds bounds() const;

 private:
  std::shared_ptr<Texture> m_texture;
  std::shared_ptr<Texture> m_alphaTexture;
  Rect m_rect;
  Vector2 m_pivot{0.5f, 0.5f};
  std::vector<Vector2> m_vertices;
  std::vector<Vector2> m_uv;
  std::vector<std::uint16_t> m_triangles;
};

}  // namespace engine
