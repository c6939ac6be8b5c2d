#pragma once
// The shared step of the orbit cameras: pointer-driven yaw and pitch about a centre at a fixed
// distance, the wheel zoom and the look freeze.
#include "host/core/Transform.h"
#include "host/input/Input.h"

namespace ly {

namespace orbit {

// Orbit gains restored when the look freeze ends.
inline constexpr float kYawGain = 250.f;
inline constexpr float kPitchGain = 120.f;

// Brings the angle within one turn of zero, then clamps it to [min, max].
float clampAngle(float angle, float min, float max);

// Turns yaw `x` and pitch `y` by this frame's pointer motion, clamps the pitch, and places the
// camera `distance` behind `centre` looking at it.
void turnAndPlace(Transform& camera, const Transform& centre, const Input& input, float& x, float& y, float xSpeed,
                  float ySpeed, float yMin, float yMax, float distance);

// One metre in or out per frame of wheel motion, whatever its amount.
void zoom(const Input& input, float& distance);

enum class Freeze { None, Started, Ended };
// While `key` is held the orbit ignores the pointer: its gains drop to 0 on the press and come
// back to the design values on the release.
Freeze freeze(const Input& input, KeyCode key, float& xSpeed, float& ySpeed);

// The cursor is free and shown while the look is frozen, locked and hidden otherwise.
void applyCursor(Input& input, Freeze change);

}  // namespace orbit

}  // namespace ly
