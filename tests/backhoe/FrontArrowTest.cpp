/*
 * Checks how the front loader's arm, plate and linkage angles change frame by frame under buttons
 * and key chords, and when the hydraulic pitch changes with them. A button handler called once
 * counts as held until its release handler is called, so its steps repeat over the following
 * frames. Each rig runs one idle frame first, and the stored angles are then compared with sums of
 * whole steps.
 */
#include <gtest/gtest.h>

#include "BackhoeRig.h"
#include "backhoe/FrontArrow.h"
#include "backhoe/MotionRules.h"

namespace ly {
namespace {

// The front loader: arm steps of 1 degree a frame within -10 to 10, plate steps of 2 degrees
// within -6 to 6, the linkage starting at 10 degrees.
struct FrontArrowRig : BackhoeRig {
  FrontArrow& loader = machine.addComponent<FrontArrow>();
  Transform& arm = node("Arm");
  Transform& plate = node("Plate");
  Transform& det = node("Det", Vec3(0.f), {10.f, 0.f, 0.f});
  FrontArrowRig() {
    loader.arm = ref(arm);
    loader.plate = ref(plate);
    loader.Det = ref(det);
    loader.armSpeed = 8.f;
    loader.plateSpeed = 16.f;
    loader.minArmAngle = -10.f;
    loader.maxArmAngle = 10.f;
    loader.minPlateAngle = -6.f;
    loader.maxPlateAngle = 6.f;
    // Arm and plate share the direction keys U and J; the chord key held with them picks which one
    // moves.
    loader.KeyAB1 = KeyCode::LeftShift, loader.KeyFOR1 = KeyCode::U, loader.KeyBAK1 = KeyCode::J;
    loader.KeyAB2 = KeyCode::LeftControl, loader.KeyFOR2 = KeyCode::U, loader.KeyBAK2 = KeyCode::J;
  }
  float armX() { return getX(loader, "armRot"); }
  float plateX() { return getX(loader, "plateRot"); }
  float detX() { return getX(loader, "DetRot"); }
};

// An arm step turns the plate and linkage by the same amount the other way: two steps up give arm
// 2, plate -2 and linkage 10 - 2 = 8. A plate step moves the plate alone.
TEST(FrontArrowTest, ArmStepsCarryThePlateAndLinkageBackAndButtonsWorkThePitchWithoutRestingIt) {
  struct Case {
    const char* label;
    const char* button;
    float arm, plate, det;  // after two frames; the linkage starts at 10
  } cases[] = {
      {"arm up", "butononkovakaldir", 2, -2, 8},
      {"arm down", "butononkovaindir", -2, 2, 12},
      {"plate up", "indirbuton", 0, 4, 10},
      {"plate down", "kaldirbuton", 0, -4, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FrontArrowRig rig;
    rig.frame();
    BackhoeRig::call(rig.loader, c.button);
    rig.frames(2);
    EXPECT_FLOAT_EQ(rig.armX(), c.arm);
    EXPECT_FLOAT_EQ(rig.plateX(), c.plate);
    EXPECT_FLOAT_EQ(rig.detX(), c.det);
    EXPECT_NEAR(rig.det.localEuler().x, c.det, 1e-4f) << "the nodes follow the stored angles";
    EXPECT_FLOAT_EQ(rig.sound.pitch, MotionRules::kWorkingPitch);
  }

  FrontArrowRig rig;
  rig.frame();
  BackhoeRig::call(rig.loader, "butononkovakaldir");
  rig.frame();
  BackhoeRig::call(rig.loader, "butononkovakaldirdur");
  rig.frame();
  EXPECT_FLOAT_EQ(rig.sound.pitch, MotionRules::kWorkingPitch) << "a button's release leaves the pitch";
  // U goes down without a chord key, so what rests the pitch here is the direction key's release
  // alone.
  rig.hold({KeyCode::U});
  rig.frame();
  rig.let(KeyCode::U);
  rig.frame();
  EXPECT_FLOAT_EQ(rig.sound.pitch, MotionRules::kRestingPitch) << "a direction key's release rests it";
}

// A step is made in full or not at all. With the limit at 2.5 the arm waits at 2, since 3 would
// cross it, and is not clamped to 2.5. With both keys held, back gets its turn only in a frame
// where forward is refused, so the arm rocks between 2 and 1.
TEST(FrontArrowTest, AStepThatWouldCrossALimitIsRefusedWholeAndTheForwardKeyWinsWhileItMay) {
  struct Case {
    const char* label;
    float maxArm;
    std::vector<KeyCode> keys;
    std::vector<float> armAfterEachFrame;
  } cases[] = {
      {"stops short of a limit it cannot land on", 2.5f, {KeyCode::LeftShift, KeyCode::U}, {1, 2, 2, 2}},
      {"lands exactly on a limit a step reaches", 2.f, {KeyCode::LeftShift, KeyCode::U}, {1, 2, 2}},
      {"both keys: forward while it may, then back", 2.5f, {KeyCode::LeftShift, KeyCode::U, KeyCode::J},
       {1, 2, 1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FrontArrowRig rig;
    rig.loader.maxArmAngle = c.maxArm;
    rig.frame();
    rig.hold(c.keys);
    for (size_t i = 0; i < c.armAfterEachFrame.size(); ++i) {
      rig.frame();
      EXPECT_FLOAT_EQ(rig.armX(), c.armAfterEachFrame[i]) << "frame " << i;
    }
  }
}

// With limits of 10 and -10 the wrong way round no angle is in range, so the button's step to 1
// fails. The swap then lets the key's step through. The button is never released, so the next
// frame makes both steps, 1 + 1 + 1 = 3.
TEST(FrontArrowTest, ReversedLimitsAreSwappedAfterTheButtonStepsAndBeforeTheKeys) {
  FrontArrowRig rig;
  rig.loader.minArmAngle = 10.f;
  rig.loader.maxArmAngle = -10.f;
  rig.frame();
  rig.loader.minArmAngle = 10.f;  // reversed again for the frame under test
  rig.loader.maxArmAngle = -10.f;
  BackhoeRig::call(rig.loader, "butononkovakaldir");
  rig.hold({KeyCode::LeftShift, KeyCode::U});
  rig.frame();
  EXPECT_FLOAT_EQ(rig.armX(), 1.f) << "the button's step refused, the key's made";
  EXPECT_FLOAT_EQ(rig.loader.minArmAngle, -10.f);
  EXPECT_FLOAT_EQ(rig.loader.maxArmAngle, 10.f);
  rig.frame();
  EXPECT_FLOAT_EQ(rig.armX(), 3.f) << "both steps once the limits are in order";
}

// The plate's limits bind its own steps but not the arm's carrying. At -10 a step of 2 would end
// at -8 or -12, both outside -6 to 6, so neither button moves it.
TEST(FrontArrowTest, APlateCarriedOutsideItsRangeRefusesItsOwnStepsUntilTheArmBringsItBack) {
  FrontArrowRig rig;
  rig.loader.maxArmAngle = 20.f;
  rig.frame();
  BackhoeRig::call(rig.loader, "butononkovakaldir");
  rig.frames(10);
  BackhoeRig::call(rig.loader, "butononkovakaldirdur");
  rig.frame();
  ASSERT_FLOAT_EQ(rig.plateX(), -10.f) << "the arm carries the plate past its own limit";
  for (const char* button : {"indirbuton", "kaldirbuton"}) {
    BackhoeRig::call(rig.loader, button);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.plateX(), -10.f) << button;
  }
  BackhoeRig::call(rig.loader, "kaldirbutondur");  // the plate-up button stays held
  BackhoeRig::call(rig.loader, "butononkovaindir");
  rig.frames(2);
  EXPECT_FLOAT_EQ(rig.plateX(), -8.f) << "only the arm's steps of 1 bring it back";
  rig.frame();
  // From -8, the plate's own 2 and the arm's 1 add up to -5.
  EXPECT_FLOAT_EQ(rig.plateX(), -5.f) << "within one step of its range its own step of 2 is made again";
}

}  // namespace
}  // namespace ly
