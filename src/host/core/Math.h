#pragma once
// The game's shared math: metres, degrees, a left-handed y-up world (+X right, +Y up, +Z forward).
// Euler angles are degrees applied about Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ly {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

// Rotation of `degrees` about `axis` (need not be normalised). Positive turns +Z toward +X about +Y,
// which is clockwise seen from above in this world.
Quat angleAxis(float degrees, Vec3 axis);
Quat eulerToQuat(Vec3 degrees);
// Euler angles of a rotation, each in [0, 360).
Vec3 quatToEuler(Quat q);
// Rotation whose +Z looks along `direction` with +Y as close to `upHint` as possible.
Quat lookRotation(Vec3 direction, Vec3 upHint = kUp);

// Moves `from` toward `to` by at most `maxDistance`, landing exactly on `to` when it is nearer.
Vec3 stepToward(Vec3 from, Vec3 to, float maxDistance);
float stepToward(float from, float to, float maxDelta);

float clamp(float v, float lo, float hi);
float clamp01(float v);
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
float inverseLerp(float a, float b, float v);
// v brought into [0, length).
float wrap(float v, float length);
// Shortest signed difference from angle a to angle b, in (-180, 180].
float deltaAngle(float a, float b);
float lerpAngle(float a, float b, float t);
// Normalised linear interpolation of rotations the short way round, t clamped to [0, 1].
Quat nlerp(Quat a, Quat b, float t);
// Unsigned angle between two directions, degrees in [0, 180]; 0 when either is zero.
float angleBetween(Vec2 a, Vec2 b);
float angleBetween(Vec3 a, Vec3 b);
// Equal up to float rounding: within a millionth of the larger size, or a few float epsilons of 0.
bool approximately(float a, float b);

}  // namespace ly
