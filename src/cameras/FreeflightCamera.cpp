#include "cameras/FreeflightCamera.h"

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/RigidBody.h"

namespace ly {

namespace {
constexpr float kPitchLimit = 89.5f;
constexpr int kLookButton = 1;  // the right mouse button
}  // namespace

void FreeflightCamera::describe(TypeBuilder<FreeflightCamera>& t) {
  t.about("A free-flying camera: movement keys, right mouse button to look, Left Shift for speed.");
  t.field("speedNormal", &FreeflightCamera::speedNormal).about("flying speed", "m/s").range(0, 1000)
      .field("speedFast", &FreeflightCamera::speedFast).about("flying speed with Left Shift held", "m/s").range(0, 1000)
      .field("mouseSensitivityX", &FreeflightCamera::mouseSensitivityX).about("yaw per axis unit", "deg").range(0, 100)
      .field("mouseSensitivityY", &FreeflightCamera::mouseSensitivityY)
          .about("pitch per axis unit", "deg").range(0, 100)
      .field("rotY", &FreeflightCamera::rotY).about("accumulated pitch", "deg").range(-90, 90).runtime();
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
