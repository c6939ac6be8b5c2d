/*
 * Moves a left and a right slide between two local positions each, with a separate chord for
 * either side. onFrame gives each side's keys and step methods to MotionRules::keyGroup, and the
 * steps move the part itself by one frame's travel. No progress is stored: a slide's position is
 * the only state, so it carries on from wherever it stands. Both sides share the speed and the
 * rear arm's sound.
 */
#include "backhoe/FrontLift.h"

#include "backhoe/MotionRules.h"
#include "backhoe/RearArron.h"
#include "host/audio/AudioSource.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void FrontLift::describe(TypeBuilder<FrontLift>& t) {
  t.about("A left and a right slide of the loader worked by key chords, pitching the rear arm's hydraulic sound.");
  t.field("targetA_L", &FrontLift::targetA_L).about("the left slide")
      .field("targetB_R", &FrontLift::targetB_R).about("the right slide")
      .field("speed", &FrontLift::speed).about("how fast both slides move", "m/s")
      .field("KeyFOR_L", &FrontLift::KeyFOR_L).about("left: key toward its forward end, with its chord")
      .field("KeyAB_L", &FrontLift::KeyAB_L).about("left: chord key")
      .field("KeyBAK_L", &FrontLift::KeyBAK_L).about("left: key toward its rear end, with its chord")
      .field("forwardPos_L", &FrontLift::forwardPos_L).about("left slide's forward end (local position)", "m")
      .field("rearPos_L", &FrontLift::rearPos_L).about("left slide's rear end (local position)", "m")
      .field("KeyFOR_R", &FrontLift::KeyFOR_R).about("right: key toward its forward end, with its chord")
      .field("KeyAB_R", &FrontLift::KeyAB_R).about("right: chord key")
      .field("KeyBAK_R", &FrontLift::KeyBAK_R).about("right: key toward its rear end, with its chord")
      .field("forwardPos_R", &FrontLift::forwardPos_R).about("right slide's forward end (local position)", "m")
      .field("rearPos_R", &FrontLift::rearPos_R).about("right slide's rear end (local position)", "m")
      .field("soundG", &FrontLift::soundG).about("the rear arm whose hydraulic sound the slides' work pitches");
}

// In metres: 0.5 m/s over a frame of 0.02 s gives 0.01.
float FrontLift::travel() const { return speed * world().time().delta; }

// The end positions alone set the direction and the range of travel, so forward need not mean a
// larger coordinate. Once a slide is on its end, further steps leave it there.
void FrontLift::FrontliftupL() { MotionRules::slideStep(*targetA_L, forwardPos_L, travel()); }
void FrontLift::FrontliftdowenL() { MotionRules::slideStep(*targetA_L, rearPos_L, travel()); }
void FrontLift::FrontliftupR() { MotionRules::slideStep(*targetB_R, forwardPos_R, travel()); }
void FrontLift::FrontliftdowenR() { MotionRules::slideStep(*targetB_R, rearPos_R, travel()); }

void FrontLift::onFrame() {
  const Input& input = world().input();
  // Asked for only when a pitch changes, so idle frames do not touch the rear arm.
  auto sound = [this]() -> AudioSource& { return *soundG->audioF; };
  // With both of a side's direction keys held, the forward step runs first and the back step
  // undoes it. At the forward end the first has no way left to go, so the slide settles one step
  // short of it.
  MotionRules::keyGroup(input, KeyAB_L, KeyFOR_L, KeyBAK_L, [this] { FrontliftupL(); }, [this] { FrontliftdowenL(); },
                        sound);
  // The right side comes second and sets the same source, so a right key let go while the left
  // slide works rests the pitch for that frame; the left raises it again in the next.
  MotionRules::keyGroup(input, KeyAB_R, KeyFOR_R, KeyBAK_R, [this] { FrontliftupR(); }, [this] { FrontliftdowenR(); },
                        sound);
}

}  // namespace ly
