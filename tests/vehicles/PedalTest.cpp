/*
 * Checks the two ways a player's input reaches the car: pedals that drive it every frame while
 * held, and NewCarUserControl, which passes the axes to it every physics step. Some tests call
 * Press and Release directly, while the last sends touches through a Button to both the pedal and
 * an AxisHold. The hold puts the pedal's value on the virtual axis, so the two drivers ask for the
 * same thing instead of undoing each other.
 */
#include <gtest/gtest.h>

#include "host/core/Log.h"
#include "host/ui/AxisHold.h"
#include "host/ui/Button.h"
#include "vehicles/AccelBtn.h"
#include "vehicles/Brake_btn.h"
#include "vehicles/NewCarUserControl.h"
#include "CarRig.h"

namespace ly {
namespace {

// The texts of the log lines, in order.
std::vector<std::string> texts(const LogCapture& log) {
  std::vector<std::string> out;
  for (const LogLine& l : log.lines()) out.push_back(l.text);
  return out;
}

// An on-screen pedal: a button whose press and release reach the pedal and the axis hold.
template <class Pedal>
struct PedalOnScreen {
  // Not owned here: the object belongs to the rig's world, so the rig must outlive this struct.
  Pedal* pedal = nullptr;
  Vec2 centre;
  PedalOnScreen(CarRig& rig, const char* name, Vec2 at, float axisValue) : centre(at) {
    GameObject& o = rig.world.createObject(name, &rig.world.find("Canvas")->transform());
    // Anchoring at the corner makes the anchored position count from there, so centre can also
    // serve as the touch point. At 120 wide, pedals centred on 960 and 1100 end at 1020 and begin
    // at 1040, so a touch hits only one.
    auto& rect = o.addComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = Vec2(0.f);
    rect.anchoredPosition = at;
    rect.sizeDelta = {120.f, 160.f};
    o.addComponent<Image>();
    pedal = &o.addComponent<Pedal>();
    auto& hold = o.addComponent<AxisHold>();
    hold.value = axisValue;
    auto& button = o.addComponent<Button>();
    // Pedal is a template parameter, so refAs needs the template keyword to parse. Methods are
    // bound by name, and the hold's press method is called Hold, not Press.
    button.onPress.bindings.push_back({pedal->template refAs<Component>(), "Press", nullptr});
    button.onPress.bindings.push_back({hold.refAs<Component>(), "Hold", nullptr});
    button.onRelease.bindings.push_back({pedal->template refAs<Component>(), "Release", nullptr});
    button.onRelease.bindings.push_back({hold.refAs<Component>(), "Release", nullptr});
  }
};

TEST(PedalTest, TheAcceleratorLogsTheThrottleBeforeThePressThenDrivesTheLastCarEveryFrame) {
  struct GasCase {
    const char* label;
    float throttleBefore;
    const char* logged;
  };
  for (const GasCase& c : {GasCase{"coasting", 0.f, "0"}, GasCase{"half throttle on the keys", 0.5f, "0.5"}}) {
    SCOPED_TRACE(c.label);
    CarRig rig({.onGround = false});
    rig.start(1);
    AccelBtn& pedal = rig.world.createObject("Accel").addComponent<AccelBtn>();
    rig.car->Move(0.f, c.throttleBefore, 0.f, 0.f);
    LogCapture log;
    pedal.Press();
    EXPECT_EQ(texts(log), (std::vector<std::string>{c.logged, "GasDown"}));
    rig.frame();
    EXPECT_FLOAT_EQ(rig.car->AccelInput(), 1.f);
    EXPECT_FLOAT_EQ(rig.wheels[2]->motorTorque, 500.f) << "full throttle: a quarter of 2000";
    log.clear();
    pedal.Release();
    EXPECT_EQ(texts(log), (std::vector<std::string>{"GasUp"}));
    // This clears the throttle left by the pedal; a pedal still held would set it back to 1 in the
    // next frame.
    rig.car->Move(0.f, 0.f, 0.f, 0.f);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.car->AccelInput(), 0.f) << "let go, the pedal no longer drives";
  }
}

TEST(PedalTest, TheBrakePedalLogsAndReversesAStandingCar) {
  CarRig rig({.onGround = false});
  rig.start(1);
  Brake_btn& pedal = rig.world.createObject("Brake").addComponent<Brake_btn>();
  LogCapture log;
  pedal.Press();
  EXPECT_EQ(texts(log), (std::vector<std::string>{"brake"}));
  rig.frame();
  for (PhysicsWheel* w : rig.wheels) EXPECT_FLOAT_EQ(w->motorTorque, -300.f);
  EXPECT_FLOAT_EQ(rig.car->BrakeInput(), 1.f);
  pedal.Release();
  // At 10 m/s a pedal still held would brake and read 1, so the 0 below can only come from the
  // release.
  rig.roll(10.f);
  rig.car->Move(0.f, 0.f, 0.f, 0.f);
  rig.frame();
  EXPECT_FLOAT_EQ(rig.car->BrakeInput(), 0.f) << "released, it brakes no more";
}

TEST(PedalTest, PedalsWithNoCarOrAGoneOneDoNothing) {
  registerAllComponents();
  {
    World world;
    LogCapture log;
    AccelBtn& accel = world.createObject("Accel").addComponent<AccelBtn>();
    Brake_btn& brake = world.createObject("Brake").addComponent<Brake_btn>();
    accel.Press();
    brake.Press();
    world.tick(0.02f);
    EXPECT_TRUE(log.errors().empty());
  }
  CarRig rig({.onGround = false});
  rig.start(1);
  AccelBtn& accel = rig.world.createObject("Accel").addComponent<AccelBtn>();
  // The pedal sits on an object of its own and outlives the car. The frame after this lets the
  // removal finish before the press, which must then find no car and log no error.
  rig.world.destroy(*rig.root);
  rig.frame();
  LogCapture log;
  accel.Press();
  rig.frames(3);
  EXPECT_TRUE(log.errors().empty()) << "the car is gone: the pedal drives nothing";
}

TEST(PedalTest, TheUserControlDrivesFromTheAxesEveryPhysicsStep) {
  struct AxisCase {
    const char* label;
    float vertical;
    float motor, brakeInput;
  };
  for (const AxisCase& c : {AxisCase{"forward", 1.f, 500.f, 0.f}, AxisCase{"back, standing: reverse", -1.f, -300.f, 1.f},
                            AxisCase{"nothing", 0.f, 0.f, 0.f}}) {
    SCOPED_TRACE(c.label);
    CarRig rig({.onGround = false});
    rig.root->addComponent<NewCarUserControl>();
    rig.start(1);
    // One axis serves as both throttle and brake: 1 gives 2000 / 4 = 500 per wheel and no brake,
    // while -1 gives no throttle and a brake input of 1, which reverses a standing car.
    rig.world.input().setAxisOverride("Vertical", c.vertical);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.wheels[0]->motorTorque, c.motor);
    EXPECT_FLOAT_EQ(rig.car->BrakeInput(), c.brakeInput);
    EXPECT_FLOAT_EQ(rig.wheels[2]->brakeTorque, 0.f) << "the hand brake is never used";
  }
}

TEST(PedalTest, HeldPedalsDriveACarThatAlsoReadsTheAxesAndLetGoWhenLifted) {
  CarRig rig;
  rig.root->addComponent<NewCarUserControl>();
  rig.start();
  // The values match the axis directions, 1 for forward and -1 for back. Without them the user
  // control would read 0 in each physics step and cancel the pedal's throttle.
  PedalOnScreen<AccelBtn> accel(rig, "Accel", {1100.f, 150.f}, 1.f);
  PedalOnScreen<Brake_btn> brake(rig, "Brake", {960.f, 150.f}, -1.f);
  Input& input = rig.world.input();

  input.pointer({2, PointerSample::Kind::Down, accel.centre});
  rig.frames(100);  // two seconds of full throttle
  const float forward = glm::dot(rig.body->velocity(), rig.root->transform().forward());
  EXPECT_GT(forward, 3.f) << "the axes read the pedal too, so the physics steps keep its throttle";
  EXPECT_FLOAT_EQ(input.virtualAxis("Vertical"), 1.f);

  // One finger lifts and another lands with no frame between, so the axis has to pass from 1 to -1
  // without the first pedal's release wiping out the second's hold.
  input.pointer({2, PointerSample::Kind::Up, accel.centre});
  input.pointer({3, PointerSample::Kind::Down, brake.centre});
  rig.frames(50);
  EXPECT_LT(glm::dot(rig.body->velocity(), rig.root->transform().forward()), forward * 0.5f) << "braking";
  input.pointer({3, PointerSample::Kind::Up, brake.centre});
  rig.frame();
  EXPECT_FLOAT_EQ(input.virtualAxis("Vertical"), 0.f) << "lifted, the pedal gives the axis back";
}

}  // namespace
}  // namespace ly
