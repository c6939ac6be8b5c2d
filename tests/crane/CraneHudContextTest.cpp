// The free-mode HUD as a player meets it: the driving controls while driving, the crane controls
// while crane power is on, one switch per engine that shows its state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "support/CraneSteps.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace {

// Ends in a dot so that a member's name can be appended: the tests add a field such as limitHook
// to watch it, or pass the prefix to hold() along with two handler names.
const std::string kController = "CraneTruck/Carrier/TurretMount/Crane#CraneController.";

// Asks for the state in the hierarchy, so a control whose own flag is on still counts as hidden
// when a parent is switched off.
bool shown(HeadlessScene& scene, const std::string& path) { return scene.object(path).activeInHierarchy(); }

std::string label(HeadlessScene& scene, const std::string& button) {
  return scene.component<Text>(button + "/Label").text;
}

// Press and release each get a frame of their own. Without the first frame, the button would go
// down and up with no frame seeing it held; the second lets the result reach the HUD before the
// caller checks it.
void click(HeadlessScene& scene, const std::string& button) {
  scene.press(button);
  scene.run(1);
  scene.release(button);
  scene.run(1);
}

// Which controls show at each step of a lift, and which do not. Every step follows the one before.
TEST(CraneHudContextTest, EachStepOfALiftShowsTheControlsItNeedsAndHidesTheRest) {
  struct Step {
    const char* label;
    std::function<void(HeadlessScene&)> act;
    std::vector<std::string> shownControls, hiddenControls;
  };
  // The controls that appear and vanish together with crane power. Steps list the whole set as
  // shown or as hidden, so one crane control left on while driving fails the test.
  const std::vector<std::string> craneSet = {
      "CraneHud/CranePanel",       "CraneHud/Buttons/SlewLeft", "CraneHud/Buttons/SlewRight",
      "CraneHud/Buttons/BoomUp",   "CraneHud/Buttons/BoomDown", "CraneHud/Buttons/Extend",
      "CraneHud/Buttons/Retract",  "CraneHud/Buttons/HookDown", "CraneHud/Buttons/HookUp",
      "CraneHud/Buttons/BeamsOut", "CraneHud/Buttons/BeamsIn",  "CraneHud/Buttons/JacksDown",
      "CraneHud/Buttons/JacksUp"};
  // Takes the first list by value and appends to that copy, so craneSet stays unchanged for the
  // steps that use it later.
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Each entry acts on the state left by the one before, so the order is part of the test: the
  // crane switch is offered once the engine runs, the hook is let out once power is on, and the
  // crate is tied once the hook is down.
  const Step steps[] = {
      {"first frame", [](HeadlessScene& s) { s.run(1); },
       {"YardUi/Electrics/TruckEngine", "YardUi/Electrics/Lights", "YardUi/Electrics/Indicators",
        "YardUi/Electrics/CameraSwap", "YardUi/Electrics/Help", "YardUi/Electrics/Menu",
        "YardUi/Electrics/PickupKitButton", "CraneHud/Buttons/Engine"},
       with(craneSet, {"CraneHud/Buttons/CraneOn", "CraneHud/Buttons/CraneOff", "YardUi/Electrics/HookOut",
                       "YardUi/Electrics/HookIn", "YardUi/Electrics/Untie", "YardUi/Electrics/Couple",
                       "YardUi/Electrics/Covers", "YardUi/Electrics/TrailerSwap"})},
      {"crane truck's engine started",
       [](HeadlessScene& s) {
         // The click starts the engine, and the 40 frames after it, two thirds of a second at 60
         // frames a second, pass before the controls are checked.
         click(s, "CraneHud/Buttons/Engine");
         s.run(40);
       },
       {"CraneHud/Buttons/Engine", "CraneHud/Buttons/CraneOn", "YardUi/Electrics/PickupKitButton"},
       with(craneSet, {"YardUi/Electrics/TruckEngine", "CraneHud/Buttons/CraneOff", "YardUi/Electrics/HookOut"})},
      {"crane power on", [](HeadlessScene& s) { click(s, "CraneHud/Buttons/CraneOn"); },
       with(craneSet, {"CraneHud/Buttons/CraneOff", "YardUi/Electrics/HookOut", "YardUi/Electrics/Lights"}),
       {"CraneHud/Buttons/CraneOn", "YardUi/Electrics/HookIn", "YardUi/Electrics/PickupKitButton",
        "YardUi/Electrics/Indicators", "YardUi/Electrics/Untie"}},
      {"hook let out", [](HeadlessScene& s) { click(s, "YardUi/Electrics/HookOut"); },
       with(craneSet, {"YardUi/Electrics/HookIn"}), {"YardUi/Electrics/HookOut", "YardUi/Electrics/Untie"}},
      {"crate tied",
       [](HeadlessScene& s) {
         // Holds the pay-out for 40 frames between its start and stop handlers, then waits 30 more
         // for the hook to come down before L ties the crate. Tapping L straight away would find
         // the hook still higher up.
         s.hold(kController, "halatindirac", "halatindiracdur", 40);
         s.run(30);
         s.tap("L");
       },
       {"YardUi/Electrics/Untie", "YardUi/Electrics/HookIn"}, {"YardUi/Electrics/HookOut"}},
  };
  // One scene serves the whole loop. Building it inside the loop would throw away the engine,
  // power and hook states that later steps start from.
  HeadlessScene scene("serbest");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    step.act(scene);
    for (const std::string& path : step.shownControls) EXPECT_TRUE(shown(scene, path)) << path << " shows";
    for (const std::string& path : step.hiddenControls) EXPECT_FALSE(shown(scene, path)) << path << " is hidden";
  }
  // The Untie button is only the HUD's side of the matter, so the crate's own flag is read as
  // well; it has to be false once the crate is tied.
  EXPECT_EQ(scene.watch("Crate A#Props.cargoCapture_Bool"), false) << "the crate was tied";
}

// The truck's engine: the crane truck's switch goes (it cannot start now), the trailer's come.
TEST(CraneHudContextTest, TheTrucksEngineOffersTheTrailerAndHidesTheCraneTrucksEngine) {
  HeadlessScene scene("serbest");
  scene.run(1);
  EXPECT_EQ(label(scene, "YardUi/Electrics/TruckEngine"), "Truck: off");
  EXPECT_EQ(label(scene, "CraneHud/Buttons/Engine"), "Crane truck: off");
  click(scene, "YardUi/Electrics/TruckEngine");
  for (const char* path : {"YardUi/Electrics/Couple", "YardUi/Electrics/Covers", "YardUi/Electrics/TrailerSwap",
                           "YardUi/Electrics/TruckEngine"})
    EXPECT_TRUE(shown(scene, path)) << path;
  EXPECT_FALSE(shown(scene, "CraneHud/Buttons/Engine"));
  EXPECT_EQ(label(scene, "YardUi/Electrics/TruckEngine"), "Truck: on");
  // The second click undoes the first, which shows that the crane truck's switch is hidden only
  // while the truck's engine runs and is not gone for good.
  click(scene, "YardUi/Electrics/TruckEngine");
  EXPECT_TRUE(shown(scene, "CraneHud/Buttons/Engine"));
  EXPECT_FALSE(shown(scene, "YardUi/Electrics/Couple"));
  EXPECT_EQ(label(scene, "YardUi/Electrics/TruckEngine"), "Truck: off");
}

// A switch's look follows its state whichever way it changed: by its button or by its key.
TEST(CraneHudContextTest, SwitchesShowTheirStateByLabelAndColour) {
  struct Case {
    const char* label;
    const char* button;
    // Called once to switch on and once to switch off, so it must be a true toggle. It also has to
    // run frames itself, because the label is read directly after it.
    std::function<void(HeadlessScene&)> toggle;
    const char* offText;
    const char* onText;
    bool truckRunning;  // lamps and indicators need an engine running
  } cases[] = {
      {"crane truck's engine by its button", "CraneHud/Buttons/Engine",
       [](HeadlessScene& s) { click(s, "CraneHud/Buttons/Engine"); }, "Crane truck: off", "Crane truck: on", false},
      {"headlights by the key N", "YardUi/Electrics/Lights", [](HeadlessScene& s) { s.tap("N"); }, "Lights: off",
       "Lights: on", true},
      {"indicators by their button", "YardUi/Electrics/Indicators",
       [](HeadlessScene& s) { click(s, "YardUi/Electrics/Indicators"); }, "Blinkers: off", "Blinkers: on", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HeadlessScene scene("serbest");
    // Started through the handler instead of the button, so a fault in the engine switch doesn't
    // show up as a fault of the lamps.
    if (c.truckRunning) scene.call("Power#ONOFFTruckCrane.StartTruck");
    scene.run(2);
    // The unlit colour is taken from the scene before the toggle and only has to differ
    // afterwards, so the palette can change without touching this test.
    const Color off = scene.component<Image>(c.button).color;
    EXPECT_EQ(label(scene, c.button), c.offText);
    c.toggle(scene);
    EXPECT_EQ(label(scene, c.button), c.onText);
    EXPECT_NE(scene.component<Image>(c.button).color, off) << "the switch looks lit";
    c.toggle(scene);
    EXPECT_EQ(label(scene, c.button), c.offText);
  }
}

// The dials' captions read the crane in degrees and metres, as it stands after each motion.
TEST(CraneHudContextTest, TheCaptionsReadTheCraneInDegreesAndMetres) {
  HeadlessScene scene("serbest");
  readyTheCrane(scene);
  auto caption = [&](const char* name) { return scene.component<Text>(std::string("CraneHud/CranePanel/") + name).text; };
  EXPECT_EQ(caption("SlewCaption"), "SLEW 0\u00b0");
  EXPECT_EQ(caption("AngleCaption"), "ANGLE 0\u00b0") << "no minus sign on a level boom";
  scene.hold(kController, "kabinsagac", "kabinsagacdur", 150);  // 2.5 s right at 12 degrees a second
  // Five seconds of raising, then one second of paying out rope. The amounts reached are read back
  // from the scene below, so new speeds or stops there don't break these two checks.
  scene.hold(kController, "kolukaldir", "kolkaldirdur", 300);
  scene.hold(kController, "halatindirac", "halatindiracdur", 60);
  // Gives the captions a frame to pick up the last motion before they are read.
  scene.run(1);
  EXPECT_EQ(caption("SlewCaption"), "SLEW -30\u00b0") << "a turn right counts down, as on the dial";
  // The first Euler component is the boom's elevation. The caption must show it rounded, not cut
  // off: 34.6 would have to read 35.
  const double luff = scene.watch("CraneTruck/Carrier/TurretMount/Crane/Turret/BoomPivot.localEuler")[0].get<double>();
  EXPECT_EQ(caption("AngleCaption"), "ANGLE " + std::to_string(static_cast<int>(std::lround(luff))) + "\u00b0");
  const std::string boom = caption("ExtensionCaption");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(boom.rfind("BOOM ", 0), 0u) << boom;
  // Skips the five characters of the prefix; stof then stops at the first character that is not
  // part of a number, so the unit after it does no harm.
  EXPECT_GT(std::stof(boom.substr(5)), 10.f) << "pivot to tip, in metres: " << boom;
  char rope[32];
  // One decimal, as the read-out has it: a payout of 2.04 gives "ROPE 2.0 m".
  std::snprintf(rope, sizeof rope, "ROPE %.1f m", scene.watch(kController + "limitHook").get<double>());
  // The rope length is only a part of this caption, so it is searched for anywhere in the text,
  // while the next check pins down how the text begins.
  EXPECT_NE(caption("HookReadout").find(rope), std::string::npos) << caption("HookReadout");
  EXPECT_EQ(caption("HookReadout").rfind("HOOK ", 0), 0u);
}

}  // namespace
}  // namespace ly
