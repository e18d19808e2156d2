#include "engine/value_types.h"

#include <cmath>

namespace engine {
namespace {

float Wrap360(float degrees) {
  // fmod leaves an angle within one turn as it is, to the bit: most angles are.
  float wrapped = std::fabs(degrees) < 360.0f ? degrees : std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion QuaternionEuler(Vector3 degrees) {
  Vector3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) *
         glm::angleAxis(r.z, Vector3(0, 0, 1));
}

namespace {
// The matrix of Ry * Rx * Rz: m[col][row] in glm.
glm::mat3 EulerMatrix(Quaternion rotation) { return glm::mat3_cast(glm::normalize(rotation)); }
float SinX(const glm::mat3& m) { return std::clamp(-m[2][1], -1.0f, 1.0f); }
bool LooksStraightUpOrDown(float sinX) { return std::abs(sinX) >= 0.99999f; }
// There only y + z or y - z is defined: all of it is put in y.
float YawRadians(const glm::mat3& m, float sinX) {
  return LooksStraightUpOrDown(sinX) ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]);
}
}  // namespace

Vector3 EulerAngles(Quaternion rotation) {
  const glm::mat3 m = EulerMatrix(rotation);
  const float sinX = SinX(m);
  const float x = std::asin(sinX);
  const float y = YawRadians(m, sinX);
  const float z = LooksStraightUpOrDown(sinX) ? 0.0f : std::atan2(m[0][1], m[1][1]);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

float EulerYaw(Quaternion rotation) {
  const glm::mat3 m = EulerMatrix(rotation);
  return Wrap360(glm::degrees(YawRadians(m, SinX(m))));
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
