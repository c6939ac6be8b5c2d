/*
 * Turns one stored Euler angle of a target part on request from two sources, hold flags set by
 * handlers and key chords read from the input. The angles are read from the target on the first
 * frame; after that each request in onFrame goes through ucacma or uckapatma, which hand the same
 * stored angles to MotionRules::angleStep with opposite signs.
 */
#include "backhoe/RotatePosA.h"

#include <utility>

#include "backhoe/MotionRules.h"
#include "backhoe/RotAxisField.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

// Lets the axis field load as a name or a whole number; the specialization has to stand before
// describe, which uses the trait.
template <>
struct FieldTraits<RotatePosA::RotAxis> : RotAxisField<RotatePosA::RotAxis> {};

void RotatePosA::describe(TypeBuilder<RotatePosA>& t) {
  t.about("One turning part (a tip that opens and closes) from hold buttons and a key chord, held within its limits.");
  t.field("KeyFOR", &RotatePosA::KeyFOR).about("key that, with the chord, opens (angle up)")
      .field("KeyAB", &RotatePosA::KeyAB).about("chord key")
      .field("KeyBAK", &RotatePosA::KeyBAK).about("key that, with the chord, closes (angle down)")
      .field("speed", &RotatePosA::speed).about("turning speed", "deg/s").range(0, 100)
      .field("minValue", &RotatePosA::minValue).about("lower angle limit (swapped with the upper when above it)", "deg")
      .field("maxValue", &RotatePosA::maxValue).about("upper angle limit", "deg")
      .field("myRotation", &RotatePosA::myRotation).about("the part's stored Euler angles", "deg").runtime()
      .field("target", &RotatePosA::target).about("the turned part")
      .field("ucac", &RotatePosA::ucac).about("hold: opening").runtime()
      .field("uckapat", &RotatePosA::uckapat).about("hold: closing").runtime()
      .field("myRotAxis", &RotatePosA::myRotAxis).about("which stored angle it turns");
  t.handler("ucacbuton", &RotatePosA::ucacbuton).about("press: open the tip")
      .handler("ucacbutondur", &RotatePosA::ucacbutondur).about("release: stop opening")
      .handler("uckapatbuton", &RotatePosA::uckapatbuton).about("press: close the tip")
      .handler("uckapatbutondur", &RotatePosA::uckapatbutondur).about("release: stop closing");
}

void RotatePosA::ucacbuton() { ucac = true; }
void RotatePosA::ucacbutondur() { ucac = false; }
void RotatePosA::uckapatbuton() { uckapat = true; }
void RotatePosA::uckapatbutondur() { uckapat = false; }

// Steps start from the pose the part was placed in; without this read they would start from zero
// angles.
void RotatePosA::onFirstFrame() { myRotation = target->localEuler(); }

// At speed 30 and a frame of 0.02 s the step asked for is 0.6 degrees.
void RotatePosA::ucacma() {
  MotionRules::angleStep(*target, myRotation, static_cast<int>(myRotAxis), speed * world().time().delta, minValue,
                         maxValue);
}

void RotatePosA::uckapatma() {
  MotionRules::angleStep(*target, myRotation, static_cast<int>(myRotAxis), -speed * world().time().delta, minValue,
                         maxValue);
}

void RotatePosA::onFrame() {
  // Limits are put in order before a step uses them: 40 and -10 become -10 and 40.
  if (minValue > maxValue) std::swap(minValue, maxValue);
  // Buttons and chords are not exclusive: a held button and its chord in one frame ask for two
  // steps.
  if (ucac) ucacma();
  if (uckapat) uckapatma();
  const Input& input = world().input();
  if (MotionRules::chordActs(input, KeyAB, KeyFOR)) ucacma();
  if (MotionRules::chordActs(input, KeyAB, KeyBAK)) uckapatma();
}

}  // namespace ly
