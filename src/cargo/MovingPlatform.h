#pragma once
// A platform (a dock lift, a ferry deck) that shuttles between two waypoints at a constant speed
// and waits at each end. It starts waiting, so the scene places it at `startPos`: a platform that
// is not within one step's travel of its destination never sets off.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class MovingPlatform : public Component {
 public:
  Ref<Transform> platform;  // the moving node; it carries a kinematic rigid body
  Ref<Transform> startPos;
  Ref<Transform> endPos;
  float platformSpeed = 1.f;  // m/s
  float timerDown = 2.f;      // s to wait at a waypoint; counts down during the wait
  bool isMoved = false;       // travelling

  static void describe(TypeBuilder<MovingPlatform>& t);

  void onCreate() override;
  void onPhysicsStep() override;
  // Heads for `d` in a straight line from where the platform is now.
  void setDestination(Ref<Transform> d);

 private:
  float timerDownConst = 0.f;
  Vec3 direction{0.f};
  Ref<Transform> destination;
};

}  // namespace ly
