/*
 * Turns one part about a chosen axis from a key chord and, in the late frame, passes a pair of
 * cylinder ends to cylinderPair. onFrame hands keyGroup the keys, the two turn functions and a way
 * to reach the sound; the turn functions pass the stored angles on to angleStep. Those angles must
 * first be read from target_Ticks in onFirstFrame.
 */
#include "backhoe/Ticks.h"

#include "backhoe/MotionRules.h"
#include "backhoe/RearArron.h"
#include "backhoe/RotAxisField.h"
#include "host/audio/AudioSource.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

template <>
struct FieldTraits<Ticks::RotAxis> : RotAxisField<Ticks::RotAxis> {};

void Ticks::describe(TypeBuilder<Ticks>& t) {
  t.about("An auxiliary turning joint of the loader worked by a key chord, with its cylinder and the rear "
          "arm's hydraulic sound.");
  t.field("Piston1A", &Ticks::Piston1A).about("the cylinder's first end")
      .field("Piston2A", &Ticks::Piston2A).about("the cylinder's second end")
      .field("KeyFOR", &Ticks::KeyFOR).about("key that, with the chord, increases the joint's angle")
      .field("KeyAB", &Ticks::KeyAB).about("chord key")
      .field("KeyBAK", &Ticks::KeyBAK).about("key that, with the chord, decreases the joint's angle")
      .field("speed", &Ticks::speed).about("turning speed", "deg/s")
      .field("minValue", &Ticks::minValue).about("lower angle limit", "deg")
      .field("maxValue", &Ticks::maxValue).about("upper angle limit", "deg")
      .field("myRotation", &Ticks::myRotation).about("the joint's stored Euler angles", "deg").runtime()
      .field("target_Ticks", &Ticks::target_Ticks).about("the turned part")
      .field("myRotAxis", &Ticks::myRotAxis).about("which stored angle it turns")
      .field("soundR", &Ticks::soundR).about("the rear arm whose hydraulic sound this joint's work pitches");
}

void Ticks::onFirstFrame() { myRotation = target_Ticks->localEuler(); }

// Limits go on as content gave them; unlike RotatePosA, nothing here swaps a reversed pair.
void Ticks::Ticksup() {
  MotionRules::angleStep(*target_Ticks, myRotation, static_cast<int>(myRotAxis), speed * world().time().delta, minValue,
                         maxValue);
}

void Ticks::Ticksdowen() {
  MotionRules::angleStep(*target_Ticks, myRotation, static_cast<int>(myRotAxis), -speed * world().time().delta, minValue,
                         maxValue);
}

void Ticks::onFrame() {
  const Input& input = world().input();
  // Looks up soundR and its audioF only when called, and the written return type makes it yield
  // the source itself; plain deduction would return by value.
  auto sound = [this]() -> AudioSource& { return *soundR->audioF; };
  MotionRules::keyGroup(input, KeyAB, KeyFOR, KeyBAK, [this] { Ticksup(); }, [this] { Ticksdowen(); }, sound);
}

// Kept apart from onFrame so that the cylinder follows the joint's turn of the same frame.
void Ticks::onLateFrame() { MotionRules::cylinderPair(Piston1A, Piston2A); }

}  // namespace ly
