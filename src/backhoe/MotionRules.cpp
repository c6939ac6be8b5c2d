/*
 * Carries out the shared motion rules without keeping any state: parts, stored angles and sounds
 * all come from the caller. Key handling builds up from chordActs through keyDirection to
 * keyGroup, which runs the caller's step and then sets the pitch.
 */
#include "backhoe/MotionRules.h"

#include "crane/KinematicP.h"
#include "host/audio/AudioSource.h"
#include "host/core/Transform.h"
#include "host/input/Input.h"

namespace ly {

bool MotionRules::chordActs(const Input& input, KeyCode chord, KeyCode direction) {
  return input.held(chord) && input.held(direction);
}

// Starts from the part's present position, so reversing in mid-travel needs no extra care.
void MotionRules::slideStep(Transform& part, Vec3 end, float maxDistance) {
  part.setLocalPosition(stepToward(part.localPosition(), end, maxDistance));
}

void MotionRules::angleStep(Transform& part, Vec3& stored, int axis, float change, float lower, float upper) {
  if (axis >= 0 && axis <= 2) {
    float value = stored[axis] + change;
    if (value < lower)
      value = lower;
    else if (value > upper)
      value = upper;
    // The limited value is what gets stored, so holding a key at a limit builds up no excess to
    // undo.
    stored[axis] = value;
  }
  part.setLocalEuler(stored);
}

void MotionRules::cylinderPair(const Ref<Transform>& first, const Ref<Transform>& second) {
  if (first && second) KinematicP::aimAtEachOther(*first, *second);
}

bool MotionRules::keyDirection(const Input& input, KeyCode chord, KeyCode direction, const std::function<void()>& step,
                               const std::function<AudioSource&()>& sound) {
  if (chordActs(input, chord, direction)) {
    step();
    sound().pitch = kWorkingPitch;
    return true;
  }
  // Letting go of the chord key alone changes nothing here: the pitch stays up until the direction
  // key is released.
  if (input.released(direction)) sound().pitch = kRestingPitch;
  return false;
}

bool MotionRules::keyGroup(const Input& input, KeyCode chord, KeyCode forwardKey, KeyCode backKey,
                           const std::function<void()>& forward, const std::function<void()>& back,
                           const std::function<AudioSource&()>& sound) {
  bool forwardActed = keyDirection(input, chord, forwardKey, forward, sound);
  // Runs second, so its pitch stands: a back step outlasts a forward release in the same frame.
  keyDirection(input, chord, backKey, back, sound);
  return forwardActed;
}

}  // namespace ly
