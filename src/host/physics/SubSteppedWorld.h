#pragma once
// Inside the physics folder only: Bullet's world stepped in equal parts. One host step runs a
// fixed number of solver steps, so joints, contacts and falling bodies are integrated finer than
// the game's step, while everything the host does around the step happens once. Kinematic bodies
// take their speed from the whole step's move; gravity and the forces applied before the step act
// over every part and are cleared after the last one. Bullet's own fixed sub-steps do the same
// through a time accumulator, which in float can run a part short or over; these never do.
#include <btBulletDynamicsCommon.h>

namespace ly::physics_detail {

class SubSteppedWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void beginStep(btScalar step);
  void stepPart(btScalar part);
  void endStep();
};

}  // namespace ly::physics_detail
