#pragma once
// A mission's goal and score. It keeps the HUD's count of delivered cargo against the counter's
// target, times the level, and watches the cargo for rough handling: a piece falling faster than
// a drop of 1 m makes it fall, or changing speed at once the way a knock does, spoils a clean run. When
// an object tagged "win" reaches the level end's trigger (this component sits before `win` on the
// same object, so it scores first), it sets the level end's stars and lights the panel's:
// 3 within the par time with clean handling (and, where the level names the crane's outrigger
// jacks, no cargo lifted before all of them are down), 2 within twice the par time, else 1.
// In time mode, where the forklift's clock sets the pace, the time the clock has left counts
// instead of the time taken: 3 with `timeLeftForThree` or more left and clean handling, 2 with
// `timeLeftForTwo` or more, else 1.
#include <vector>

#include "cargo/TimerScript.h"
#include "cargo/kargosistem.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/physics/RigidBody.h"
#include "host/ui/Text.h"
#include "shell/win.h"

namespace ly {

class LevelGoal : public Component {
 public:
  Ref<win> levelEnd;
  Ref<kargosistem> counter;      // none on a level without cargo
  Ref<Text> countLabel;          // "Cargo 1 / 2"
  float parTime = 120.f;         // seconds of game time
  List<Ref<RigidBody>> cargo;    // watched for rough handling
  float dropSpeed = 4.43f;       // m/s downward: the speed of a free fall from 1 m
  float knockSpeedChange = 3.f;  // m/s gained or lost within one physics step
  // Optional: the jacks that must be lowered by `jackDrop` (local metres) before any cargo is
  // lifted `liftHeight` off where it started.
  List<Ref<Transform>> outriggerJacks;
  float jackDrop = 0.8f;
  float liftHeight = 0.3f;
  List<Ref<Text>> stars;         // the panel's star glyphs, lit in order
  Color starLit{255, 196, 40, 255};
  Color starDim{70, 70, 70, 200};
  Ref<Text> resultLabel;         // the panel's line on time and handling
  Ref<TimerScript> clock;        // the time-mode clock; none on a level without one
  float timeLeftForThree = 90.f; // s left on the clock
  float timeLeftForTwo = 45.f;   // s left on the clock

  static void describe(TypeBuilder<LevelGoal>& t);

  void onFrame() override;
  void onPhysicsStep() override;
  void onTriggerEnter(Collider& other) override;

  int starsEarned() const;

 private:
  float elapsed = 0.f;
  bool clean = true;
  bool scored = false;
  bool liftedOnWheels = false;
  std::vector<Vec3> lastVelocity_;
  std::vector<float> startHeight_;
  bool outriggersSet() const;
  // The clock whose time left scores this run: set, and the menu chose time mode.
  const TimerScript* scoringClock() const;
};

}  // namespace ly
