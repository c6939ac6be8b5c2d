/*
 * Runs the engine, crane power, light, indicator and camera switches on a PowerRig by calling
 * handlers by name, tapping keys and stepping frames at 60 a second. Results are read from the
 * enabled state of components, sounds, icon colours and flags. Several switches keep a remembered
 * on/off flag apart from the state it controls, and many of the cases check where the two part.
 * Each test steps once before its first action.
 */
#include <gtest/gtest.h>

#include "crane/PowerRig.h"

namespace ly {
namespace {

// The engine started first keeps running and the second start is refused. With StartTruck then
// StartCrane, the truck's drive, horn flag and com1 stay on and the crane truck's drive stays off.
TEST(ONOFFTruckCraneTest, OnlyOneEngineRunsAtATime) {
  struct Case {
    const char* label;
    const char* first;
    const char* second;
  } cases[] = {{"crane-truck start while the truck runs", "StartTruck", "StartCrane"},
               {"truck start while the crane truck runs", "StartCrane", "StartTruck"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PowerRig rig;
    rig.step();
    rig.handler(c.first);
    rig.step();
    // Compared as a std::string because the table holds char pointers, and == on those would
    // compare addresses.
    bool truckFirst = std::string(c.first) == "StartTruck";
    rig.handler(c.second);
    rig.step();
    EXPECT_EQ(rig.truckDrive->enabled(), truckFirst);
    EXPECT_EQ(rig.craneDrive->enabled(), !truckFirst);
    EXPECT_EQ(rig.truckDrive->keyHorn_Bool, truckFirst);
    EXPECT_EQ(rig.craneDrive->keyHorn_Bool, !truckFirst);
    EXPECT_EQ(rig.com1->enabled(), truckFirst);
    // These flags run opposite to the engines: true means that engine is off. With the truck
    // running, startTruck_Bool is false and startCrane_Bool is true.
    EXPECT_EQ(rig.power->startTruck_Bool, !truckFirst);
    EXPECT_EQ(rig.field(*rig.power, "startCrane_Bool"), truckFirst);
    EXPECT_EQ(rig.orbitControl->cameraCraneTruck, truckFirst);
  }
}

TEST(ONOFFTruckCraneTest, StartPlaysTheStartSoundThenTheRunningSoundHalfASecondLaterAndStopSilencesIt) {
  PowerRig rig;
  rig.step();
  rig.handler("StartCrane");
  EXPECT_EQ(rig.orbitAudio->oneShotsPlaying(), 1);
  // The running sound is due at 0.5 s. After 24 frames it must still be silent; 8 more make 32
  // frames, about 0.53 s, and it must play.
  rig.step(24);  // 0.4 s
  EXPECT_FALSE(rig.craneTruck.engine->isPlaying());
  rig.step(8);
  EXPECT_TRUE(rig.craneTruck.engine->isPlaying());
  EXPECT_FALSE(rig.truck.engine->isPlaying());
  EXPECT_EQ(rig.field(*rig.power, "startEngineIE_Bool"), false);
  // The crane HUD appears with the engine.
  EXPECT_TRUE(rig.panel->panelCraneIm->enabled());

  // The same handler starts and stops: a second call while the engine runs silences it, hides the
  // crane HUD and sets startEngineIE_Bool back to true.
  rig.handler("StartCrane");
  EXPECT_FALSE(rig.craneTruck.engine->isPlaying());
  EXPECT_FALSE(rig.craneDrive->enabled());
  EXPECT_FALSE(rig.panel->panelCraneIm->enabled());
  EXPECT_EQ(rig.field(*rig.power, "startEngineIE_Bool"), true);
}

TEST(ONOFFTruckCraneTest, PowerKeyNeedsTheCraneTruckEngineAndAStowedHook) {
  struct Case {
    const char* label;
    bool engine;
    bool hookStowed;
    bool poweredAfter;
  } cases[] = {{"engine off", false, true, false},
               {"hook released", true, false, false},
               {"engine running, hook stowed", true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PowerRig rig;
    rig.step();
    if (c.engine) rig.handler("StartCrane");
    if (!c.hookStowed) rig.crane->OnOffHook();
    // This frame lets the crane report the hook's state to the power switch before the key is
    // tapped.
    rig.step();
    EXPECT_EQ(rig.power->checkOoOffCraneTruck, c.hookStowed);  // the crane reports it every frame
    rig.tap(kPowerKey);
    EXPECT_EQ(rig.poweredOn(), c.poweredAfter);
    // The flag is the inverse of crane power here: true while power is off, false once it is on.
    EXPECT_EQ(rig.craneDrive->blockCarController, !c.poweredAfter);
  }
}

// The key follows its own memory, not the actual power. Stopping the engine cuts the power but
// leaves that memory at "on", so the first press after a restart only brings the text, minPitch
// and blockCarController back to their off values, and the second press gives power.
TEST(ONOFFTruckCraneTest, AfterARestartThePowerKeyTakesTheOffPathFirst) {
  PowerRig rig;
  rig.step();
  rig.handler("StartCrane");
  rig.tap(kPowerKey);
  EXPECT_TRUE(rig.poweredOn());
  EXPECT_EQ(rig.powerText(), "D");
  EXPECT_FLOAT_EQ(rig.craneDrive->minPitch, 0.75f);
  EXPECT_FALSE(rig.craneDrive->blockCarController);

  rig.handler("StartCrane");  // stop: crane power is forced off
  EXPECT_FALSE(rig.poweredOn());
  rig.handler("StartCrane");  // start again with the hook stowed: power stays off
  rig.step();
  EXPECT_FALSE(rig.poweredOn());

  rig.tap(kPowerKey);  // the key still remembers "on": this press switches off
  EXPECT_FALSE(rig.poweredOn());
  EXPECT_EQ(rig.powerText(), "P");
  EXPECT_FLOAT_EQ(rig.craneDrive->minPitch, 1.f);
  EXPECT_TRUE(rig.craneDrive->blockCarController);
  rig.tap(kPowerKey);
  EXPECT_TRUE(rig.poweredOn());
  EXPECT_EQ(rig.powerText(), "D");
}

TEST(ONOFFTruckCraneTest, StartingWithTheHookOutSwitchesCranePowerOn) {
  PowerRig rig;
  rig.step();
  rig.crane->OnOffHook();
  rig.crane->onHook_Bool = false;
  rig.handler("StartCrane");
  EXPECT_TRUE(rig.poweredOn());
  EXPECT_EQ(rig.field(*rig.power, "keyOnCrane_Bool"), true);
}

// No engine is started here, so these handlers skip the conditions the power key has to meet. The
// text is no readout of the state either: after on, on, off it shows "D" with the power off.
TEST(ONOFFTruckCraneTest, ButtonsSwitchPowerWhateverTheState) {
  PowerRig rig;
  rig.step();
  rig.handler("vincaktif");
  EXPECT_TRUE(rig.poweredOn());
  EXPECT_EQ(rig.powerText(), "D");
  rig.handler("vincaktif");
  EXPECT_EQ(rig.powerText(), "P");  // the text alternates on every switch
  rig.handler("vinckapali");
  EXPECT_FALSE(rig.poweredOn());
  EXPECT_EQ(rig.powerText(), "D");
}

TEST(ONOFFTruckCraneTest, HeadlightKeyAlternatesAndLightsOnlyARunningVehicle) {
  struct Case {
    const char* label;
    const char* start;  // engine started first, or none
    bool truckLit;
    bool craneLit;
  } cases[] = {{"no engine", nullptr, false, false},
               {"truck running", "StartTruck", true, false},
               {"crane truck running", "StartCrane", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PowerRig rig;
    rig.step();
    if (c.start) rig.handler(c.start);
    rig.tap(kHeadlightKey);
    EXPECT_EQ(PowerRig::anyEnabled(rig.truck.headlights), c.truckLit);
    EXPECT_EQ(PowerRig::anyEnabled(rig.craneTruck.headlights), c.craneLit);
    EXPECT_EQ(rig.truck.lamps->emissive(), c.truckLit);
    EXPECT_EQ(rig.craneTruck.lamps->emissive(), c.craneLit);
    // False means the next press takes the switch-off path. The flag flips even with no engine
    // running, so the second tap below is a switch-off in all three cases.
    EXPECT_EQ(rig.field(*rig.power, "keyHeadlights_Bool"), false);  // the press counts either way
    rig.tap(kHeadlightKey);  // the switch-off
    EXPECT_FALSE(PowerRig::anyEnabled(rig.truck.headlights));
    EXPECT_FALSE(PowerRig::anyEnabled(rig.craneTruck.headlights));
    EXPECT_FALSE(rig.truck.lamps->emissive());
    EXPECT_FALSE(rig.craneTruck.lamps->emissive());
    EXPECT_EQ(rig.headlightsIcon->color, kDimIcon);
    EXPECT_EQ(rig.field(*rig.power, "keyHeadlights_Bool"), true);
  }
}

TEST(ONOFFTruckCraneTest, IndicatorsBlinkEveryThirtyFiveHundredthsWhileAnEngineRuns) {
  PowerRig rig;
  rig.step();
  rig.tap(kIndicatorKey);  // no engine: blinking cannot start
  EXPECT_FALSE(PowerRig::anyEnabled(rig.craneTruck.indicators));
  // Still true: unlike the headlight key, a press without an engine is not counted, so the next
  // tap starts the blinking instead of stopping it.
  EXPECT_EQ(rig.field(*rig.power, "keyTurnIndicator_Bool"), true);

  rig.handler("StartCrane");
  rig.tap(kIndicatorKey);
  EXPECT_TRUE(PowerRig::anyEnabled(rig.craneTruck.indicators));
  EXPECT_FALSE(PowerRig::anyEnabled(rig.truck.indicators));
  // The icon runs opposite to the lamps, dim while they are lit and lit in their dark phase. Once
  // blinking stops, both are dark.
  EXPECT_EQ(rig.indicatorIcon->color, kDimIcon);
  EXPECT_TRUE(rig.orbitAudio->isPlaying());
  rig.step(21);  // 0.35 s: the dark phase
  EXPECT_FALSE(PowerRig::anyEnabled(rig.craneTruck.indicators));
  EXPECT_EQ(rig.indicatorIcon->color, kLitIcon);
  rig.step(21);
  EXPECT_TRUE(PowerRig::anyEnabled(rig.craneTruck.indicators));

  rig.tap(kIndicatorKey);
  EXPECT_FALSE(PowerRig::anyEnabled(rig.craneTruck.indicators));
  EXPECT_EQ(rig.indicatorIcon->color, kDimIcon);
  EXPECT_FALSE(rig.orbitAudio->isPlaying());
  // One second spans nearly three phases of 21 frames, so a blink still pending after the stop
  // would show up.
  rig.step(60);
  EXPECT_FALSE(PowerRig::anyEnabled(rig.craneTruck.indicators));
}

// The truck's engine bars only the way into the cabin view, not the way out, so the same key gives
// different results depending on the camera in use.
TEST(ONOFFTruckCraneTest, CabinCameraOnlyWhileTheTruckEngineIsOff) {
  PowerRig rig;
  rig.step();
  rig.tap(kCameraKey);
  EXPECT_TRUE(rig.cabin->enabled());
  EXPECT_FALSE(rig.orbit->enabled());
  rig.handler("StartTruck");
  rig.tap(kCameraKey);  // back to the orbit camera is always allowed
  EXPECT_FALSE(rig.cabin->enabled());
  EXPECT_TRUE(rig.orbit->enabled());
  rig.tap(kCameraKey);  // the truck runs: no cabin view
  EXPECT_FALSE(rig.cabin->enabled());
  EXPECT_TRUE(rig.orbit->enabled());
}

}  // namespace
}  // namespace ly
