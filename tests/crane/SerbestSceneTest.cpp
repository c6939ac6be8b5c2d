// The free-mode yard as a player meets it, run headless through the same runner as `liftyard sim`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "host/core/Log.h"
#include "host/platform/Platform.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/Polyline.h"
#include "host/ui/Button.h"
#include "host/ui/Font.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"
#include "support/CraneSteps.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace {

const std::string kCrane = "CraneTruck/Carrier/TurretMount/Crane";
const std::string kController = kCrane + "#CraneController.";

Vec3 position(HeadlessScene& scene, const std::string& path) {
  Json p = scene.watch(path)[0];
  return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

TEST(SerbestSceneTest, ScriptedLiftCarriesACrateAroundAndSetsItDown) {
  LogCapture log;
  HeadlessScene scene("serbest");
  readyTheCrane(scene);
  ASSERT_EQ(scene.watch(kController + "onOffCrane_Bool"), true);
  ASSERT_EQ(scene.watch(kController + "onHook_Bool"), false);
  const Vec3 start = position(scene, "Crate A");

  scene.hold(kController, "halatindirac", "halatindiracdur", 40);  // pay out 1 m: the hook comes down onto the crate
  scene.run(30);
  EXPECT_EQ(scene.watch("Crate A#Props.onKey"), true);
  scene.tap("L");
  EXPECT_EQ(scene.watch("Crate A#Props.cargoCapture_Bool"), false);

  scene.hold(kController, "halatkaldirac", "halatkaldiracdur", 80);  // haul in 2 m, as far as the rope goes
  scene.hold(kController, "kolukaldir", "kolkaldirdur", 300);        // and the boom up 10 degrees
  scene.run(20);
  EXPECT_GT(position(scene, "Crate A").y, 0.5f);
  scene.hold(kController, "kabinsagac", "kabinsagacdur", 450);  // 90 degrees at 12 degrees a second
  scene.hold(kController, "halatindirac", "halatindiracdur", 120);
  scene.run(30);
  scene.tap("L");
  EXPECT_EQ(scene.watch("Crate A#Props.cargoCapture_Bool"), true);
  scene.run(120);

  const Vec3 end = position(scene, "Crate A");
  EXPECT_GE(glm::distance(Vec3(end.x, 0.f, end.z), Vec3(start.x, 0.f, start.z)), 5.f);
  EXPECT_NEAR(end.y, 0.f, 0.05f);  // resting on the ground
  Json euler = scene.watch("Crate A")[1];
  EXPECT_NEAR(std::fmod(euler[0].get<float>() + 180.f, 360.f) - 180.f, 0.f, 2.f);  // upright
  EXPECT_NEAR(std::fmod(euler[2].get<float>() + 180.f, 360.f) - 180.f, 0.f, 2.f);
  for (const LogLine& line : log.errors()) ADD_FAILURE() << line.tag << ": " << line.text;
}

// Crate A tied and lifted on 4 m of rope, then slewed 90 degrees: it hangs level the whole time,
// under a hook that sits on top of its slings, and its swing dies down within 10 s of the stop.
TEST(SerbestSceneTest, ATiedCrateHangsLevelThroughASlewAndStopsSwingingWithinTenSeconds) {
  LogCapture log;
  HeadlessScene scene("serbest");
  readyTheCrane(scene);
  scene.hold(kController, "halatindirac", "halatindiracdur", 40);  // the hook comes down onto the crate
  scene.run(30);
  scene.tap("L");
  ASSERT_EQ(scene.watch("Crate A#Props.cargoCapture_Bool"), false);
  scene.run(1);

  Transform& crate = scene.object("Crate A").transform();
  const Vec3 slingPoint = scene.object(kCrane + "/Hook/Point").transform().position();
  const Vec3 crateTop = crate.transformPoint({0.f, 1.f, 0.f});
  EXPECT_NEAR(slingPoint.y - crateTop.y, scene.watch("Crate A#Props.slingRise").get<float>(), 0.02f)
      << "the hook sits on its slings, not in the crate";
  EXPECT_LT(glm::distance(Vec3(slingPoint.x, 0.f, slingPoint.z), Vec3(crateTop.x, 0.f, crateTop.z)), 0.02f)
      << "the hook stands over the crate's middle";
  const Polyline& slings = scene.component<Polyline>("Crate A/Slings");
  ASSERT_EQ(slings.points.size(), 8u);
  for (int corner = 0; corner < 4; ++corner) {
    SCOPED_TRACE(corner);
    EXPECT_LT(glm::distance(slings.points[2 * corner], slingPoint), 0.01f);
    const Vec3 at = scene.object("Crate A/Corner" + std::to_string(corner + 1)).transform().position();
    EXPECT_LT(glm::distance(slings.points[2 * corner + 1], at), 0.01f);
  }

  scene.hold(kController, "kolukaldir", "kolkaldirdur", 600);       // boom up 21 degrees: the crate comes off the ground
  scene.hold(kController, "halatindirac", "halatindiracdur", 120);  // then down on 3 m more rope
  scene.run(120);
  ASSERT_GT(crate.position().y, 1.5f) << "the crate hangs in the air";
  const Quat turretBefore = scene.object(kCrane + "/Turret").transform().rotation();

  float worstTilt = 0.f;
  auto tilt = [&] { return angleBetween(crate.up(), kUp); };
  scene.call(kController + "kabinsagac");
  for (int frame = 0; frame < 450; ++frame) {  // 90 degrees at 12 degrees a second
    scene.run(1);
    worstTilt = std::max(worstTilt, tilt());
  }
  scene.call(kController + "kabinsagacdur");
  EXPECT_NEAR(angleBetween(turretBefore * kForward, scene.object(kCrane + "/Turret").transform().forward()), 90.f, 1.f);

  // From 10 s after the stop, over a whole swing and more, it keeps within 0.1 m of one spot.
  Vec3 low(1e9f), high(-1e9f);
  for (int frame = 0; frame < 900; ++frame) {
    scene.run(1);
    worstTilt = std::max(worstTilt, tilt());
    if (frame < 600) continue;
    low = glm::min(low, crate.position());
    high = glm::max(high, crate.position());
  }
  EXPECT_LT(worstTilt, 10.f) << "degrees off level";
  EXPECT_LT(std::max(high.x - low.x, high.z - low.z), 0.1f) << "still swinging 10 s after the slew stopped";
  // Still clear of the ground, a little lower: the truck leans on its springs with the boom over its side.
  EXPECT_GT(crate.position().y, 1.f);
  for (const LogLine& line : log.errors()) ADD_FAILURE() << line.tag << ": " << line.text;
}

// The guided first lift: each step's line moves on when the player has done it, the last one
// closes the guide, and the next game on the same saved data starts without it. Skipping, by its
// key, ends it for good as well.
TEST(SerbestSceneTest, TheGuidedFirstLiftWalksThroughEachStepOnceAndSkippingEndsItForGood) {
  const std::string guide = "YardUi/Guide#GuidedLift.step";
  auto line = [](HeadlessScene& s) { return s.watch("YardUi/Guide/Text#Text.text").get<std::string>(); };
  std::filesystem::path data = std::filesystem::temp_directory_path() / "liftyard-guided-lift";
  std::filesystem::remove_all(data);
  {
    HeadlessScene scene("serbest", data);
    scene.run(2);
    EXPECT_EQ(scene.watch("YardUi/Guide.active"), true) << "shown on the first visit";
    EXPECT_NE(line(scene).find("Crane truck"), std::string::npos) << "names the switch as it reads: " << line(scene);
    scene.call("Power#ONOFFTruckCrane.StartCrane");
    scene.run(40);
    EXPECT_EQ(scene.watch(guide), 1);
    EXPECT_NE(line(scene).find("P, or the Crane switch"), std::string::npos) << line(scene);
    scene.tap("P");
    EXPECT_EQ(scene.watch(guide), 2);
    EXPECT_NE(line(scene).find("hold 1 to 4 with PgDn"), std::string::npos) << "keys named as the buttons show them: " << line(scene);
    scene.hold(kController, "ayaklariactir", "ayaklaractirdur", 170);
    scene.run(1);
    EXPECT_EQ(scene.watch(guide), 3) << "the four jacks are down";
    scene.tap("K");
    EXPECT_EQ(scene.watch(guide), 4);
    // The rope keys as they work: Ctrl + T pays out (the hook comes down), Ctrl + G hauls in.
    EXPECT_NE(line(scene).find("Lower the hook onto a crate (Ctrl + T)"), std::string::npos) << line(scene);
    scene.call(kController + "halatindirac");  // down onto the crate, the truck standing on its jacks
    ASSERT_TRUE(scene.runUntil([&] { return scene.watch("Crate A#Props.onKey").get<bool>(); }, 300));
    scene.run(10);
    scene.call(kController + "halatindiracdur");
    scene.run(20);
    scene.tap("L");
    EXPECT_EQ(scene.watch(guide), 5) << "a crate is tied";
    EXPECT_NE(line(scene).find("haul the rope in (Ctrl + G)"), std::string::npos) << line(scene);
    scene.hold(kController, "halatkaldirac", "halatkaldiracdur", 80);
    scene.hold(kController, "kolukaldir", "kolkaldirdur", 300);
    scene.run(20);
    EXPECT_EQ(scene.watch(guide), 6) << "it is lifted";
    scene.tap("L");
    scene.run(1);
    EXPECT_EQ(scene.watch(guide), 7);
    EXPECT_EQ(scene.watch("YardUi/Guide.active"), true) << "the closing line shows for a while";
    scene.run(300);
    EXPECT_EQ(scene.watch("YardUi/Guide.active"), false);
  }
  {
    HeadlessScene again("serbest", data);
    again.run(2);
    EXPECT_EQ(again.watch("YardUi/Guide.active"), false) << "shown once only";
  }
  std::filesystem::remove_all(data);
  {
    HeadlessScene scene("serbest", data);
    scene.run(2);
    scene.tap("Backspace");
    EXPECT_EQ(scene.watch("YardUi/Guide.active"), false) << "skipped";
  }
  HeadlessScene afterSkipping("serbest", data);
  afterSkipping.run(2);
  EXPECT_EQ(afterSkipping.watch("YardUi/Guide.active"), false) << "skipping ends it for good";
  std::filesystem::remove_all(data);
}

TEST(SerbestSceneTest, StartsWithEveryEngineOffTheHookStowedAndTheTieButtonsHidden) {
  LogCapture log;
  HeadlessScene scene("serbest");
  scene.run(30);
  EXPECT_EQ(scene.watch("Truck#CarControllerTruck.keyHorn_Bool"), false);
  EXPECT_EQ(scene.watch("CraneTruck#CarControllerCrane.keyHorn_Bool"), false);
  EXPECT_EQ(scene.watch("Power#ONOFFTruckCrane.checkOoOffCraneTruck"), true);
  for (const char* cargo : {"Crate A", "Crate B", "Pipes", "Container"}) {
    SCOPED_TRACE(cargo);
    EXPECT_EQ(scene.watch(std::string("YardUi/Tie ") + cargo + ".active"), false);
    EXPECT_EQ(scene.watch(std::string(cargo) + "#Props.onKey"), false);
  }
  EXPECT_EQ(scene.watch("YardUi/HelpPanel.active"), false);
  scene.tap("F1");
  EXPECT_EQ(scene.watch("YardUi/HelpPanel.active"), true);
  scene.press("YardUi/Electrics/Help");
  scene.run(1);
  scene.release("YardUi/Electrics/Help");
  scene.run(1);
  EXPECT_EQ(scene.watch("YardUi/HelpPanel.active"), false);
  scene.tap("V");
  EXPECT_EQ(scene.watch("FreeCamera.active"), true);
  for (const LogLine& line : log.errors()) ADD_FAILURE() << line.tag << ": " << line.text;
}

TEST(SerbestSceneTest, ButtonsStartTheTruckAndWorkItsLampsAndTheCameraSwap) {
  LogCapture log;
  HeadlessScene scene("serbest");
  scene.run(2);
  auto click = [&](const std::string& path) {
    scene.press(path);
    scene.run(1);
    scene.release(path);
    scene.run(1);
  };
  click("YardUi/Electrics/CameraSwap");  // the cabin view, with the truck engine off
  EXPECT_TRUE(scene.component<Camera>("CabinCamera").enabled());
  EXPECT_FALSE(scene.component<Camera>("OrbitCamera").enabled());
  click("YardUi/Electrics/CameraSwap");  // then the hook camera
  EXPECT_TRUE(scene.component<Camera>("HookCamera/View").enabled());
  EXPECT_FALSE(scene.component<Camera>("CabinCamera").enabled());
  click("YardUi/Electrics/CameraSwap");
  EXPECT_TRUE(scene.component<Camera>("OrbitCamera").enabled());
  EXPECT_FALSE(scene.component<Camera>("HookCamera/View").enabled());
  click("YardUi/Electrics/TruckEngine");
  EXPECT_EQ(scene.watch("Truck#CarControllerTruck.keyHorn_Bool"), true);
  EXPECT_EQ(scene.watch("OrbitCamera#CameraOrbitCar.cameraCraneTruck"), true);
  click("YardUi/Electrics/Lights");
  EXPECT_TRUE(scene.component<Light>("Truck/HeadlightL/Beam").enabled());
  EXPECT_FALSE(scene.component<Light>("CraneTruck/Carrier/HeadlightL/Beam").enabled());
  click("YardUi/Electrics/Indicators");
  EXPECT_TRUE(scene.component<Light>("Truck/HeadlightL/Indicator/Lamp").enabled());
  click("YardUi/Electrics/TruckEngine");
  EXPECT_EQ(scene.watch("Truck#CarControllerTruck.keyHorn_Bool"), false);
  for (const LogLine& line : log.errors()) ADD_FAILURE() << line.tag << ": " << line.text;
}

// The help list stays inside its panel on wide and squarer screens, and while it is shown it
// covers the yard's controls: a tap anywhere closes it rather than working what lies under it.
TEST(SerbestSceneTest, HelpListFitsItsPanelAndCoversTheControls) {
  HeadlessScene scene("serbest");
  scene.run(2);
  scene.call("Power#ONOFFTruckCrane.StartCrane");  // crane power on, so the slew buttons show
  scene.run(40);
  scene.tap("P");
  scene.tap("F1");
  ASSERT_EQ(scene.watch("YardUi/HelpPanel.active"), true);
  UiSystem& ui = scene.world().system<UiSystem>();
  Text& help = scene.component<Text>("YardUi/HelpPanel/Panel/Text");
  RectTransform& box = scene.component<RectTransform>("YardUi/HelpPanel/Panel/Text");
  Font& font = *Font::get(false);
  struct Size {
    Vec2 pixels;
    bool everyEntryOnOneLine;
  };
  for (Size size : {Size{{1280, 720}, true}, Size{{1920, 1080}, true}, Size{{1024, 768}, false}}) {
    SCOPED_TRACE(std::to_string(int(size.pixels.x)) + "x" + std::to_string(int(size.pixels.y)));
    ui.setScreenSize(size.pixels);
    box.layout();
    Vec2 lo = box.localMin(), hi = box.localMax();
    auto lines = font.breakLines(help.text, help.fontSize, hi.x - lo.x);
    const size_t entries = static_cast<size_t>(std::count(help.text.begin(), help.text.end(), '\n')) + 1;
    EXPECT_EQ(lines.size() == entries, size.everyEntryOnOneLine) << lines.size() << " lines";
    auto glyphs = font.layout(help.text, help.fontSize, lo, hi, help.align, help.verticalAlign, help.wrap);
    ASSERT_FALSE(glyphs.empty());
    for (const PlacedGlyph& g : glyphs) {
      EXPECT_GE(g.pen.x, lo.x);
      EXPECT_LE(g.pen.x + font.advance(g.codepoint, 0, help.fontSize), hi.x + 0.5f) << "a line runs past the panel";
    }
    EXPECT_LE(glyphs.front().pen.y + font.ascent(help.fontSize), hi.y);
    EXPECT_GE(glyphs.back().pen.y + font.descent(help.fontSize), lo.y) << "the list runs out of its panel";
  }

  ui.setScreenSize({1280, 720});
  Button& slew = scene.component<Button>("CraneHud/Buttons/SlewLeft");
  Vec2 at = scene.component<RectTransform>("CraneHud/Buttons/SlewLeft").screenCenter();
  scene.pointer(1, at.x, at.y, true);
  scene.run(1);
  EXPECT_FALSE(slew.held()) << "pressed through the help list";
  EXPECT_EQ(scene.watch("YardUi/HelpPanel.active"), false) << "the tap closes the list";
  scene.pointer(1, at.x, at.y, false);
  scene.run(1);
  scene.pointer(1, at.x, at.y, true);
  scene.run(1);
  EXPECT_TRUE(slew.held()) << "with the list closed the button works again";
  scene.pointer(1, at.x, at.y, false);
  scene.run(1);

  for (const char* group : {"DRIVING", "CRANE", "OUTRIGGERS", "CAMERAS"})
    EXPECT_NE(help.text.find(group), std::string::npos) << group << " has its group";
  for (const char* key : {"Space", "Home / End", "P:", "K:", "E / Q", "U / J", "Shift + T / G", "Ctrl + T / G", "L:",
                          "1 2 3 4", "5 6 7 8", "C:", "V:", "N:", "I:", "M:", "Esc", "F1"})
    EXPECT_NE(help.text.find(key), std::string::npos) << key << " is listed";
  scene.tap("F1");
  ASSERT_EQ(scene.watch("YardUi/HelpPanel.active"), true);
  scene.tap("Escape");
  EXPECT_EQ(scene.watch("YardUi/HelpPanel.active"), false) << "Esc closes the list";
  scene.tap("Escape");
  EXPECT_EQ(scene.watch("YardUi/HelpPanel.active"), false) << "and never opens it";
}

// The crane's pose a player sees: the turret's heading, the payout and where the hook hangs. The
// heading is read to a hundredth of a degree: the carrier under the turret does not come to rest
// quite the same way in the two runs, and that reaches the turret's Euler angles in their last digits.
std::string cranePose(HeadlessScene& scene) {
  const Json turret = scene.watch(kCrane + "/Turret.localEuler");
  char heading[32];
  std::snprintf(heading, sizeof heading, "%.2f", turret[1].get<double>());
  return std::string(heading) + " " + scene.watch(kController + "limitHook").dump() + " " +
         scene.watch(kController + "startArrow_Bool").dump() + " " + scene.watch(kController + "onHook_Bool").dump();
}

TEST(SerbestSceneTest, TheHookOutButtonThenTheKeysMoveTheCraneExactlyAsTheHookKeyDoes) {
  struct Case {
    const char* label;
    bool byButton;
  } cases[] = {{"hook key K", false}, {"Hook out button", true}};
  std::string poses[2];
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].label);
    HeadlessScene scene("serbest");
    scene.run(2);
    scene.call("Power#ONOFFTruckCrane.StartCrane");
    scene.run(40);
    scene.tap("P");
    if (cases[i].byButton) {
      scene.press("YardUi/Electrics/HookOut");
      scene.run(1);
      scene.release("YardUi/Electrics/HookOut");
      scene.run(1);
    } else {
      scene.tap("K");
    }
    const Json turretBefore = scene.watch(kCrane + "/Turret.localEuler");
    scene.key("Q", true);
    scene.key("LeftControl", true);
    scene.key("T", true);
    scene.run(60);
    scene.key("Q", false);
    scene.key("LeftControl", false);
    scene.key("T", false);
    scene.run(1);
    EXPECT_NE(scene.watch(kCrane + "/Turret.localEuler"), turretBefore) << "Q slewed";
    EXPECT_GT(scene.watch(kController + "limitHook").get<float>(), 0.5f) << "Ctrl+T paid the rope out";
    poses[i] = cranePose(scene);
  }
  EXPECT_EQ(poses[0], poses[1]);
}

TEST(SerbestSceneTest, RefusedActionsMoveNothingAndSayWhy) {
  struct Case {
    const char* label;
    bool engine, power;  // the crane truck's engine started, crane power switched on by P
    std::function<void(HeadlessScene&)> act;
    const char* says;
  } cases[] = {
      {"slew button with the hook stowed", true, true,
       [](HeadlessScene& s) { s.hold(kController, "kabinsagac", "kabinsagacdur", 60); }, "Release the hook (K)"},
      {"slew key with the hook stowed", true, true,
       [](HeadlessScene& s) {
         s.key("Q", true);
         s.run(60);
         s.key("Q", false);
       },
       "Release the hook (K)"},
      {"boom button with crane power off", true, false,
       [](HeadlessScene& s) { s.hold(kController, "kolukaldir", "kolkaldirdur", 60); }, "Switch crane power on (P)"},
      {"outrigger button with the engine off", false, false,
       [](HeadlessScene& s) { s.hold(kController, "ayaklariactir", "ayaklaractirdur", 60); }, "Start the crane truck's engine first"},
      {"hook key with crane power off", true, false, [](HeadlessScene& s) { s.tap("K"); }, "Switch crane power on (P)"},
      {"power key with the engine off", false, false, [](HeadlessScene& s) { s.tap("P"); },
       "Start the crane truck's engine first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LogCapture log;
    HeadlessScene scene("serbest");
    scene.run(2);
    if (c.engine) scene.call("Power#ONOFFTruckCrane.StartCrane");
    scene.run(40);
    if (c.power) scene.tap("P");
    auto pose = [&] {
      return cranePose(scene) + scene.watch(kCrane + "/Outriggers/FL/Jack.localPosition").dump() +
             scene.watch(kCrane + "/Turret/BoomPivot.localEuler").dump();
    };
    const std::string before = pose();
    c.act(scene);
    scene.run(2);
    EXPECT_EQ(pose(), before);
    EXPECT_TRUE(log.contains(c.says)) << "the player is told why";
  }
}

}  // namespace
}  // namespace ly
