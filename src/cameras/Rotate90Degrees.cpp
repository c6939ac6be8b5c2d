/*
 * Turns a target node by quarter turns and trails a camera behind it. Q, E or a drag put signed
 * degrees into targetAngle, and onFrame has Rotate work them off by rotationAmount a frame,
 * turning the target itself. onLateFrame then reads the target's heading and eases the camera
 * toward it, so the camera learns of a turn only through the target. _swipe shuts out the keys
 * until the turn is done.
 */
#include "cameras/Rotate90Degrees.h"

#include <algorithm>

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/ui/UiEventFields.h"

namespace ly {

namespace {
constexpr float kQuarterTurn = 90.f;
// The smoothing time is a divisor, and distanceSnapTime defaults to 0. This floor avoids dividing
// by zero and still all but arrives within one ordinary frame.
constexpr float kMinSmoothTime = 0.0001f;
}  // namespace

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Replaces the target by its equivalent nearest to current: from 350 to 10 the target becomes
  // 370, a turn of +20 instead of -340.
  target = current + deltaAngle(current, target);
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  float omega = 2.f / smoothTime;
  float k = omega * deltaTime;
  float e = 1.f / (1.f + k + 0.48f * k * k + 0.235f * k * k * k);
  float change = current - target;
  // Taken before velocity is overwritten, since both results need the old value. From 0 toward 90
  // at rest, with 0.3 s and a 0.03 s frame, temp is -18, velocity becomes about 98 and the result
  // about 1.6: a soft start.
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // The two tests agree once the result has crossed the target from either side, such as 91 on the
  // way from 0 to 90. It then lands on the target, and the velocity is cleared so that it does not
  // carry on past.
  if ((target - current > 0.f) == (result > target)) {
    result = target;
    velocity = 0.f;
  }
  return result;
}

void Rotate90Degrees::describe(TypeBuilder<Rotate90Degrees>& t) {
  t.about("A follow camera that a swipe turns by quarter turns around its target.");
  t.field("distance", &Rotate90Degrees::distance).about("distance behind the target, horizontally", "m").range(0, 500)
      .field("height", &Rotate90Degrees::height).about("height above the target", "m")
      .field("heightDamping", &Rotate90Degrees::heightDamping).about("how fast the height follows", "1/s").range(0, 100)
      .field("lookAtHeight", &Rotate90Degrees::lookAtHeight).about("aim point above the target's origin", "m")
      .field("rotationSnapTime", &Rotate90Degrees::rotationSnapTime)
          .about("time to settle on a new angle", "s").range(0, 10)
      .field("distanceSnapTime", &Rotate90Degrees::distanceSnapTime)
          .about("time to settle on the distance", "s").range(0, 10)
      .field("lookAtVector", &Rotate90Degrees::lookAtVector).about("offset of the aim point", "m")
      .field("usedDistance", &Rotate90Degrees::usedDistance).about("distance used this frame", "m").runtime()
      .field("wantedRotationAngle", &Rotate90Degrees::wantedRotationAngle)
          .about("angle being turned toward", "deg").runtime()
      .field("wantedHeight", &Rotate90Degrees::wantedHeight).about("height being moved toward", "m").runtime()
      .field("currentRotationAngle", &Rotate90Degrees::currentRotationAngle).about("angle now", "deg").runtime()
      .field("currentHeight", &Rotate90Degrees::currentHeight).about("height now", "m").runtime()
      .field("wantedPosition", &Rotate90Degrees::wantedPosition).about("position being moved toward", "m").runtime()
      .field("yVelocity", &Rotate90Degrees::yVelocity).about("height smoothing velocity", "m/s").runtime()
      .field("zVelocity", &Rotate90Degrees::zVelocity).about("distance smoothing velocity", "m/s").runtime()
      .field("targetObject", &Rotate90Degrees::targetObject).about("the node followed")
      .field("_camera", &Rotate90Degrees::_camera).about("the camera object moved")
      .field("targetAngle", &Rotate90Degrees::targetAngle)
          .about("angle still to turn; the sign gives the sense", "deg").runtime()
      .field("_swipe", &Rotate90Degrees::_swipe).about("a turn is under way").runtime()
      .field("rotationAmount", &Rotate90Degrees::rotationAmount)
          .about("turn per frame; must divide 90", "deg").range(0, 90);
}

// lookAtHeight enters the aim offset only here, so changing it later does not move the aim point.
void Rotate90Degrees::onCreate() { lookAtVector = {0.f, lookAtHeight, 0.f}; }

void Rotate90Degrees::onFrame() {
  const Input& input = world().input();
  if (!_swipe) {
    if (input.pressed(KeyCode::Q))
      targetAngle -= kQuarterTurn;
    else if (input.pressed(KeyCode::E))
      targetAngle += kQuarterTurn;
  }
  // An exact comparison, hence the rule that rotationAmount divides 90: with 4 the pending angle
  // would go 2, -2, 2 and never end. The frame after zero is reached only clears _swipe; keys
  // count again from the next one.
  if (targetAngle != 0.f)
    Rotate();
  else
    _swipe = false;
}

void Rotate90Degrees::Rotate() {
  _swipe = true;
  Transform& target = *targetObject;
  if (targetAngle > 0.f) {
    // A positive pending angle turns the target negatively about the up axis. Turning about its
    // own position changes its heading and leaves it in place.
    target.rotateAround(target.position(), kUp, -rotationAmount);
    targetAngle -= rotationAmount;
  } else if (targetAngle < 0.f) {
    target.rotateAround(target.position(), kUp, rotationAmount);
    targetAngle += rotationAmount;
  }
}

void Rotate90Degrees::onPointerDragBegin(const PointerEvent& e) {
  if (e.delta.x < 0.f)
    targetAngle -= kQuarterTurn;
  else
    targetAngle = kQuarterTurn;
}

void Rotate90Degrees::onLateFrame() {
  const Transform& target = *targetObject;
  Transform& camera = _camera->transform();
  float dt = world().time().delta;
  Vec3 targetPosition = target.position();

  wantedHeight = targetPosition.y + height;
  // Height and yaw start from where the camera really is, so if something else moves it, the
  // smoothing goes on from there.
  currentHeight = camera.position().y;
  wantedRotationAngle = target.euler().y;
  currentRotationAngle = camera.euler().y;
  currentRotationAngle = smoothDampAngle(currentRotationAngle, wantedRotationAngle, yVelocity, rotationSnapTime, dt);
  // Closes a share of the gap each frame: damping 2 at a 0.02 s frame covers 4 percent of it.
  currentHeight = lerp(currentHeight, wantedHeight, heightDamping * dt);
  usedDistance = smoothDampAngle(usedDistance, distance, zVelocity, distanceSnapTime, dt);

  // Only the yaw turns the offset, so the distance stays level whatever the height. At yaw 90 and
  // distance 20 the camera stands 20 m toward -X from the target.
  wantedPosition = Vec3(targetPosition.x, currentHeight, targetPosition.z) +
                   eulerToQuat({0.f, currentRotationAngle, 0.f}) * Vec3(0.f, 0.f, -usedDistance);
  camera.setPosition(wantedPosition);
  // Comes after setPosition, because the direction to the aim point depends on where the camera
  // now stands.
  camera.lookAt(targetPosition + lookAtVector, kUp);
}

}  // namespace ly
