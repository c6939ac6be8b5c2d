/*
 * Implements the rotation, stepping, interpolation and angle helpers, with degrees at the
 * interface and radians only inside. Rotations are built through angleAxis, and quatToEuler undoes
 * eulerToQuat by reading the angles back from the matrix. The interpolators limit t through
 * clamp01, and the angle functions rest on wrap. Degenerate input, such as a zero-length axis or
 * direction, yields a fixed result instead of a division by zero.
 */
#include "host/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ly {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;
}  // namespace

Quat angleAxis(float degrees, Vec3 axis) {
  float len = glm::length(axis);
  if (len < 1e-12f) return Quat(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat eulerToQuat(Vec3 d) {
  // The rightmost factor acts first, so the order is Z, X, Y; quatToEuler depends on this order.
  return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

Vec3 quatToEuler(Quat q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m = Ry * Rx * Rz; glm is column-major: m[col][row].
  float sx = -m[2][1];
  Vec3 e;
  // Within about a quarter degree of straight up or down, Y and Z turn about the same axis and
  // cannot be told apart. Z is set to 0 and Y takes the combined turn: X 90, Y 30, Z 10 reads back
  // as 90, 20, 0.
  if (std::fabs(sx) > 0.99999f) {
    e.x = sx > 0 ? 90.f : -90.f;
    e.y = std::atan2(-m[0][2], m[0][0]) * kRadToDeg;
    e.z = 0.f;
  } else {
    e.x = std::asin(std::clamp(sx, -1.f, 1.f)) * kRadToDeg;
    e.y = std::atan2(m[2][0], m[2][2]) * kRadToDeg;
    e.z = std::atan2(m[0][1], m[1][1]) * kRadToDeg;
  }
  for (int i = 0; i < 3; ++i) {
    e[i] = wrap(e[i], 360.f);
    // Round-off can leave a hair below zero, which wraps to 360; report it as 0.
    if (e[i] >= 360.f - 1e-4f) e[i] = 0.f;
  }
  return e;
}

Quat lookRotation(Vec3 direction, Vec3 upHint) {
  float len = glm::length(direction);
  if (len < 1e-9f) return Quat(1, 0, 0, 0);
  Vec3 z = direction / len;
  Vec3 x = glm::cross(upHint, z);
  if (glm::length(x) < 1e-6f) {
    // Up hint along the view direction: any perpendicular will do.
    x = glm::cross(std::fabs(z.y) < 0.9f ? kUp : kForward, z);
  }
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Vec3 stepToward(Vec3 from, Vec3 to, float maxDistance) {
  Vec3 d = to - from;
  float dist = glm::length(d);
  // The zero test matters when maxDistance is negative: it prevents dividing by a zero distance.
  if (dist <= maxDistance || dist == 0.f) return to;
  return from + d / dist * maxDistance;
}

float stepToward(float from, float to, float maxDelta) {
  if (std::fabs(to - from) <= maxDelta) return to;
  return from + (to > from ? maxDelta : -maxDelta);
}

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.f, 1.f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }

float inverseLerp(float a, float b, float v) {
  // Works for descending ranges too: a 10, b 0, v 7.5 gives -2.5 / -10 = 0.25.
  if (a == b) return 0.f;
  return clamp01((v - a) / (b - a));
}

float wrap(float v, float length) {
  if (length <= 0.f) return 0.f;
  float r = std::fmod(v, length);
  if (r < 0.f) r += length;
  // Adding length to a tiny negative remainder can round to length itself, which lies outside the
  // half-open range.
  if (r >= length) r = 0.f;
  return r;
}

float deltaAngle(float a, float b) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, returned as -20.
  float d = wrap(b - a, 360.f);
  return d > 180.f ? d - 360.f : d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

Quat nlerp(Quat a, Quat b, float t) {
  // q and -q are the same rotation; flipping one picks the shorter arc and keeps the blend of unit
  // quaternions away from zero length.
  if (glm::dot(a, b) < 0.f) b = -b;
  const float k = clamp01(t);
  return glm::normalize(a * (1.f - k) + b * k);
}

namespace {
template <class V>
float unsignedAngle(V a, V b) {
  const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (lengths < 1e-15f) return 0.f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  return std::acos(clamp(glm::dot(a, b) / lengths, -1.f, 1.f)) * kRadToDeg;
}
}  // namespace

float angleBetween(Vec2 a, Vec2 b) { return unsignedAngle(a, b); }
float angleBetween(Vec3 a, Vec3 b) { return unsignedAngle(a, b); }

bool approximately(float a, float b) {
  const float epsilon = std::numeric_limits<float>::epsilon();
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), epsilon * 8.f);
}

}  // namespace ly
