#include "cameras/FreeflightCamera.h"

#include "host/core/World.h"
#include "host/physics/RigidBody.h"

namespace ly {

namespace {
constexpr float kPitchLimit = 89.5f;
constexpr int kLookButton = 1;  // the right mouse button
}  // namespace

void FreeflightCamera::describe(TypeBuilder<FreeflightCamera>& t) {
  t.field("speedNormal", &FreeflightCamera::speedNormal)
      .field("speedFast", &FreeflightCamera::speedFast)
      .field("mouseSensitivityX", &FreeflightCamera::mouseSensitivityX)
      .field("mouseSensitivityY", &FreeflightCamera::mouseSensitivityY)
      .field("rotY", &FreeflightCamera::rotY);
}

void FreeflightCamera::onFirstFrame() {
  // Collisions may push a camera that carries a body, but never turn it.
  if (auto* body = getComponent<RigidBody>()) body->freezeRotation = true;
}

void FreeflightCamera::onFrame() {
  const Input& input = world().input();
  Transform& node = transform();
  if (input.mouseHeld(kLookButton)) {
    float yaw = node.localEuler().y + input.axis("Mouse X") * mouseSensitivityX;
    rotY = clamp(rotY + input.axis("Mouse Y") * mouseSensitivityY, -kPitchLimit, kPitchLimit);
    node.setLocalEuler({-rotY, yaw, 0.f});
  }
  float v = input.axis("Vertical");
  float h = input.axis("Horizontal");
  float speed = input.held(KeyCode::LeftShift) ? speedFast : speedNormal;
  float dt = world().time().delta;
  if (v != 0.f) node.setLocalPosition(node.localPosition() + node.localRotation() * Vec3(0.f, 0.f, v * speed * dt));
  if (h != 0.f) node.setLocalPosition(node.localPosition() + node.localRotation() * Vec3(h * speed * dt, 0.f, 0.f));
}

}  // namespace ly
