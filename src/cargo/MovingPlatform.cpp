/*
 * Moves a kinematic body along a straight leg at constant speed, waits, then swaps waypoints and
 * repeats, all in the physics step. isMoved separates travel from waiting, and the distance to the
 * destination decides when a leg is over. setDestination fixes the direction once per leg, so the
 * waypoints must hold still while the platform travels.
 */
#include "cargo/MovingPlatform.h"

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/RigidBody.h"

namespace ly {

void MovingPlatform::describe(TypeBuilder<MovingPlatform>& t) {
  using C = MovingPlatform;
  t.about("A platform that shuttles between two waypoints, waiting at each end.")
      .field("platform", &C::platform).about("the moving platform's node; it needs a kinematic rigid body")
      .field("startPos", &C::startPos).about("first waypoint (its world position); the platform starts there")
      .field("endPos", &C::endPos).about("second waypoint (its world position)")
      .field("platformSpeed", &C::platformSpeed).about("travel speed", "m/s").range(0.01, 50)
      .field("timerDown", &C::timerDown).about("wait at each waypoint; counts down while waiting", "s").range(0, 600)
      .field("isMoved", &C::isMoved).about("the platform is travelling")
      .field("timerDownConst", &C::timerDownConst).about("the wait, as the scene set it", "s").runtime()
      .field("direction", &C::direction).about("unit vector of the current leg").runtime()
      .field("destination", &C::destination).about("the waypoint the platform heads for").runtime();
}

void MovingPlatform::onCreate() {
  // The wait is spent in timerDown itself, so the scene's value is kept here to refill it.
  timerDownConst = timerDown;
  setDestination(startPos);
}

void MovingPlatform::setDestination(Ref<Transform> d) {
  destination = d;
  const Vec3 toward = d->position() - platform->position();
  const float length = glm::length(toward);
  // With the platform already on the waypoint the length is 0, and dividing would give NaN.
  direction = length > 0.f ? toward / length : Vec3(0.f);
}

void MovingPlatform::onPhysicsStep() {
  const float step = world().time().fixedDelta;
  const float travel = platformSpeed * step;
  if (isMoved) {
    RigidBody* body = platform->gameObject().getComponent<RigidBody>();
    if (!body) throw MissingReference("the platform " + platform->gameObject().name() + " has no rigid body");
    body->movePosition(platform->position() + direction * travel);
  }
  // Moves are never shortened, so a leg ends once less than one step remains: at 1 m/s and a 0.02
  // s step, within 0.02 m. A smaller limit could be stepped over.
  if (glm::length(destination->position() - platform->position()) >= travel) return;
  isMoved = false;
  timerDown -= step;
  if (timerDown < 0.f) {
    // Aiming from the actual stopping place keeps the small gap at each end from adding up.
    setDestination(destination == startPos ? endPos : startPos);
    isMoved = true;
    timerDown = timerDownConst;
  }
}

}  // namespace ly
