#pragma once
// The shared step of the orbit cameras: yaw and pitch turned by the pointer while the player holds
// the look (right mouse button, or a finger dragged on open screen), the camera placed about a
// centre at a distance but never inside the ground or a solid object, the chase behind a driving
// vehicle, the wheel zoom and the look freeze.
#include "host/core/Transform.h"
#include "host/input/Input.h"

namespace ly {

namespace orbit {

// Orbit gains restored when the look freeze ends.
inline constexpr float kYawGain = 250.f;
inline constexpr float kPitchGain = 120.f;
// How far the camera keeps from whatever stands between it and its centre, metres.
inline constexpr float kClearance = 0.4f;

// Brings the angle within one turn of zero, then clamps it to [min, max].
float clampAngle(float angle, float min, float max);

// While the look is held, turns yaw `x` and pitch `y` by this frame's pointer motion; clamps the
// pitch, and places the camera `distance` behind `centre` looking at it, pulled in before the first
// solid thing on the way out from the centre (the vehicle carrying the centre does not count).
void turnAndPlace(Transform& camera, const Transform& centre, const Input& input, float& x, float& y, float xSpeed,
                  float ySpeed, float yMin, float yMax, float distance);

// Where a camera wanting to stand at `centre + offset` can stand: as far out as the first solid
// collider on the line (less kClearance) allows.
Vec3 unblocked(const Transform& centre, Vec3 offset);

// While the vehicle carrying `centre` drives forward and the player leaves the look alone, the yaw
// eases round behind it.
void chase(const Transform& centre, const Input& input, float& x, float frameDelta);

// How near and how far the wheel zooms: outside the machines' cabs and within sight of them.
inline constexpr float kNearestDistance = 3.f;
inline constexpr float kFarthestDistance = 60.f;

// One metre in or out per frame of wheel motion, whatever its amount, within the limits above.
void zoom(const Input& input, float& distance);

// While `key` is held the orbit ignores the pointer: its gains drop to 0 on the press and come
// back to the design values on the release.
void freeze(const Input& input, KeyCode key, float& xSpeed, float& ySpeed);

// The cursor is locked and hidden only while the player turns the view; otherwise (and while the
// look is frozen) it is free and shown, for the buttons.
void applyCursor(Input& input, bool frozen);

}  // namespace orbit

}  // namespace ly
