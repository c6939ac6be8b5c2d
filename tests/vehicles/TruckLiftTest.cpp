/*
 * Drives the truck's suspension lift by key presses and fixed time steps, and checks where the
 * wheel centres end up and which sounds play. LiftRig binds the two lift keys on the shared
 * vehicle rig, and each case builds a fresh one, so no lift or sound state carries over. A test
 * sets a key first and then runs frames, since the car reacts only while a frame runs.
 */
#include <gtest/gtest.h>

#include "vehicles/CarControllerTruck.h"
#include "VehicleRig.h"

namespace ly {
namespace {

struct LiftRig : VehicleRig<CarControllerTruck> {
  LiftRig() {
    keys->uPTruckLift = KeyCode::R;
    keys->downTruckLift = KeyCode::F;
    // Steps of 1/32 m land exactly on the bounds after four frames.
    car->minWheelCol = -0.125f;
    car->maxWheelCol = 0.125f;
    car->speedWheelCol = 1.f;
    car->suspension = suspension;
    car->suspensionStop = suspensionStop;
    // A frame of zero length starts the car with these settings without moving the lift, so the
    // centres begin at 0.
    frame(0.f);
  }
  std::vector<float> centres() const {
    std::vector<float> ys;
    for (PhysicsWheel* w : front) ys.push_back(w->center.y);
    for (PhysicsWheel* w : back) ys.push_back(w->center.y);
    return ys;
  }
  static constexpr float kDt = 1.f / 32.f;
  void liftFrames(int n) { frames(n, kDt); }
  // Holds a key for n frames and lets it go.
  void hold(KeyCode k, int n) {
    key(k, true);
    liftFrames(n);
    key(k, false);
    // The extra frame lets the car see the key up before the next press.
    liftFrames(1);
  }
};

TEST(TruckLiftTest, StopsAtItsBoundAndRefusesUntilTheOtherWayIsUsed) {
  struct LiftCase {
    const char* label;
    KeyCode key;
    KeyCode other;
    float bound;
    float direction;  // of the wheel centres
  };
  const LiftCase cases[] = {
      {"raising moves the wheels down to the lower bound", KeyCode::R, KeyCode::F, -0.125f, -1.f},
      {"lowering moves the wheels up to the upper bound", KeyCode::F, KeyCode::R, 0.125f, 1.f},
  };
  for (const LiftCase& c : cases) {
    SCOPED_TRACE(c.label);
    LiftRig rig;
    const float step = LiftRig::kDt * c.direction;
    rig.key(c.key, true);
    rig.liftFrames(1);
    for (float y : rig.centres()) EXPECT_EQ(y, step) << "every wheel moves together";

    // Ten more frames would carry the centres to 11/32 m; they stay at 4/32 from the fourth frame
    // on.
    rig.liftFrames(10);
    for (float y : rig.centres()) EXPECT_EQ(y, c.bound) << "the step that reaches the bound stops it";

    rig.key(c.key, false);
    rig.liftFrames(1);
    rig.hold(c.key, 3);
    for (float y : rig.centres()) EXPECT_EQ(y, c.bound) << "the same way stays refused";

    // For the raise key this goes from -0.125 to -0.09375, and the next hold returns to -0.125.
    rig.hold(c.other, 1);
    EXPECT_EQ(rig.centres()[0], c.bound - step);
    rig.hold(c.key, 1);
    EXPECT_EQ(rig.centres()[0], c.bound) << "a step the other way frees it";
  }
}

TEST(TruckLiftTest, LiftKeysPlayTheirSoundsWithOrWithoutTheLift) {
  struct SoundCase {
    const char* label;
    bool hasLift;
    KeyCode key;
    bool loops;
  };
  const SoundCase cases[] = {
      {"raise key loops the lift sound", true, KeyCode::R, true},
      {"lower key plays it once", true, KeyCode::F, false},
      {"no lift: raise key still sounds", false, KeyCode::R, true},
      {"no lift: lower key still sounds", false, KeyCode::F, false},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.label);
    LiftRig rig;
    rig.car->storUpTruck = c.hasLift;
    const std::vector<float> start = rig.centres();

    rig.key(c.key, true);
    rig.frame();
    EXPECT_EQ(rig.soundSus->clip, rig.suspension);
    EXPECT_TRUE(rig.soundSus->isPlaying());
    EXPECT_EQ(rig.soundSus->loop, c.loops);
    EXPECT_EQ(rig.centres() != start, c.hasLift);

    // The clip lasts 2 s and one 0.02 s frame has run, so the silence comes from the release, not
    // from the clip ending.
    rig.key(c.key, false);
    rig.frame();
    EXPECT_FALSE(rig.soundSus->isPlaying());
    EXPECT_EQ(rig.soundSus->oneShotsPlaying(), 1) << "the stop sound";
  }
}

}  // namespace
}  // namespace ly
