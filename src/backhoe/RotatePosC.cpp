/*
 * Steps two stored z angles from key chords and writes both transforms at the end of each frame.
 * onFrame orders the limits, then handles the arm group, then the plate group; each step function
 * tests, applies and reports in one call, and the result decides whether the opposite chord is
 * tried. The angles are read from the transforms once, in onFirstFrame, and live in the component
 * after that.
 */
#include "backhoe/RotatePosC.h"

#include <utility>

#include "backhoe/MotionRules.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void RotatePosC::describe(TypeBuilder<RotatePosC>& t) {
  t.about("An arm and a plate turned by key chords; the arm carries the plate back by its angle.");
  t.field("KeyFOR1", &RotatePosC::KeyFOR1).about("arm: key that, with its chord, raises the arm angle")
      .field("KeyAB1", &RotatePosC::KeyAB1).about("arm: chord key")
      .field("KeyBAK1", &RotatePosC::KeyBAK1).about("arm: key that, with its chord, lowers the arm angle")
      .field("KeyFOR2", &RotatePosC::KeyFOR2).about("plate: key that, with its chord, raises the plate angle")
      .field("KeyAB2", &RotatePosC::KeyAB2).about("plate: chord key")
      .field("KeyBAK2", &RotatePosC::KeyBAK2).about("plate: key that, with its chord, lowers the plate angle")
      .field("arm", &RotatePosC::arm).about("the arm")
      .field("plate", &RotatePosC::plate).about("the plate, turned back with every arm step")
      .field("armRot", &RotatePosC::armRot).about("the arm's stored Euler angles", "deg").runtime()
      .field("plateRot", &RotatePosC::plateRot).about("the plate's stored Euler angles", "deg").runtime()
      .field("armSpeed", &RotatePosC::armSpeed).about("the arm's turning speed", "deg/s")
      .field("plateSpeed", &RotatePosC::plateSpeed).about("the plate's turning speed", "deg/s")
      .field("minArmAngle", &RotatePosC::minArmAngle).about("the arm's lower limit (swapped with the upper when above it)", "deg")
      .field("maxArmAngle", &RotatePosC::maxArmAngle).about("the arm's upper limit", "deg")
      .field("minPlateAngle", &RotatePosC::minPlateAngle).about("the plate's lower limit (swapped with the upper when above it)", "deg")
      .field("maxPlateAngle", &RotatePosC::maxPlateAngle).about("the plate's upper limit", "deg");
}

// Both references must be assigned; the angles read here are what the first onFrame writes back
// when no chord acts.
void RotatePosC::onFirstFrame() {
  armRot = arm->localEuler();
  plateRot = plate->localEuler();
}

bool RotatePosC::armStep(float sign) {
  float change = sign * armSpeed * world().time().delta;
  if (!MotionRules::stepAllowed(armRot.z + change, minArmAngle, maxArmAngle)) return false;
  armRot.z += change;
  // The plate gives back what the arm gained, 20 to 19 against 5 to 6, without a test of the
  // plate's own limits.
  plateRot.z -= change;
  return true;
}

bool RotatePosC::plateStep(float sign) {
  float change = sign * plateSpeed * world().time().delta;
  if (!MotionRules::stepAllowed(plateRot.z + change, minPlateAngle, maxPlateAngle)) return false;
  plateRot.z += change;
  return true;
}

void RotatePosC::onFrame() {
  if (minArmAngle > maxArmAngle) std::swap(minArmAngle, maxArmAngle);
  if (minPlateAngle > maxPlateAngle) std::swap(minPlateAngle, maxPlateAngle);
  // Of a group's two directions the forward one wins while it may move.
  const Input& input = world().input();
  // armStep runs inside the condition, and only if the raising chord acts. With a limit of 45, an
  // arm at 44.5 and a step of 1, it refuses 45.5 and returns false, so a lowering chord that acts
  // as well takes the arm to 43.5.
  if (!(MotionRules::chordActs(input, KeyAB1, KeyFOR1) && armStep(+1.f)) && MotionRules::chordActs(input, KeyAB1, KeyBAK1))
    armStep(-1.f);
  // Works on the plate angle the arm group has just left, not on last frame's.
  if (!(MotionRules::chordActs(input, KeyAB2, KeyFOR2) && plateStep(+1.f)) &&
      MotionRules::chordActs(input, KeyAB2, KeyBAK2))
    plateStep(-1.f);
  arm->setLocalEuler(armRot);
  plate->setLocalEuler(plateRot);
}

}  // namespace ly
