/*
 * Works the loader's arm, plate and linkage from two sources, on-screen buttons and key chords,
 * which end in the same two step functions. The steps change only the stored angles armRot,
 * plateRot and DetRot and the sound's pitch; the end of onFrame writes the angles to the parts.
 * Button handlers just set flags that onFrame reads, so a hold lasts until its release handler is
 * called. onFirstFrame must come first, as it fetches the linkage's angles and the audio source
 * the steps use. The cylinders are aimed in the late pass.
 */
#include "backhoe/FrontArrow.h"

#include <utility>

#include "backhoe/MotionRules.h"
#include "host/audio/AudioSource.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void FrontArrow::describe(TypeBuilder<FrontArrow>& t) {
  t.about("The backhoe loader's front loader: lift arm, bucket plate and linkage, from hold buttons and key chords.");
  t.field("KeyFOR1", &FrontArrow::KeyFOR1).about("arm: key that, with its chord, raises the arm angle")
      .field("KeyAB1", &FrontArrow::KeyAB1).about("arm: chord key")
      .field("KeyBAK1", &FrontArrow::KeyBAK1).about("arm: key that, with its chord, lowers the arm angle")
      .field("KeyFOR2", &FrontArrow::KeyFOR2).about("plate: key that, with its chord, raises the plate angle")
      .field("KeyAB2", &FrontArrow::KeyAB2).about("plate: chord key")
      .field("KeyBAK2", &FrontArrow::KeyBAK2).about("plate: key that, with its chord, lowers the plate angle")
      .field("Det", &FrontArrow::Det).about("the linkage piece, turned back with every arm step")
      .field("arm", &FrontArrow::arm).about("the lift arm")
      .field("plate", &FrontArrow::plate).about("the bucket plate, turned back with every arm step")
      .field("armRot", &FrontArrow::armRot).about("the arm's stored Euler angles", "deg").runtime()
      .field("plateRot", &FrontArrow::plateRot).about("the plate's stored Euler angles", "deg").runtime()
      .field("DetRot", &FrontArrow::DetRot).about("the linkage's stored Euler angles", "deg").runtime()
      .field("armSpeed", &FrontArrow::armSpeed).about("the arm's turning speed", "deg/s")
      .field("plateSpeed", &FrontArrow::plateSpeed).about("the plate's turning speed", "deg/s")
      .field("minArmAngle", &FrontArrow::minArmAngle).about("the arm's lower limit (swapped with the upper when above it)", "deg")
      .field("maxArmAngle", &FrontArrow::maxArmAngle).about("the arm's upper limit", "deg")
      .field("minPlateAngle", &FrontArrow::minPlateAngle).about("the plate's lower limit (swapped with the upper when above it)", "deg")
      .field("maxPlateAngle", &FrontArrow::maxPlateAngle).about("the plate's upper limit", "deg")
      .field("Pis1T", &FrontArrow::Pis1T).about("cylinder T: first end")
      .field("Pis2T", &FrontArrow::Pis2T).about("cylinder T: second end")
      .field("Pis1J", &FrontArrow::Pis1J).about("cylinder J: first end")
      .field("Pis2J", &FrontArrow::Pis2J).about("cylinder J: second end")
      .field("Pis1K", &FrontArrow::Pis1K).about("cylinder K: first end")
      .field("Pis2K", &FrontArrow::Pis2K).about("cylinder K: second end")
      .field("Pis1H", &FrontArrow::Pis1H).about("cylinder H: first end")
      .field("Pis2H", &FrontArrow::Pis2H).about("cylinder H: second end")
      .field("Pis1C", &FrontArrow::Pis1C).about("cylinder C: first end")
      .field("Pis2C", &FrontArrow::Pis2C).about("cylinder C: second end")
      .field("audioF", &FrontArrow::audioF).about("the hydraulic sound: this object's audio source from the first frame").runtime()
      .field("pressing", &FrontArrow::pressing).about("hold: plate angle up").runtime()
      .field("presiki", &FrontArrow::presiki).about("hold: plate angle down").runtime()
      .field("kova", &FrontArrow::kova).about("hold: arm angle up").runtime()
      .field("kovaa", &FrontArrow::kovaa).about("hold: arm angle down").runtime();
  t.handler("indirbuton", &FrontArrow::indirbuton).about("press: turn the plate's angle up (tip the bucket)")
      .handler("indirbutondur", &FrontArrow::indirbutondur).about("release: stop the plate")
      .handler("kaldirbuton", &FrontArrow::kaldirbuton).about("press: turn the plate's angle down (curl the bucket)")
      .handler("kaldirbutondur", &FrontArrow::kaldirbutondur).about("release: stop the plate")
      .handler("butononkovakaldir", &FrontArrow::butononkovakaldir).about("press: turn the arm's angle up")
      .handler("butononkovakaldirdur", &FrontArrow::butononkovakaldirdur).about("release: stop the arm")
      .handler("butononkovaindir", &FrontArrow::butononkovaindir).about("press: turn the arm's angle down")
      .handler("butononkovaindirdur", &FrontArrow::butononkovaindirdur).about("release: stop the arm");
}

void FrontArrow::indirbuton() { pressing = true; }
void FrontArrow::indirbutondur() { pressing = false; }
void FrontArrow::kaldirbuton() { presiki = true; }
void FrontArrow::kaldirbutondur() { presiki = false; }
// The names cross here: butononkovakaldir sets kova, which runs kovaindir and raises the arm
// angle, while butononkovaindir sets kovaa, which runs kovakaldir and lowers it. Follow the signs,
// not the names.
void FrontArrow::butononkovakaldir() { kova = true; }
void FrontArrow::butononkovakaldirdur() { kova = false; }
void FrontArrow::butononkovaindir() { kovaa = true; }
void FrontArrow::butononkovaindirdur() { kovaa = false; }

float FrontArrow::frameDelta() const { return world().time().delta; }

// At 10 degrees, with a speed of 30 deg/s and a frame of 0.02 s, a step of sign +1 gives 10.6.
float FrontArrow::nextPlate(float sign) const { return plateRot.x + sign * plateSpeed * frameDelta(); }
float FrontArrow::nextArm(float sign) const { return armRot.x + sign * armSpeed * frameDelta(); }
// With an upper limit of 45, a plate at 44.8 refuses a step of 0.6 because 45.4 is outside, and
// stays at 44.8. Where a part comes to rest near a limit thus depends on the frame's length.
bool FrontArrow::plateAllowed(float sign) const {
  return MotionRules::stepAllowed(nextPlate(sign), minPlateAngle, maxPlateAngle);
}
bool FrontArrow::armAllowed(float sign) const { return MotionRules::stepAllowed(nextArm(sign), minArmAngle, maxArmAngle); }

// The pitch rises only when the step is made, so pushing against a limit does not raise it.
void FrontArrow::plateStep(float sign) {
  if (!plateAllowed(sign)) return;
  plateRot.x = nextPlate(sign);
  audioF->pitch = MotionRules::kWorkingPitch;
}

// Raising the arm from 10 to 10.6 takes 0.6 off both the plate's and the linkage's angle. Only the
// arm's limits decide here; the plate's limits are tested in plateStep alone.
void FrontArrow::armStep(float sign) {
  if (!armAllowed(sign)) return;
  // Must stay the same amount that nextArm adds, or the plate and linkage would no longer cancel
  // the arm's turn.
  float change = sign * armSpeed * frameDelta();
  armRot.x = nextArm(sign);
  plateRot.x -= change;
  DetRot.x -= change;
  audioF->pitch = MotionRules::kWorkingPitch;
}

void FrontArrow::indir() { plateStep(+1.f); }
void FrontArrow::kaldir() { plateStep(-1.f); }
void FrontArrow::kovaindir() { armStep(+1.f); }
void FrontArrow::kovakaldir() { armStep(-1.f); }

void FrontArrow::onFirstFrame() {
  // Only the linkage starts from its scene rotation. The arm and plate start from armRot and
  // plateRot as stored, and the first onFrame writes those over whatever rotation the parts had.
  DetRot = Det->localEuler();
  AudioSource* own = getComponent<AudioSource>();
  audioF = own ? own->refAs<AudioSource>() : Ref<AudioSource>{};
}

void FrontArrow::onFrame() {
  // The four holds are independent. Two opposite ones both step, and cancel out where neither is
  // refused.
  if (pressing) indir();
  if (presiki) kaldir();
  if (kova) kovaindir();
  if (kovaa) kovakaldir();

  // Reversed limits such as 40 and -10 admit no angle at all, so every step would be refused. The
  // swap is written back to the fields and holds from here on; the button steps above still meet
  // the old order in the first frame.
  if (minArmAngle > maxArmAngle) std::swap(minArmAngle, maxArmAngle);
  if (minPlateAngle > maxPlateAngle) std::swap(minPlateAngle, maxPlateAngle);

  // Of a group's two directions the forward one wins while it may move.
  const Input& input = world().input();
  // The limit is tested here as well as in armStep so that a blocked forward direction falls
  // through to the back one. With all three keys held at the upper limit, the arm steps down. A
  // chord adds to a button hold, so both together make two steps in one frame.
  if (MotionRules::chordActs(input, KeyAB1, KeyFOR1) && armAllowed(+1.f))
    kovaindir();
  else if (MotionRules::chordActs(input, KeyAB1, KeyBAK1) && armAllowed(-1.f))
    kovakaldir();
  if (MotionRules::chordActs(input, KeyAB2, KeyFOR2) && plateAllowed(+1.f))
    indir();
  else if (MotionRules::chordActs(input, KeyAB2, KeyBAK2) && plateAllowed(-1.f))
    kaldir();

  // Placed after the steps, so a release rests the pitch even if another direction moved in this
  // frame. That direction raises it again with its next step.
  if (input.released(KeyFOR1) || input.released(KeyBAK1) || input.released(KeyFOR2) || input.released(KeyBAK2))
    audioF->pitch = MotionRules::kRestingPitch;

  // Written every frame, step or no step, so a rotation given to these parts elsewhere is replaced
  // by the stored angles.
  arm->setLocalEuler(armRot);
  plate->setLocalEuler(plateRot);
  Det->setLocalEuler(DetRot);
}

// Kept out of onFrame, where the parts that may carry the cylinder ends are still being turned.
// Pairs with an unset end are skipped, so a loader with fewer cylinders can leave some empty.
void FrontArrow::onLateFrame() {
  MotionRules::cylinderPair(Pis1T, Pis2T);
  MotionRules::cylinderPair(Pis1J, Pis2J);
  MotionRules::cylinderPair(Pis1H, Pis2H);
  MotionRules::cylinderPair(Pis1K, Pis2K);
  MotionRules::cylinderPair(Pis1C, Pis2C);
}

}  // namespace ly
