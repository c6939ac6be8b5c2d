/*
 * Drives the crane controller on a small rig, by held keys and by the handlers of the on-screen
 * buttons, and reads the result from part positions, rope payout, the panel and the engine's
 * pitch. A key acts while it is pressed, whereas a button handler starts a hold that goes on frame
 * after frame until its stop handler is called. Both pass the same gate of crane power and hook
 * state. Tests build their own rig, so no hold or position carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CraneRig.h"
#include "host/core/Log.h"

namespace ly {
namespace {

using Probe = std::function<float(CraneRig&)>;

// These probes reduce a part's state to one number, so that the tables below can compare any
// motion in the same way. Racks and supports are read at index 0 for FL and 3 for BR.
float sectionZ(CraneRig& r) { return r.sections[0]->localPosition().z; }
float rackFL(CraneRig& r) { return r.racks[0]->localPosition().y; }
float rackBR(CraneRig& r) { return r.racks[3]->localPosition().y; }
float supportFL(CraneRig& r) { return r.supports[0]->localPosition().x; }
float supportBR(CraneRig& r) { return r.supports[3]->localPosition().x; }
float heading(CraneRig& r) { return r.heading(); }
float boomAngle(CraneRig& r) { return r.boomAngle(); }
float payout(CraneRig& r) { return r.crane->limitHook; }

// One row pairs the keys of a motion with its button, so both inputs are judged by the same probe.
// All keys of the row are held together.
struct Motion {
  const char* label;
  std::vector<KeyCode> keys;
  const char* button;  // press handler of the matching on-screen hold
  bool craneMotion;    // slew, luff, telescope or hoist: needs the hook out as well as power
  Probe probe;
};

// The rig's starting pose must leave room in both directions, because a row whose part already
// stood at its end stop would count as not moving.
const std::vector<Motion>& motions() {
  static const std::vector<Motion> table = {
      {"slew by rotationCraneLeft", {KeyCode::Q}, "kabinsagac", true, heading},
      {"slew by rotationCraneRight", {KeyCode::E}, "kabinsolac", true, heading},
      {"raise boom", {KeyCode::R}, "kolukaldir", true, boomAngle},
      {"lower boom", {KeyCode::F}, "koluindir", true, boomAngle},
      {"extend", {KeyCode::T, KeyCode::LeftShift}, "koluzatac", true, sectionZ},
      {"retract", {KeyCode::G, KeyCode::LeftShift}, "kolkisaltac", true, sectionZ},
      {"pay out", {KeyCode::Y, KeyCode::LeftControl}, "halatindirac", true, payout},
      {"haul in", {KeyCode::H, KeyCode::LeftControl}, "halatkaldirac", true, payout},
      {"FL rack up", {KeyCode::Z, KeyCode::Alpha1}, "ayaklariactir", false, rackFL},
      {"BR rack down", {KeyCode::V, KeyCode::Alpha8}, "ayaklarikapattir", false, rackBR},
      {"FL support out", {KeyCode::B, KeyCode::U}, "ayakgenisac", false, supportFL},
      {"BR support in", {KeyCode::Comma, KeyCode::Semicolon}, "ayakdaraltkapat", false, supportBR},
  };
  return table;
}

// One frame with the motion's keys held; whether its part moved.
bool movesByKeys(const Motion& m, bool power, bool hookOut) {
  CraneRig rig;
  rig.openKeyGate(power, hookOut);
  // One frame runs before the reading, so that anything the rig does on its first frame is not
  // taken for the motion.
  rig.frame();
  float before = m.probe(rig);
  for (KeyCode k : m.keys) rig.press(k);
  rig.frame();
  // Exact comparison is meant: a part nobody moves keeps its value, and any change counts. The
  // direction is not checked here.
  return m.probe(rig) != before;
}

bool movesByButton(const Motion& m, bool power, bool hookOut) {
  CraneRig rig;
  rig.openKeyGate(power, hookOut);
  rig.frame();
  float before = m.probe(rig);
  // The handler is called once and only starts the hold; the movement comes in the frame that
  // follows.
  rig.call(m.button);
  rig.frame();
  return m.probe(rig) != before;
}

// Power gates every motion, while the hook gates only those marked craneMotion. With the hook
// stowed the FL rack still rises, but the boom does not.
TEST(CraneControllerTest, PowerAndHookGateTheKeysAndTheButtonsAlike) {
  for (const Motion& m : motions()) {
    SCOPED_TRACE(m.label);
    EXPECT_FALSE(movesByKeys(m, false, true)) << "key with crane power off";
    EXPECT_EQ(movesByKeys(m, true, false), !m.craneMotion) << "key with the hook stowed";
    EXPECT_TRUE(movesByKeys(m, true, true)) << "key with power on and the hook out";
    EXPECT_FALSE(movesByButton(m, false, true)) << "button with crane power off";
    EXPECT_FALSE(movesByButton(m, false, false)) << "button with power off and the hook stowed";
    EXPECT_EQ(movesByButton(m, true, false), !m.craneMotion) << "button with the hook stowed";
    EXPECT_TRUE(movesByButton(m, true, true)) << "button with power on and the hook out";
  }
}

// Each expected change is one frame's travel, speed times frame time: 30 degrees a second gives
// half a degree. Had both slew keys acted, the change would be zero, so the value also shows that
// only the first one counted.
TEST(CraneControllerTest, FirstNamedKeyOfAGroupWinsAndChordsNeedBothKeys) {
  const float dt = kFrame;
  struct Case {
    const char* label;
    std::vector<KeyCode> keys;
    Probe probe;
    float expectedChange;
  } cases[] = {
      {"both slew keys turn right only", {KeyCode::Q, KeyCode::E}, heading, 30.f * dt},
      {"raise beats lower", {KeyCode::R, KeyCode::F}, boomAngle, 10.f * dt},
      {"extend beats retract", {KeyCode::T, KeyCode::G, KeyCode::LeftShift}, sectionZ, 1.2f * dt},
      {"arrowForward_A alone", {KeyCode::T}, sectionZ, 0.f},
      {"arrow_AB alone", {KeyCode::LeftShift}, sectionZ, 0.f},
      {"pay out beats haul in", {KeyCode::Y, KeyCode::H, KeyCode::LeftControl}, payout, 1.f * dt},
      {"hookUp_A alone", {KeyCode::Y}, payout, 0.f},
      {"rack up beats down", {KeyCode::Z, KeyCode::Alpha1, KeyCode::Alpha2}, rackFL, 0.6f * dt},
      {"rack key without its chord", {KeyCode::Alpha1}, rackFL, 0.f},
      {"support out beats in", {KeyCode::B, KeyCode::U, KeyCode::J}, supportFL, 0.6f * dt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CraneRig rig;
    rig.openKeyGate();
    rig.frame();
    float before = c.probe(rig);
    for (KeyCode k : c.keys) rig.press(k);
    rig.frame();
    EXPECT_NEAR(c.probe(rig) - before, c.expectedChange, 1e-4f);
  }
}

// Buttons differ from keys here: neither hold wins, both run in each frame and their half-degree
// steps cancel.
TEST(CraneControllerTest, BothTurnButtonsLeaveTheTurretAndHudWhereTheyWere) {
  CraneRig rig;
  rig.openKeyGate();
  rig.frame();
  Quat start = rig.turret->rotation();
  rig.call("kabinsagac");
  rig.call("kabinsolac");
  rig.frames(30);
  EXPECT_NEAR(glm::dot(rig.turret->rotation(), start), 1.f, 1e-5f);
  EXPECT_NEAR(rig.crane->panelRotation, 0.f, 1e-5f);
  EXPECT_NEAR(rig.panel->rotZ, 0.f, 1e-4f);
}

TEST(CraneControllerTest, SlewingTurnsAboutTheVerticalWithoutEndStopAndMovesTheHud) {
  CraneRig rig;
  rig.openKeyGate();
  rig.frame();
  rig.call("kabinsagac");
  rig.frames(60);
  // +30 degrees a second turns +Z toward +X: clockwise seen from above.
  Vec3 forward = rig.turret->forward();
  EXPECT_NEAR(forward.x, std::sin(glm::radians(30.f)), 1e-3f);
  // panelRotation grows by one for each second of slewing and the HUD turns 30 degrees against it,
  // so 13 seconds in all give 13 and -390.
  EXPECT_NEAR(rig.crane->panelRotation, 1.f, 1e-4f);
  EXPECT_NEAR(rig.panel->rotZ, -30.f, 1e-3f);
  rig.frames(60 * 12);
  EXPECT_NEAR(rig.crane->panelRotation, 13.f, 1e-3f);
  EXPECT_NEAR(rig.panel->rotZ, -390.f, 0.05f);  // not wrapped
}

// The luffing range is 0 to 60 degrees, and an angle outside it lands on a bound with the first
// step, whichever way the boom is driven. An angle of -10 is read as 350, which is above 60, so it
// goes to 60 and not to 0.
TEST(CraneControllerTest, FirstLuffingStepClampsTheStartingAngle) {
  struct Case {
    const char* label;
    float startX;
    const char* button;
    float expected;
  } cases[] = {
      {"above the top, raised", 70.f, "kolukaldir", 60.f},
      {"above the top, lowered", 70.f, "koluindir", 60.f},
      {"below zero reads back near 360, so the top bound is the nearer", -10.f, "koluindir", 60.f},
      {"inside the limits, raised", 25.f, "kolukaldir", 25.f + 10.f * kFrame},
      {"at the bottom, lowered", 0.f, "koluindir", 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CraneRig rig;
    rig.openKeyGate();
    rig.boom->setLocalEuler({c.startX, 0.f, 0.f});
    rig.frame();
    rig.call(c.button);
    rig.frame();
    EXPECT_NEAR(rig.boomAngle(), c.expected, 1e-3f);
  }
}

TEST(CraneControllerTest, LuffingKeepsYAndZAndTheHudRunsOnAtTheEndStop) {
  CraneRig rig;
  rig.openKeyGate();
  rig.boom->setLocalEuler({20.f, 15.f, 5.f});
  rig.frame();
  rig.call("kolukaldir");
  rig.frames(600);  // far past the 60 degree stop
  Vec3 e = rig.boom->localEuler();
  EXPECT_NEAR(e.x, 60.f, 1e-3f);
  EXPECT_NEAR(e.y, 15.f, 1e-3f);
  EXPECT_NEAR(e.z, 5.f, 1e-3f);
  // The meter counts frames of command; the panel clamps it to 0 on the next refresh.
  EXPECT_EQ(rig.panel->meterArrowPos2, -1);
  EXPECT_EQ(rig.panel->textPosition2->text, "0");
  rig.call("kolkaldirdur");
  rig.call("koluindir");
  rig.frames(3);
  // The panel refreshes before the controller counts, so the text lags by one frame. The count
  // starts at -1, is clamped to 0, then goes to 1, 2 and 3, while the last refresh still saw 2.
  EXPECT_EQ(rig.panel->meterArrowPos2, 3);
  EXPECT_EQ(rig.panel->textPosition2->text, "2");
  EXPECT_NEAR(rig.boomAngle(), 60.f - 3 * 10.f * kFrame, 1e-3f);
}

// The payout is checked before a step and not after it, so the rope may overshoot zero by up to
// one step. From 0.3 the first frame hauls in 0.5 and reaches -0.2; the second finds it below zero
// and leaves it there.
TEST(CraneControllerTest, HaulingInStopsOnceThePayoutIsBelowZero) {
  CraneRig rig;
  rig.openKeyGate();
  rig.crane->limitHook = 0.3f;
  rig.crane->speedHoock = 0.5f / kFrame;  // half a metre a frame
  rig.frame();
  rig.call("halatkaldirac");
  const float expected[] = {-0.2f, -0.2f};
  for (float e : expected) {
    rig.frame();
    EXPECT_NEAR(rig.crane->limitHook, e, 1e-4f);
  }
  // The haul-in hold is ended first, so that paying out is the only command left. It must still
  // work from below zero: -0.2 plus 0.5 gives 0.3.
  rig.call("halatkaldiracdur");
  rig.call("halatindirac");
  rig.frame();
  EXPECT_NEAR(rig.crane->limitHook, 0.3f, 1e-4f);
}

TEST(CraneControllerTest, HaulInKeyWaitsForTheNextFramesPayoutCheck) {
  CraneRig rig;
  rig.openKeyGate();
  rig.crane->limitHook = 0.3f;
  rig.crane->speedHoock = 0.5f / kFrame;
  rig.frame();
  rig.press(KeyCode::H);
  rig.press(KeyCode::LeftControl);
  rig.frames(3);
  // Exactly one of the three frames may move the rope; a second step would have ended at -0.7 and
  // a third at -1.2.
  EXPECT_NEAR(rig.crane->limitHook, -0.2f, 1e-4f);
  EXPECT_FALSE(FieldAccess::get(*rig.crane, "stopHook").get<bool>());
}

TEST(CraneControllerTest, SectionsTelescopeTogetherAtOneSpeedAndStopOnTheirTargets) {
  CraneRig rig;
  rig.openKeyGate();
  rig.frame();
  rig.call("koluzatac");
  // 1.2 units a second from z = 2 toward 3, 6, 9 and 4; 100 frames travel 2 units.
  rig.frames(100);
  // Each section stops by itself: the first reaches 3 after 50 frames and waits there while the
  // others travel on to 4.
  const float afterTwoUnits[] = {3.f, 4.f, 4.f, 4.f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(rig.sections[i]->localPosition().z, afterTwoUnits[i], 1e-3f) << i;
  EXPECT_EQ(rig.panel->meterArrowPos1, -1);
  rig.frames(400);
  const float extended[] = {3.f, 6.f, 9.f, 4.f};
  // Equality is exact because a section must land on its target, not merely come close to it.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.sections[i]->localPosition().z, extended[i]) << i;
  rig.call("koluzaltdur");
  rig.call("kolkisaltac");
  // The longest way back is from 9 to 1, 8 units or 400 frames, so 600 frames bring every section
  // home. The meter goes on counting after they have stopped, and its text is again one frame
  // behind.
  rig.frames(600);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.sections[i]->localPosition().z, 1.f) << i;
  EXPECT_EQ(rig.panel->meterArrowPos1, 600);
  EXPECT_EQ(rig.panel->textPosition1->text, "599");
}

// What one SoundPitchCraneON call does to the pitch.
float pulled(float pitch, int times) {
  // Each pull closes a fixed share of the remaining gap, 0.8 / 60 or about 1.3 percent. From 1 the
  // first pull adds about 0.012, and later ones add less and less, so the target is approached but
  // not passed.
  for (int i = 0; i < times; ++i) pitch = lerp(pitch, 1.89f, kFrame * 0.8f);
  return pitch;
}

TEST(CraneControllerTest, EnginePitchRisesTowardWorkingPitchAndNeverPassesIt) {
  CraneRig rig;
  rig.openKeyGate();
  rig.engine->pitch = 1.f;
  rig.frame();
  rig.call("kolukaldir");
  rig.call("kabinsagac");
  rig.frame();
  EXPECT_NEAR(rig.engine->pitch, pulled(1.f, 2), 1e-6f) << "two motions pull twice";
  float last = rig.engine->pitch;
  for (int i = 0; i < 2000; ++i) {
    rig.frame();
    // Equal values are allowed, since close to the target a step becomes too small to change the
    // float.
    ASSERT_GE(rig.engine->pitch, last) << "frame " << i;
    ASSERT_LE(rig.engine->pitch, 1.89f) << "frame " << i;
    last = rig.engine->pitch;
  }
  EXPECT_NEAR(last, 1.89f, 1e-3f);
}

TEST(CraneControllerTest, MissingSectionEndsTheFrameStepAfterTheHoldsThatRan) {
  // The rig gets three sections here, so the telescoping hold moves those three and then fails on
  // the fourth.
  CraneRig rig(3);
  rig.openKeyGate();
  rig.frame();
  rig.call("ayakgenisac");
  rig.call("koluzatac");
  rig.call("kolukaldir");
  rig.press(KeyCode::Q);
  LogCapture log;
  for (int frame = 1; frame <= 2; ++frame) {
    rig.frame();
    EXPECT_NEAR(rig.supports[0]->localPosition().x, 0.5f + frame * 0.01f, 1e-5f) << "the earlier hold ran";
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(rig.sections[i]->localPosition().z, 2.f + frame * 0.02f, 1e-5f) << "section " << i;
    // The failure cuts the frame short at that point: supports come before telescoping and have
    // moved, while luffing and the keys come after it and are not reached.
    EXPECT_NEAR(rig.boomAngle(), 20.f, 1e-4f) << "the later hold did not run";
    EXPECT_NEAR(rig.heading(), 0.f, 1e-4f) << "the keys did not run";
  }
  // One error for each frame shows that the controller is still called after a failure and fails
  // again in the same place.
  EXPECT_EQ(log.errors().size(), 2u);
}

TEST(CraneControllerTest, CylinderHalvesFaceEachOtherAtEveryBoomAngle) {
  CraneRig rig;
  rig.frame();
  rig.call("kolukaldir");
  for (int step = 0; step < 4; ++step) {
    rig.frames(60);
    Vec3 a = rig.cylinderA->position(), b = rig.cylinderB->position();
    // Both vectors have length one, so a dot product of 1 means that the half points straight at
    // the other. The tolerance allows a deviation of about 0.8 degrees.
    EXPECT_NEAR(glm::dot(rig.cylinderA->forward(), glm::normalize(b - a)), 1.f, 1e-4f);
    EXPECT_NEAR(glm::dot(rig.cylinderB->forward(), glm::normalize(a - b)), 1.f, 1e-4f);
  }
}

}  // namespace
}  // namespace ly
