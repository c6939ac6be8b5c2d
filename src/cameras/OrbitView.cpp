#include "cameras/OrbitView.h"

#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/Joint.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"

namespace ly::orbit {

namespace {
// The pointer axes are scaled by the design's fixed 50 Hz step, not by the frame delta.
constexpr float kPointerScale = 0.02f;
// The chase starts above a walking pace and brings the camera round in about a second.
constexpr float kChaseSpeed = 2.f;  // m/s
constexpr float kChaseRate = 1.5f;  // per second
// A line out from the centre may pass through a few parts of its own vehicle.
constexpr int kMaxCasts = 8;

const RigidBody* bodyCarrying(const Transform& node) {
  for (const Transform* t = &node; t; t = t->parent())
    if (const auto* body = t->gameObject().getComponent<RigidBody>()) return body;
  return nullptr;
}

// A body hangs off the vehicle through its joints, as a coupled trailer and the load on it do:
// the camera looks past it as it looks past the vehicle's own parts.
bool towedBy(const RigidBody& body, const RigidBody& vehicle, int depth = 3) {
  for (const Joint* joint : body.gameObject().getComponents<Joint>()) {
    const RigidBody* next = joint->connectedBody.get();
    if (!next || !joint->enabled()) continue;
    if (next == &vehicle || (depth > 1 && towedBy(*next, vehicle, depth - 1))) return true;
  }
  return false;
}
}  // namespace

float clampAngle(float angle, float min, float max) {
  if (angle < -360.f) angle += 360.f;
  if (angle > 360.f) angle -= 360.f;
  return ly::clamp(angle, min, max);
}

void turnAndPlace(Transform& camera, const Transform& centre, const Input& input, float& x, float& y, float xSpeed,
                  float ySpeed, float yMin, float yMax, float distance) {
  if (input.lookHeld()) {
    x += input.axis("Mouse X") * xSpeed * kPointerScale;
    y -= input.axis("Mouse Y") * ySpeed * kPointerScale;
  }
  y = clampAngle(y, yMin, yMax);
  Quat q = eulerToQuat({y, x, 0.f});
  camera.setRotation(q);
  camera.setPosition(unblocked(centre, q * Vec3(0.f, 0.f, -distance)));
}

Vec3 unblocked(const Transform& centre, Vec3 offset) {
  const Vec3 from = centre.position();
  const float length = glm::length(offset);
  if (length < 1e-4f) return from + offset;
  const Vec3 direction = offset / length;
  const RigidBody* own = bodyCarrying(centre);
  float travelled = 0.f;
  for (int i = 0; i < kMaxCasts; ++i) {
    RaycastHit hit;
    if (!raycast(centre.gameObject().world(), from + direction * travelled, direction, length + kClearance - travelled, hit)) break;
    if (own && hit.rigidBody && (hit.rigidBody == own || towedBy(*hit.rigidBody, *own))) {
      travelled += hit.distance + 0.01f;
      continue;
    }
    return from + direction * std::max(0.f, travelled + hit.distance - kClearance);
  }
  return from + offset;
}

void chase(const Transform& centre, const Input& input, float& x, float frameDelta) {
  const RigidBody* body = bodyCarrying(centre);
  if (!body || input.lookHeld()) return;
  const Vec3 heading = body->transform().forward();
  if (glm::dot(body->velocity(), heading) < kChaseSpeed) return;
  const float behind = glm::degrees(std::atan2(heading.x, heading.z));
  x += deltaAngle(x, behind) * clamp01(frameDelta * kChaseRate);
}

void zoom(const Input& input, float& distance) {
  float wheel = input.axis("Mouse ScrollWheel");
  if (wheel > 0.f)
    distance = ly::clamp(distance - 1.f, kNearestDistance, kFarthestDistance);
  else if (wheel < 0.f)
    distance = ly::clamp(distance + 1.f, kNearestDistance, kFarthestDistance);
}

void freeze(const Input& input, KeyCode key, float& xSpeed, float& ySpeed) {
  if (input.pressed(key)) {
    xSpeed = ySpeed = 0.f;
  } else if (input.released(key)) {
    xSpeed = kYawGain;
    ySpeed = kPitchGain;
  }
}

void applyCursor(Input& input, bool frozen) {
  bool turning = input.lookHeld() && !frozen;
  input.cursorLocked = turning;
  input.cursorVisible = !turning;
}

}  // namespace ly::orbit
