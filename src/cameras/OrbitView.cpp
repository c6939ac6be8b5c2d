#include "cameras/OrbitView.h"

namespace ly::orbit {

namespace {
// The pointer axes are scaled by the design's fixed 50 Hz step, not by the frame delta.
constexpr float kPointerScale = 0.02f;
}  // namespace

float clampAngle(float angle, float min, float max) {
  if (angle < -360.f) angle += 360.f;
  if (angle > 360.f) angle -= 360.f;
  return ly::clamp(angle, min, max);
}

void turnAndPlace(Transform& camera, const Transform& centre, const Input& input, float& x, float& y, float xSpeed,
                  float ySpeed, float yMin, float yMax, float distance) {
  x += input.axis("Mouse X") * xSpeed * kPointerScale;
  y -= input.axis("Mouse Y") * ySpeed * kPointerScale;
  y = clampAngle(y, yMin, yMax);
  Quat q = eulerToQuat({y, x, 0.f});
  camera.setRotation(q);
  camera.setPosition(centre.position() + q * Vec3(0.f, 0.f, -distance));
}

void zoom(const Input& input, float& distance) {
  float wheel = input.axis("Mouse ScrollWheel");
  if (wheel > 0.f)
    distance -= 1.f;
  else if (wheel < 0.f)
    distance += 1.f;
}

Freeze freeze(const Input& input, KeyCode key, float& xSpeed, float& ySpeed) {
  if (input.pressed(key)) {
    xSpeed = ySpeed = 0.f;
    return Freeze::Started;
  }
  if (input.released(key)) {
    xSpeed = kYawGain;
    ySpeed = kPitchGain;
    return Freeze::Ended;
  }
  return Freeze::None;
}

void applyCursor(Input& input, Freeze change) {
  if (change == Freeze::None) return;
  bool frozen = change == Freeze::Started;
  input.cursorLocked = !frozen;
  input.cursorVisible = frozen;
}

}  // namespace ly::orbit
