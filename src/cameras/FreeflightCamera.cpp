/*
 * Flies a camera freely, starting from a view that is already on screen. When activated it copies
 * the position, yaw and pitch of another rendering camera; after that each frame turns the node
 * first and moves it second, so a step follows the new direction. rotY links the two: it holds the
 * pitch with the opposite sign to the Euler x angle, and because activation sets it as well, the
 * first look goes on from the adopted view without a jump.
 */
#include "cameras/FreeflightCamera.h"

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/render/Camera.h"

namespace ly {

namespace {
// Kept short of 90 because onFrame reads the yaw back from the node's Euler angles, and yaw is no
// longer distinct from roll at straight up or down.
constexpr float kPitchLimit = 89.5f;
constexpr float kClearance = 0.4f;  // metres kept from whatever the camera flies at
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

void FreeflightCamera::onActiveChanged(bool active) {
  if (!active) return;
  // Take off from the view on screen: the highest of the other cameras that render.
  const Camera* own = getComponent<Camera>();
  const Camera* view = nullptr;
  for (Component* c : world().components()) {
    auto* camera = dynamic_cast<Camera*>(c);
    if (!camera || camera == own || !camera->isActiveAndEnabled()) continue;
    // Strictly greater, so among cameras of equal depth the first one in the component list is
    // kept.
    if (!view || camera->depth > view->depth) view = camera;
  }
  if (!view) return;
  Transform& node = transform();
  node.setPosition(view->transform().position());
  Vec3 euler = view->transform().euler();
  // Folds 0..360 into -180..180 before the clamp: 350 becomes -10 and rotY 10. Unfolded, 350 would
  // clamp to -89.5 and the camera would start out looking almost straight down.
  float pitch = euler.x > 180.f ? euler.x - 360.f : euler.x;
  rotY = clamp(-pitch, -kPitchLimit, kPitchLimit);
  node.setRotation(eulerToQuat({-rotY, euler.y, 0.f}));
}

void FreeflightCamera::fly(Vec3 localStep) {
  Transform& node = transform();
  const Vec3 from = node.position();
  node.setLocalPosition(node.localPosition() + node.localRotation() * localStep);
  // The step is measured in world space after the move, so the parent's rotation and scale are
  // already in the ray's direction and length.
  const Vec3 step = node.position() - from;
  const float length = glm::length(step);
  const RigidBody* own = getComponent<RigidBody>();
  RaycastHit hit;
  // The ray reaches kClearance past the step: for a 0.2 m step with a wall 0.5 m away it is 0.6 m
  // long, hits, and leaves the camera 0.1 m on. The length test prevents a division by zero.
  // Without the !own test, a camera with no body would match a collider with no body, null against
  // null, and fly through it.
  if (length > 0.f && raycast(world(), from, step / length, length + kClearance, hit) &&
      (!own || hit.rigidBody != own))
    node.setPosition(from + step / length * std::max(0.f, hit.distance - kClearance));
}

void FreeflightCamera::onFrame() {
  const Input& input = world().input();
  Transform& node = transform();
  if (input.lookHeld()) {
    float yaw = node.localEuler().y + input.axis("Mouse X") * mouseSensitivityX;
    rotY = clamp(rotY + input.axis("Mouse Y") * mouseSensitivityY, -kPitchLimit, kPitchLimit);
    node.setLocalEuler({-rotY, yaw, 0.f});
  }
  float v = input.axis("Vertical");
  float h = input.axis("Horizontal");
  float speed = input.held(KeyCode::LeftShift) ? speedFast : speedNormal;
  float dt = world().time().delta;
  // Each axis flies by itself, so a wall ahead stops the forward part while the sideways part
  // still moves, starting from where the first ended.
  if (v != 0.f) fly(Vec3(0.f, 0.f, v * speed * dt));
  if (h != 0.f) fly(Vec3(h * speed * dt, 0.f, 0.f));
}

}  // namespace ly
