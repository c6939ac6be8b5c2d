/*
 * Drives the rear arm through its button handlers and key chords and checks where its eight parts
 * end up. Most tests run one frame first, so that the arm has taken its starting rotations, then
 * press something, run a known number of frames and compare. Legs and slides are read from their
 * transforms, joints from the angles the arm stores for them. Because the rig moves each part a
 * whole step per frame, the expected values can be worked out by counting frames. A button's flag
 * stays set until its release handler is called, so the number of frames decides how far a part
 * goes.
 */
#include <gtest/gtest.h>

#include "RearArronRig.h"
#include "backhoe/MotionRules.h"

namespace ly {
namespace {

// The order must match RearArronRig::state(), because one index picks the name, the measured value
// and the expected change.
constexpr const char* kParts[8] = {"left leg", "right leg", "base slide", "joint 1",
                                   "joint 2",  "joint 3",   "joint 4",    "second slide"};

// Buttons and chords reach the same parts by separate routes, so their steps add up when both are
// used. Only a chord touches the sound's pitch: a button case must end at the untouched value, a
// chord case at the working one.
TEST(RearArronTest, ButtonsAndKeyChordsStepTheirPartsAndOnlyKeysSetThePitch) {
  const float untouched = BackhoeRig::kUntouchedPitch;
  const float working = MotionRules::kWorkingPitch;
  struct Case {
    const char* label;
    std::vector<const char*> buttons;
    std::vector<KeyCode> keys;
    std::array<float, 8> change;  // per frame, in kParts order
    float pitch;
  } cases[] = {
      {"legs up button moves both legs", {"arkakaldirbuton"}, {}, {1, 1, 0, 0, 0, 0, 0, 0}, untouched},
      {"legs down button", {"arkaindirbuton"}, {}, {-1, -1, 0, 0, 0, 0, 0, 0}, untouched},
      {"base slide left", {"arkakepcesabirsol"}, {}, {0, 0, 2, 0, 0, 0, 0, 0}, untouched},
      {"base slide right", {"arkakepcesabitsag"}, {}, {0, 0, -2, 0, 0, 0, 0, 0}, untouched},
      {"joint 1 up", {"kepcebirac"}, {}, {0, 0, 0, 1, 0, 0, 0, 0}, untouched},
      {"joint 1 down", {"kepcekapats"}, {}, {0, 0, 0, -1, 0, 0, 0, 0}, untouched},
      {"joint 2 up", {"bombirileriac"}, {}, {0, 0, 0, 0, 2, 0, 0, 0}, untouched},
      {"joint 2 down", {"bombirgeriac"}, {}, {0, 0, 0, 0, -2, 0, 0, 0}, untouched},
      {"joint 2 up from the boom-root button", {"bomkokac"}, {}, {0, 0, 0, 0, 2, 0, 0, 0}, untouched},
      {"joint 2 down from the boom-root button", {"bomkokkapat"}, {}, {0, 0, 0, 0, -2, 0, 0, 0}, untouched},
      {"both joint-2 up buttons move it twice", {"bombirileriac", "bomkokac"}, {}, {0, 0, 0, 0, 4, 0, 0, 0}, untouched},
      {"joint 3 up", {"bomikiileriac"}, {}, {0, 0, 0, 0, 0, 3, 0, 0}, untouched},
      {"joint 3 down", {"bomikigeriac"}, {}, {0, 0, 0, 0, 0, -3, 0, 0}, untouched},
      {"joint 4 up", {"arkabomacs"}, {}, {0, 0, 0, 0, 0, 0, 4, 0}, untouched},
      {"joint 4 down", {"arkabomkapat"}, {}, {0, 0, 0, 0, 0, 0, -4, 0}, untouched},
      {"left leg chord forward", {}, {KeyCode::Z, KeyCode::Q}, {1, 0, 0, 0, 0, 0, 0, 0}, working},
      {"right leg chord back", {}, {KeyCode::X, KeyCode::S}, {0, -1, 0, 0, 0, 0, 0, 0}, working},
      {"base slide chord", {}, {KeyCode::C, KeyCode::E}, {0, 0, 2, 0, 0, 0, 0, 0}, working},
      {"joint 3 chord back", {}, {KeyCode::N, KeyCode::H}, {0, 0, 0, 0, 0, -3, 0, 0}, working},
      {"second slide chord, which has no button", {}, {KeyCode::Comma, KeyCode::I}, {0, 0, 0, 0, 0, 0, 0, 3}, working},
      {"a button and its chord move twice", {"kepcebirac"}, {KeyCode::V, KeyCode::R}, {0, 0, 0, 2, 0, 0, 0, 0}, working},
      {"both direction keys: forward then back", {}, {KeyCode::B, KeyCode::T, KeyCode::G}, {0, 0, 0, 0, 0, 0, 0, 0},
       working},
      {"a direction key without its chord", {}, {KeyCode::Q, KeyCode::R}, {0, 0, 0, 0, 0, 0, 0, 0}, untouched},
      {"a chord with another group's key", {}, {KeyCode::Z, KeyCode::W}, {0, 0, 0, 0, 0, 0, 0, 0}, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new rig for each case, since pressed flags and held keys would otherwise go on moving
    // parts in the next one.
    RearArronRig rig;
    rig.frame();
    // Read after the first frame, so that anything the arm does on starting is not counted as
    // movement.
    auto before = rig.state();
    for (const char* b : c.buttons) BackhoeRig::call(rig.arm, b);
    rig.hold(c.keys);
    // Two frames show that a held input repeats. With both joint-2 up buttons the joint turns 2 +
    // 2 degrees a frame, 8 in all.
    rig.frames(2);
    auto after = rig.state();
    // The zeros count as well: a part the case does not name must stay where it was.
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(after[i] - before[i], 2 * c.change[i]) << kParts[i];
    EXPECT_FLOAT_EQ(rig.sound.pitch, c.pitch);
  }
}

// A chord needs both of its keys to move a part, but the pitch goes back to resting only on the
// release of the direction key. The second half shows that buttons leave the pitch alone.
TEST(RearArronTest, ReleasingTheChordStopsAtOnceAndOnlyTheDirectionKeysReleaseRestsThePitch) {
  RearArronRig rig;
  // Gives the source something to play, for the isPlaying() check below.
  rig.sound.clip = Clip::load("sounds/hydraulic_loop.wav");
  rig.frame();
  rig.hold({KeyCode::Z, KeyCode::Q});
  rig.frame();
  EXPECT_FLOAT_EQ(rig.legL.localPosition().y, 1.f);
  EXPECT_FLOAT_EQ(rig.sound.pitch, MotionRules::kWorkingPitch);
  EXPECT_TRUE(rig.sound.isPlaying()) << "the left leg's chord starts the hydraulic sound";

  // Q is still down here. The leg stays at 1 m for three more frames while the pitch keeps its
  // working value.
  rig.let(KeyCode::Z);
  rig.frames(3);
  EXPECT_FLOAT_EQ(rig.legL.localPosition().y, 1.f);
  EXPECT_FLOAT_EQ(rig.sound.pitch, MotionRules::kWorkingPitch);

  // The chord was already broken, yet letting go of Q is what rests the pitch.
  rig.let(KeyCode::Q);
  rig.frame();
  EXPECT_FLOAT_EQ(rig.sound.pitch, MotionRules::kRestingPitch);

  // Releasing a button changes nothing but its flag, even a button never pressed.
  rig.sound.pitch = BackhoeRig::kUntouchedPitch;
  BackhoeRig::call(rig.arm, "arkabomacdur");
  BackhoeRig::call(rig.arm, "arkakaldirbuton");
  rig.frame();
  BackhoeRig::call(rig.arm, "arkakaldirbutondur");
  rig.frames(2);
  // The left leg has 1 m from the chord and 1 m from the single frame with the button down; the
  // right leg has only the button's. The two frames after the release add nothing.
  EXPECT_FLOAT_EQ(rig.legL.localPosition().y, 2.f);
  EXPECT_FLOAT_EQ(rig.legR.localPosition().y, 1.f);
  EXPECT_FLOAT_EQ(rig.sound.pitch, BackhoeRig::kUntouchedPitch);
}

// A step that would pass a limit lands on the limit: from 3, one degree more is 4, cut to 3.5.
// Angles are compared as plain numbers, so 350 does not count as -10: 351 and 349 both lie above
// 30 and become 30. With the limits reversed to 20 and -20, 1 is below the lower and gives 20,
// then 21 is above the upper and gives -20, then -19 gives 20 again.
TEST(RearArronTest, PartsStopExactlyAtTheirEndsAndLimits) {
  struct Case {
    const char* label;
    float startAngle, lower, upper;  // joint 1, about x
    const char* button;
    std::vector<float> anglesAfterEachFrame;
  } cases[] = {
      {"up to the upper limit and no further", 0, -45, 3.5f, "kepcebirac", {1, 2, 3, 3.5f, 3.5f}},
      {"down onto the lower limit exactly", 0, -2, 45, "kepcekapats", {-1, -2, -2}},
      {"a part resting at 350 with limits -30 and 30 jumps to 30 going up", 350, -30, 30, "kepcebirac", {30, 30}},
      {"and going down", 350, -30, 30, "kepcekapats", {30, 29, 28}},
      {"reversed limits give the lower below it, else the upper", 0, 20, -20, "kepcebirac", {20, -20, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RearArronRig rig;
    // Set before the first frame, because the arm takes its stored angle from the transform then
    // and does not read it again.
    rig.joints[0]->setLocalEuler({c.startAngle, 0.f, 0.f});
    rig.arm.minValue_Arrow1 = c.lower;
    rig.arm.maxValue_Arrow1 = c.upper;
    rig.frame();
    // No button is down yet, so 350 must survive even with limits of -30 and 30: limits act on a
    // step, not at the start.
    EXPECT_FLOAT_EQ(rig.jointAngle(1), c.startAngle) << "taken as the host reports it";
    BackhoeRig::call(rig.arm, c.button);
    for (size_t i = 0; i < c.anglesAfterEachFrame.size(); ++i) {
      rig.frame();
      EXPECT_FLOAT_EQ(rig.jointAngle(1), c.anglesAfterEachFrame[i]) << "frame " << i;
    }
  }

  RearArronRig rig;
  // The end is deliberately not a multiple of the 1 m step. The left leg goes 1, 2, 2.5 and stays
  // there, while the right one reaches 5 of its 10 m.
  rig.arm.forwardPos_L = {0.f, 2.5f, 0.f};
  rig.frame();
  BackhoeRig::call(rig.arm, "arkakaldirbuton");
  rig.frames(5);
  EXPECT_EQ(rig.legL.localPosition(), Vec3(0.f, 2.5f, 0.f)) << "the left leg stops on its end";
  EXPECT_EQ(rig.legR.localPosition(), Vec3(0.f, 5.f, 0.f)) << "while the right one goes on to its own";
}

// The axis field accepts a number outside the three named axes but refuses an unknown name, a
// fraction or an array. A step on such an axis adds no angle, yet still writes the whole stored
// rotation to the joint.
TEST(RearArronTest, AnAxisOutsideTheThreeTurnsNothingYetEveryStepSetsTheStoredRotation) {
  RearArronRig rig;
  rig.joints[0]->setLocalEuler({10.f, 0.f, 0.f});
  BackhoeRig::set(rig.arm, "myRotAxis_Arrow1", 5);
  EXPECT_EQ(BackhoeRig::get(rig.arm, "myRotAxis_Arrow1"), 5);
  for (const Json& wrong : {Json("QAxis"), Json(1.5), Json::array()}) {
    EXPECT_THROW(BackhoeRig::set(rig.arm, "myRotAxis_Arrow1", wrong), ContentError) << wrong.dump();
  }
  EXPECT_EQ(BackhoeRig::get(rig.arm, "myRotAxis_Arrow1"), 5) << "a wrong value leaves the field as it was";
  // The arm stores (10, 0, 0) in this frame, before the joint is turned from outside.
  rig.frame();
  rig.joints[0]->setLocalEuler({0.f, 70.f, 0.f});  // turned by something else
  BackhoeRig::call(rig.arm, "kepcebirac");
  rig.frames(3);
  // The 70 degrees about y are gone and the 10 about x are back, since the step overwrites the
  // joint's rotation instead of adding to it.
  EXPECT_NEAR(rig.joints[0]->localEuler().x, 10.f, 1e-4f);
  EXPECT_NEAR(rig.joints[0]->localEuler().y, 0.f, 1e-4f);
  EXPECT_FLOAT_EQ(rig.jointAngle(1), 10.f);
}

TEST(RearArronTest, KeysLeftAtNoneNeverActAndTheButtonsStillWork) {
  RearArronRig rig;
  rig.arm.KeyAB_Arrow4 = rig.arm.KeyFOR_Arrow4 = rig.arm.KeyBAK_Arrow4 = KeyCode::None;
  rig.frame();
  // Holds the keys of the other groups too, so only joint 4 is read afterwards.
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) rig.hold(static_cast<KeyCode>(k));
  BackhoeRig::call(rig.arm, "arkabomacs");
  rig.frame();
  EXPECT_FLOAT_EQ(rig.jointAngle(4), 4.f) << "the button's step alone";
}

TEST(RearArronTest, CylindersAreAimedInTheLatePhaseAndAMissingPartEndsTheFrameThere) {
  RearArronRig rig;
  Transform& barrel = rig.node("Barrel", {0.f, 0.f, 0.f});
  Transform& rod = rig.node("Rod", {0.f, 3.f, 4.f});
  Transform& lone = rig.node("Lone", {0.f, 0.f, 0.f}, {0.f, 0.f, 30.f});
  rig.arm.Piston1G = BackhoeRig::ref(barrel);
  rig.arm.Piston2G = BackhoeRig::ref(rod);
  rig.arm.Det1C = BackhoeRig::ref(lone);  // its other end is missing
  rig.frame();
  // Works out at (0, 0.6, 0.8). The two cylinder halves must face each other, so the rod looks
  // along the opposite direction.
  Vec3 along = glm::normalize(Vec3(0.f, 3.f, 4.f));
  EXPECT_NEAR(glm::dot(barrel.forward(), along), 1.f, 1e-5f);
  EXPECT_NEAR(glm::dot(rod.forward(), -along), 1.f, 1e-5f);
  EXPECT_NEAR(lone.localEuler().z, 30.f, 1e-3f);

  // Started after the first frame, so that only errors from the next one are counted.
  LogCapture log;
  rig.arm.arrow0 = {};
  BackhoeRig::call(rig.arm, "kepcebirac");         // runs before the base slide's flag
  BackhoeRig::call(rig.arm, "arkakepcesabirsol");  // the missing base slide
  BackhoeRig::call(rig.arm, "bombirileriac");      // after it: never reached
  // The arm handles its flags in a fixed order, whatever order the buttons were called in.
  // Reaching the empty base slide reference ends its update for this frame, and the error is
  // logged instead of reaching the test. Joint 1 has already moved by then; joint 2 has not.
  rig.frame();
  EXPECT_FLOAT_EQ(rig.jointAngle(1), 1.f);
  EXPECT_FLOAT_EQ(rig.jointAngle(2), 0.f);
  EXPECT_FALSE(log.errors().empty());
}

}  // namespace
}  // namespace ly
