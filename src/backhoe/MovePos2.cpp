/*
 * Moves two parts together from one key chord, with no on-screen buttons and no state of its own
 * kept between frames. onFrame turns the speed into one travel distance and hands it to both
 * parts, each with its own forward or rear end.
 */
#include "backhoe/MovePos2.h"

#include "backhoe/MotionRules.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void MovePos2::describe(TypeBuilder<MovePos2>& t) {
  t.about("Two parts sliding together by one key chord, each toward its own end.");
  t.field("targetB", &MovePos2::targetB).about("the second sliding part")
      .field("target", &MovePos2::target).about("the first sliding part")
      .field("speed", &MovePos2::speed).about("how fast both slide", "m/s").range(0, 10)
      .field("KeyFOR", &MovePos2::KeyFOR).about("key that, with the chord, sends both to their forward ends")
      .field("KeyAB", &MovePos2::KeyAB).about("chord key")
      .field("KeyBAK", &MovePos2::KeyBAK).about("key that, with the chord, sends both to their rear ends")
      .field("forwardPos", &MovePos2::forwardPos).about("the first part's forward end (local position)", "m")
      .field("rearPos", &MovePos2::rearPos).about("the first part's rear end (local position)", "m")
      .field("forwardPosB", &MovePos2::forwardPosB).about("the second part's forward end (local position)", "m")
      .field("rearPosB", &MovePos2::rearPosB).about("the second part's rear end (local position)", "m");
}

void MovePos2::onFrame() {
  const Input& input = world().input();
  // Worked out once so that both parts get the same distance: 0.5 m/s over 0.02 s is 0.01 m each.
  // With 0.3 m and 0.6 m left to go, they need about 30 and 60 frames.
  float travel = speed * world().time().delta;
  if (MotionRules::chordActs(input, KeyAB, KeyFOR)) {
    MotionRules::slideStep(*target, forwardPos, travel);
    MotionRules::slideStep(*targetB, forwardPosB, travel);
  }
  if (MotionRules::chordActs(input, KeyAB, KeyBAK)) {
    MotionRules::slideStep(*target, rearPos, travel);
    MotionRules::slideStep(*targetB, rearPosB, travel);
  }
}

}  // namespace ly
