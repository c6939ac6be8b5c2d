/*
 * Call beginStep once, stepPart for each part, then endStep; gravity is added once and lasts until
 * the forces are cleared.
 */
#include "host/physics/SubSteppedWorld.h"

namespace ly::physics_detail {

void SubSteppedWorld::beginStep(btScalar step) {
  saveKinematicState(step);
  applyGravity();
}

void SubSteppedWorld::stepPart(btScalar part) { internalSingleStepSimulation(part); }

void SubSteppedWorld::endStep() { clearForces(); }

}  // namespace ly::physics_detail
