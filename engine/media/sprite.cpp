/*
 * Builds a sprite's quad from a texture rectangle and lets content swap in another mesh once its
 * lists agree. Both routes keep one uv per vertex and each index inside the vertex list. The box
 * is worked out from the vertices at each call, so it follows a replaced mesh.
 */
#include "engine/media/sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot) {
  auto sprite = std::make_shared<Sprite>();
  if (texture) sprite->setName(texture->name());
  sprite->m_rect = rect;
  sprite->m_pivot = pivot;
  // The pivot becomes the origin: a 64 x 32 rectangle with pivot (0.5, 0.5) has its lower left
  // corner at (-32, -16).
  const float left = -pivot.x * rect.width;
  const float bottom = -pivot.y * rect.height;
  sprite->m_vertices = {{left, bottom},
                        {left, bottom + rect.height},
                        {left + rect.width, bottom + rect.height},
                        {left + rect.width, bottom}};
  // With no texture or a zero size the divisor is 1, which leaves the coordinates in pixels.
  const float texWidth = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : 1.0f;
  const float texHeight = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1.0f;
  for (const Vector2& vertex : sprite->m_vertices) {
    sprite->m_uv.emplace_back((rect.x + vertex.x - left) / texWidth,
                              (rect.y + vertex.y - bottom) / texHeight);
  }
  sprite->m_triangles = {0, 1, 2, 2, 3, 0};
  // Moved last, because the name and size are read from it above.
  sprite->m_texture = std::move(texture);
  return sprite;
}

bool Sprite::OverrideGeometry(std::vector<Vector2> vertices, std::vector<Vector2> uv,
                              std::vector<std::uint16_t> triangles) {
  if (vertices.size() != uv.size() || triangles.size() % 3 != 0) return false;
  // The checks come before the first assignment, so a refusal leaves the old mesh whole.
  if (std::any_of(triangles.begin(), triangles.end(),
                  [&](std::uint16_t index) { return index >= vertices.size(); })) {
    return false;
  }
  m_vertices = std::move(vertices);
  m_uv = std::move(uv);
  m_triangles = std::move(triangles);
  return true;
}

Bounds Sprite::bounds() const {
  if (m_vertices.empty()) return {};
  Vector2 low = m_vertices.front();
  Vector2 high = low;
  for (const Vector2& vertex : m_vertices) {
    low = glm::min(low, vertex);
    high = glm::max(high, vertex);
  }
  Bounds box;
  box.SetMinMax({low.x, low.y, 0}, {high.x, high.y, 0});
  return box;
}

}  // namespace engine
