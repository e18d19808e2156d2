#include "engine/value_types.h"

#include <cmath>

namespace engine {
namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion QuaternionEuler(Vector3 degrees) {
  Vector3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) *
         glm::angleAxis(r.z, Vector3(0, 0, 1));
}

Vector3 EulerAngles(Quaternion rotation) {
  // The matrix of Ry * Rx * Rz: m[col][row] in glm.
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: only y + z or y - z is defined, put it all in y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion QuaternionAngleAxis(float degrees, Vector3 axis) {
  if (glm::length(axis) == 0.0f) return Quaternion(1, 0, 0, 0);
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion QuaternionLookRotation(Vector3 forward, Vector3 upwards) {
  if (glm::length(forward) == 0.0f) return Quaternion(1, 0, 0, 0);
  Vector3 z = glm::normalize(forward);
  Vector3 x = glm::cross(upwards, z);
  if (glm::length(x) < 1e-6f) {  // up and forward parallel: any up at right angles will do
    x = glm::cross(std::abs(z.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace engine
