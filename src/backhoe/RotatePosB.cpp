/*
 * Keeps Euler angles for three parts, changes only their z values through limited steps, and
 * writes them to the transforms once a frame. Held buttons and key chords both end in armStep or
 * bucketStep, which take a sign for the direction and ask armAllowed or plateAllowed before
 * touching anything. The stored angles are the working state: they are read from the transforms in
 * onFirstFrame, which has to run before onFrame, and are only written out afterwards.
 */
#include "backhoe/RotatePosB.h"

#include <utility>

#include "backhoe/MotionRules.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void RotatePosB::describe(TypeBuilder<RotatePosB>& t) {
  t.about("A main arm with its front bucket and linkage, turned from hold buttons and key chords.");
  t.field("KeyFOR1", &RotatePosB::KeyFOR1).about("arm: key that, with its chord, raises the arm angle")
      .field("KeyAB1", &RotatePosB::KeyAB1).about("arm: chord key")
      .field("KeyBAK1", &RotatePosB::KeyBAK1).about("arm: key that, with its chord, lowers the arm angle")
      .field("KeyFOR2", &RotatePosB::KeyFOR2).about("bucket: key that, with its chord, raises the bucket angle")
      .field("KeyAB2", &RotatePosB::KeyAB2).about("bucket: chord key")
      .field("KeyBAK2", &RotatePosB::KeyBAK2).about("bucket: key that, with its chord, lowers the bucket angle")
      .field("Det", &RotatePosB::Det).about("the linkage piece")
      .field("arm", &RotatePosB::arm).about("the main arm")
      .field("plate", &RotatePosB::plate).about("the front bucket")
      .field("armRot", &RotatePosB::armRot).about("the arm's stored Euler angles", "deg").runtime()
      .field("plateRot", &RotatePosB::plateRot).about("the bucket's stored Euler angles", "deg").runtime()
      .field("DetRot", &RotatePosB::DetRot).about("the linkage's stored Euler angles", "deg").runtime()
      .field("armSpeed", &RotatePosB::armSpeed).about("the arm's turning speed; the linkage follows bucket steps at it too", "deg/s")
      .field("plateSpeed", &RotatePosB::plateSpeed).about("the bucket's turning speed", "deg/s")
      .field("minArmAngle", &RotatePosB::minArmAngle).about("the arm's lower limit (swapped with the upper when above it)", "deg")
      .field("maxArmAngle", &RotatePosB::maxArmAngle).about("the arm's upper limit", "deg")
      .field("minPlateAngle", &RotatePosB::minPlateAngle).about("the bucket's lower limit (swapped with the upper when above it)", "deg")
      .field("maxPlateAngle", &RotatePosB::maxPlateAngle).about("the bucket's upper limit", "deg")
      .field("indir", &RotatePosB::indir).about("hold: arm down").runtime()
      .field("kaldir", &RotatePosB::kaldir).about("hold: arm up").runtime()
      .field("onkolindir", &RotatePosB::onkolindir).about("hold: bucket down").runtime()
      .field("onkolkaldir", &RotatePosB::onkolkaldir).about("hold: bucket up").runtime();
  t.handler("anakolindirbuton", &RotatePosB::anakolindirbuton).about("press: lower the main arm")
      .handler("anakolindirbutondur", &RotatePosB::anakolindirbutondur).about("release: stop the arm")
      .handler("anakolkaldirbuton", &RotatePosB::anakolkaldirbuton).about("press: raise the main arm")
      .handler("anakolkaldirdur", &RotatePosB::anakolkaldirdur).about("release: stop the arm")
      .handler("onkovaindirbuton", &RotatePosB::onkovaindirbuton).about("press: lower the front bucket")
      .handler("onkovaindirbutondur", &RotatePosB::onkovaindirbutondur).about("release: stop the bucket")
      .handler("onkovakaldirbuton", &RotatePosB::onkovakaldirbuton).about("press: raise the front bucket")
      .handler("onkovakaldirbutondur", &RotatePosB::onkovakaldirbutondur).about("release: stop the bucket");
}

void RotatePosB::anakolindirbuton() { indir = true; }
void RotatePosB::anakolindirbutondur() { indir = false; }
void RotatePosB::anakolkaldirbuton() { kaldir = true; }
void RotatePosB::anakolkaldirdur() { kaldir = false; }
void RotatePosB::onkovaindirbuton() { onkolindir = true; }
void RotatePosB::onkovaindirbutondur() { onkolindir = false; }
void RotatePosB::onkovakaldirbuton() { onkolkaldir = true; }
void RotatePosB::onkovakaldirbutondur() { onkolkaldir = false; }

// Works out where a step would end without storing it, so the test and the step share one formula:
// from 10 degrees at speed 20, sign -1 and a 0.05 s frame give 9.
float RotatePosB::nextArm(float sign) const { return armRot.z + sign * armSpeed * world().time().delta; }
float RotatePosB::nextPlate(float sign) const { return plateRot.z + sign * plateSpeed * world().time().delta; }
bool RotatePosB::armAllowed(float sign) const { return MotionRules::stepAllowed(nextArm(sign), minArmAngle, maxArmAngle); }
bool RotatePosB::plateAllowed(float sign) const {
  return MotionRules::stepAllowed(nextPlate(sign), minPlateAngle, maxPlateAngle);
}

// Only the arm's own limits decide; the bucket's limits are not consulted for the angle it is
// turned back by.
void RotatePosB::armStep(float sign) {
  if (!armAllowed(sign)) return;
  float change = sign * armSpeed * world().time().delta;
  armRot.z = nextArm(sign);
  // Turning back by the same amount keeps armRot.z + plateRot.z constant, and likewise armRot.z +
  // DetRot.z: an arm going from 10 to 11 takes a bucket at 30 to 29.
  plateRot.z -= change;
  DetRot.z -= change;
}

// With plateSpeed 40, armSpeed 20 and a 0.05 s frame, an upward step adds 2 degrees to the bucket
// and 1 to the linkage; a refused one moves neither.
void RotatePosB::bucketStep(float sign) {
  if (!plateAllowed(sign)) return;
  plateRot.z = nextPlate(sign);
  // The linkage follows at the arm's speed, in the bucket's direction.
  DetRot.z += sign * armSpeed * world().time().delta;
}

void RotatePosB::anakolindir() { armStep(-1.f); }
void RotatePosB::anakolkaldir() { armStep(+1.f); }
void RotatePosB::onkovaindir() { bucketStep(-1.f); }
void RotatePosB::onkovakaldir() { bucketStep(+1.f); }

// Needs arm, plate and Det assigned. Skipping a read would leave that part's angles at zero, and
// the first onFrame would work from the zeros.
void RotatePosB::onFirstFrame() {
  armRot = arm->localEuler();
  plateRot = plate->localEuler();
  DetRot = Det->localEuler();
}

void RotatePosB::onFrame() {
  // Opposite buttons held together both run in turn, so when both steps are allowed they cancel
  // out: 10 to 9 and back to 10.
  if (indir) anakolindir();
  if (kaldir) anakolkaldir();
  if (onkolindir) onkovaindir();
  if (onkolkaldir) onkovakaldir();

  if (minArmAngle > maxArmAngle) std::swap(minArmAngle, maxArmAngle);
  if (minPlateAngle > maxPlateAngle) std::swap(minPlateAngle, maxPlateAngle);

  // Of a group's two directions the forward one wins while it may move.
  const Input& input = world().input();
  // The limit is tested here as well as in the step, so that a raise blocked at its limit lets the
  // lowering chord have its turn.
  if (MotionRules::chordActs(input, KeyAB1, KeyFOR1) && armAllowed(+1.f))
    anakolkaldir();
  else if (MotionRules::chordActs(input, KeyAB1, KeyBAK1) && armAllowed(-1.f))
    anakolindir();
  // Runs after the arm group, so plateRot already holds this frame's turn back from the arm when
  // it is tested.
  if (MotionRules::chordActs(input, KeyAB2, KeyFOR2) && plateAllowed(+1.f))
    onkovakaldir();
  else if (MotionRules::chordActs(input, KeyAB2, KeyBAK2) && plateAllowed(-1.f))
    onkovaindir();

  // Written every frame, moved or not, so a rotation given to these transforms from elsewhere does
  // not last.
  arm->setLocalEuler(armRot);
  plate->setLocalEuler(plateRot);
  Det->setLocalEuler(DetRot);
}

}  // namespace ly
