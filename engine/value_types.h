// Engine value types: vectors, quaternions and matrices on glm, colours, 2D rectangles and 3D bounds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The engine target defines GLM_FORCE_CTOR_INIT: vectors start as zero, quaternions and matrices as identity.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // glm's constructor order is (w, x, y, z)
using Matrix4x4 = glm::mat4;

// A colour of four floats, nominally 0..1 each.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

// A colour of four bytes.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}

  // Channels are clamped to 0..1 and rounded to the nearest byte.
  static constexpr Color32 FromColor(const Color& c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  }
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// An axis-aligned rectangle by its minimum corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }

  // The minimum edges are inside, the maximum edges outside.
  constexpr bool Contains(Vector2 point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  constexpr bool Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// An axis-aligned box by its centre and half size.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};

  Bounds() = default;
  Bounds(Vector3 boxCenter, Vector3 size) : center(boxCenter), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 lo, Vector3 hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
  }

  // Faces count as inside.
  bool Contains(Vector3 point) const {
    return glm::all(glm::greaterThanEqual(point, min())) && glm::all(glm::lessThanEqual(point, max()));
  }
  bool Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min(), other.max())) &&
           glm::all(glm::greaterThanEqual(max(), other.min()));
  }
  void Encapsulate(Vector3 point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
  void Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
  }

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine

namespace engine {

// Rotations in degrees, applied about z, then x, then y, like every Euler angle of the content.
Quaternion QuaternionEuler(Vector3 degrees);
// The Euler angles of a rotation, each in [0, 360).
Vector3 EulerAngles(Quaternion rotation);
// EulerAngles(rotation).y alone, for code that turns about the vertical every frame.
float EulerYaw(Quaternion rotation);
Quaternion QuaternionAngleAxis(float degrees, Vector3 axis);
// The rotation whose forward (+z) is forward and whose up is as near upwards as it can be; identity for a
// zero forward.
Quaternion QuaternionLookRotation(Vector3 forward, Vector3 upwards = Vector3(0, 1, 0));

}  // namespace engine
