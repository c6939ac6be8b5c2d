/*
 * Turns one joint about a chosen axis while a key chord is held. onFrame passes the keys, the two
 * step methods and a way to reach the sound to MotionRules::keyGroup, which decides what runs. The
 * joint's angles live in myRotation, filled from the part on the first frame and from then on the
 * source the part's rotation is set from. The sound belongs to the rear arm, so this joint only
 * changes its pitch.
 */
#include "backhoe/FrontBucket.h"

#include "backhoe/MotionRules.h"
#include "backhoe/RearArron.h"
#include "backhoe/RotAxisField.h"
#include "host/audio/AudioSource.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

// Lets describe treat the axis choice as a field. A specialization has to stand before its first
// use, so keep it above describe.
template <>
struct FieldTraits<FrontBucket::RotAxis> : RotAxisField<FrontBucket::RotAxis> {};

void FrontBucket::describe(TypeBuilder<FrontBucket>& t) {
  t.about("A turning joint of the loader (the front bucket) worked by a key chord, with its cylinder and the "
          "rear arm's hydraulic sound.");
  t.field("Pis1T", &FrontBucket::Pis1T).about("the cylinder's first end")
      .field("Pis2T", &FrontBucket::Pis2T).about("the cylinder's second end")
      .field("KeyFOR", &FrontBucket::KeyFOR).about("key that, with the chord, increases the joint's angle")
      .field("KeyAB", &FrontBucket::KeyAB).about("chord key")
      .field("KeyBAK", &FrontBucket::KeyBAK).about("key that, with the chord, decreases the joint's angle")
      .field("speed", &FrontBucket::speed).about("turning speed", "deg/s")
      .field("minValue", &FrontBucket::minValue).about("lower angle limit", "deg")
      .field("maxValue", &FrontBucket::maxValue).about("upper angle limit", "deg")
      .field("myRotation", &FrontBucket::myRotation).about("the joint's stored Euler angles", "deg").runtime()
      .field("target", &FrontBucket::target).about("the turned part")
      .field("myRotAxis", &FrontBucket::myRotAxis).about("which stored angle it turns")
      .field("soundT", &FrontBucket::soundT).about("the rear arm whose hydraulic sound this joint's work pitches");
}

// All three angles are needed, since each step writes the whole set back; without this the two
// unturned axes would be reset.
void FrontBucket::onFirstFrame() { myRotation = target->localEuler(); }

// Unlike the front arm's steps, this one is shortened onto a limit: at 44.5 with a change of 1 and
// an upper limit of 45 it lands on 45.
void FrontBucket::Frontbucketfor() {
  MotionRules::angleStep(*target, myRotation, static_cast<int>(myRotAxis), speed * world().time().delta, minValue,
                         maxValue);
}

void FrontBucket::Frontbucketrea() {
  MotionRules::angleStep(*target, myRotation, static_cast<int>(myRotAxis), -speed * world().time().delta, minValue,
                         maxValue);
}

void FrontBucket::onFrame() {
  const Input& input = world().input();
  // Looked up through the rear arm at each pitch change and not kept, so it follows whatever
  // source that arm holds at the time.
  auto sound = [this]() -> AudioSource& { return *soundT->audioF; };
  // With both direction keys held the two steps run one after the other and cancel out between the
  // limits.
  MotionRules::keyGroup(input, KeyAB, KeyFOR, KeyBAK, [this] { Frontbucketfor(); }, [this] { Frontbucketrea(); }, sound);
}

void FrontBucket::onLateFrame() { MotionRules::cylinderPair(Pis1T, Pis2T); }

}  // namespace ly
