// The screen resolutions the device offers, as one list sorted by width, then height.
#pragma once

#include <cstdint>
#include <vector>

namespace Quillon {

class GraphicsResolution {
 public:
  GraphicsResolution() = default;
  GraphicsResolution(int width, int height);

  int x() const { return m_x; }
  void setX(int x) { m_x = x; }
  int y() const { return m_y; }
  void setY(int y) { m_y = y; }
  float aspectRatio() const { return m_aspectRatio; }
  void setAspectRatio(float ratio) { m_aspectRatio = ratio; }

  // Sorted; filled from the engine's supported resolutions when first read empty.
  static std::vector<GraphicsResolution> list();
  // Inserts in order; false, with the list unchanged, when one of that size is there.
  static bool add(int width, int height);
  static GraphicsResolution current();
  static GraphicsResolution create(const GraphicsResolution& res) { return res; }
  static GraphicsResolution create(int width, int height) { return {width, height}; }
  // Empties the list (tests).
  static void Clear();

  // By x, then y: -1, 0 or 1; none (or anything that is not a resolution) orders first, so 1.
  int CompareTo(const GraphicsResolution* other) const;
  // Same size, whatever the aspect ratio.
  bool Equals(const GraphicsResolution* other) const {
    return other && other->m_x == m_x && other->m_y == m_y;
  }
  std::int32_t GetHashCode() const;

 private:
  int m_x = 0;
  int m_y = 0;
  float m_aspectRatio = 0;
};

}  // namespace Quillon
