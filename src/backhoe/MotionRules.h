#pragma once
// The motion rules every powered part of the backhoe loader follows, written once: the key chord,
// the slide step, the angle step, the hydraulic cylinder pair and the hydraulic pitch rule.
#include <functional>

#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/input/Keys.h"

namespace ly {

class AudioSource;
class Input;
class Transform;

class MotionRules {
 public:
  // The hydraulic sound's pitch while a key works a part, and once its key is let go.
  static constexpr float kWorkingPitch = 1.14f;
  static constexpr float kRestingPitch = 1.f;

  // A direction acts in a frame while its group's chord key and its own key are both held. A key
  // left at none never acts.
  static bool chordActs(const Input& input, KeyCode chord, KeyCode direction);

  // Moves the part's local position straight toward `end` by at most `maxDistance`, landing on
  // it exactly when nearer and never passing it; the part continues from wherever it is.
  static void slideStep(Transform& part, Vec3 end, float maxDistance);

  // Adds `change` to the stored Euler angle `axis` selects (0 x, 1 y, 2 z; any other value turns
  // nothing) and keeps it within the limits, the lower one tested first, so reversed limits give
  // the lower one for a value below it and the upper one otherwise. The part's local rotation is
  // then set from the stored angles whatever the axis.
  static void angleStep(Transform& part, Vec3& stored, int axis, float change, float lower, float upper);

  // The refused-step rule of the arms that carry other parts: a step is made only when the angle it
  // reaches lies within the limits (landing on one is allowed); it is never shortened onto a limit.
  static bool stepAllowed(float next, float lower, float upper) { return lower <= next && next <= upper; }

  // The two ends of a hydraulic cylinder turned to face each other, first end first, each keeping
  // its own up direction; a pair with a missing end is left alone.
  static void cylinderPair(const Ref<Transform>& first, const Ref<Transform>& second);

  // One key-driven direction under the hydraulic pitch rule: when its chord acts the step runs and
  // the sound works at kWorkingPitch; otherwise the release of the direction's own key this frame
  // rests it at kRestingPitch. `sound` is asked for the source only when its pitch changes, after
  // the step, so a missing sound ends the frame with the step already made. True when it acted.
  static bool keyDirection(const Input& input, KeyCode chord, KeyCode direction, const std::function<void()>& step,
                           const std::function<AudioSource&()>& sound);
  // A key group's two directions by the rule above, forward first, each on its own; true when the
  // forward direction acted.
  static bool keyGroup(const Input& input, KeyCode chord, KeyCode forwardKey, KeyCode backKey,
                       const std::function<void()>& forward, const std::function<void()>& back,
                       const std::function<AudioSource&()>& sound);
};

}  // namespace ly
