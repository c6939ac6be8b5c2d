/*
 * Puts three drive controllers through the same tests, using a rig that takes throttle, steering
 * and keys and exposes the wheels, models, body and engine sound. Each test builds fresh rigs,
 * sets input, runs frames and reads the result. Frame length is part of the input: 0.02 s brings a
 * physics step, 0.005 s from a fresh step does not, and 0 s lets set-up run alone.
 */
#include <gtest/gtest.h>

#include "host/core/Log.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerEX.h"
#include "vehicles/CarControllerTruck.h"
#include "VehicleRig.h"

namespace ly {
namespace {

// The key each controller reads as its hand brake: the bound one, or the loader's fixed one.
template <class Car>
KeyCode handBrakeKey() {
  return VehicleRig<Car>::kHasBindings ? KeyCode::Space : KeyCode::LeftShift;
}

template <class Car>
class DriveControllerTest : public ::testing::Test {};
using Controllers = ::testing::Types<CarControllerTruck, CarControllerCrane, CarControllerEX>;
// Every TYPED_TEST below runs once for each listed controller, with TypeParam as its type.
TYPED_TEST_SUITE(DriveControllerTest, Controllers);

// Off and Release both send the key as up; Release marks the frame after a hold, where the
// controller should notice the key being let go.
enum class Brake { Off, Hold, Release };
struct DriveFrame {
  float throttle;
  Brake brake = Brake::Off;
  // False makes the frame too short for a physics step, though its input still changes.
  bool physicsStep = true;
};
struct DriveCase {
  const char* label;
  std::vector<DriveFrame> frames;
  // Expected on both rear wheels after the last frame of the row.
  float rearBrake;
  float rearMotor;
};

// State carries over from frame to frame within a row. Throttle 0.6 sets 0.6 * 25 = 15, and zero
// throttle adds a brake without touching that torque, so 15 stays. A release clears both motor and
// brake, but only when a physics step sees it, which is why the last row still ends at 15.
TYPED_TEST(DriveControllerTest, ThrottleCoastingAndHandBrake) {
  // Design values: 25 of motor torque at full throttle, 50 of hand brake, 980 of coasting brake.
  const DriveCase cases[] = {
      {"throttle drives the rear wheels", {{0.5f}}, 0.f, 12.5f},
      {"reverse throttle drives them backwards", {{-1.f}}, 0.f, -25.f},
      {"zero throttle coasts and keeps the last motor torque", {{0.6f}, {0.f}}, 980.f, 15.f},
      {"hand brake held with throttle", {{0.5f, Brake::Hold}}, 50.f, 12.5f},
      {"hand brake replaces the coasting brake", {{0.6f}, {0.f, Brake::Hold}}, 50.f, 15.f},
      {"release at zero throttle frees the wheels", {{0.6f}, {0.f, Brake::Hold}, {0.f, Brake::Release}}, 0.f, 0.f},
      {"the step after the release coasts again",
       {{0.6f}, {0.f, Brake::Hold}, {0.f, Brake::Release}, {0.f}},
       980.f,
       0.f},
      {"a release in a frame without a physics step goes unseen",
       {{0.6f}, {0.f, Brake::Hold}, {0.f, Brake::Release, false}, {0.f}},
       980.f,
       15.f},
  };
  const KeyCode key = handBrakeKey<TypeParam>();
  for (const DriveCase& c : cases) {
    SCOPED_TRACE(c.label);
    VehicleRig<TypeParam> rig;
    // Half of the 30 degree full lock: the front wheels must show 15 in every row, whatever the
    // throttle and brake do.
    rig.setSteering(0.5f);
    for (const DriveFrame& f : c.frames) {
      rig.setThrottle(f.throttle);
      rig.key(key, f.brake == Brake::Hold);
      rig.frame(f.physicsStep ? 0.02f : 0.005f);
    }
    for (PhysicsWheel* w : rig.back) {
      EXPECT_FLOAT_EQ(w->brakeTorque, c.rearBrake);
      EXPECT_FLOAT_EQ(w->motorTorque, c.rearMotor);
      EXPECT_FLOAT_EQ(w->steerAngle, 0.f);
    }
    for (PhysicsWheel* w : rig.front) {
      EXPECT_FLOAT_EQ(w->steerAngle, 15.f);
      EXPECT_FLOAT_EQ(w->brakeTorque, 0.f);
      EXPECT_FLOAT_EQ(w->motorTorque, 0.f);
    }
  }
}

// Pitch moves toward its target by a share of the remaining gap. From 1, full throttle gives
// lerp(1, 2, 0.02 * 0.8) = 1.016 and zero throttle gives lerp(1, 0.6, 0.02 * 1.5) = 0.988.
// Throttle -0.4 expects the same as 1, so neither sign nor size matters. The second frame starts
// from the first one's result, which a fixed step would fail.
TYPED_TEST(DriveControllerTest, EnginePitchFollowsTheThrottleEitherWay) {
  struct PitchCase {
    const char* label;
    float throttle;
    float target;
    float rate;
  };
  const PitchCase cases[] = {
      {"forward throttle raises it", 1.f, 2.f, 0.8f},
      {"reverse throttle raises it alike", -0.4f, 2.f, 0.8f},
      {"zero throttle lets it fall faster", 0.f, 0.6f, 1.5f},
  };
  for (const PitchCase& c : cases) {
    SCOPED_TRACE(c.label);
    VehicleRig<TypeParam> rig;
    rig.setThrottle(c.throttle);
    rig.frame(0.f);  // set-up only: the pitch starts at 1
    EXPECT_FLOAT_EQ(rig.engine->pitch, 1.f);
    rig.frame(0.02f);
    EXPECT_FLOAT_EQ(rig.engine->pitch, lerp(1.f, c.target, 0.02f * c.rate));
    float before = rig.engine->pitch;
    rig.frame(0.02f);
    EXPECT_FLOAT_EQ(rig.engine->pitch, lerp(before, c.target, 0.02f * c.rate));
  }
}

TYPED_TEST(DriveControllerTest, SetUpPairsModelsWithWheelsAndPlacesTheCentreOfMass) {
  VehicleRig<TypeParam> rig;
  std::vector<Vec3> start;
  // Taken before the first frame, since set-up has to store these very positions as wheelStartPos.
  for (Transform* m : rig.models) start.push_back(m->localPosition());
  rig.frame(0.f);
  EXPECT_EQ(rig.body->centerOfMass, Vec3(0.f, -0.3f, 0.1f));
  ASSERT_EQ(rig.car->wheels.size(), 4u);
  // Front pair first, then the back, in step with the order of rig.models.
  std::vector<PhysicsWheel*> order = {rig.front[0], rig.front[1], rig.back[0], rig.back[1]};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(rig.car->wheels[i].col.get(), order[i]) << i;
    EXPECT_EQ(rig.car->wheels[i].wheelTransform.get(), rig.models[i]) << i;
    EXPECT_EQ(rig.car->wheels[i].wheelStartPos, start[i]) << i;
    EXPECT_EQ(rig.car->wheels[i].rotation, 0.f) << i;
  }
  // Only the loader starts its own engine sound.
  EXPECT_EQ(rig.engine->isPlaying(), (std::is_same_v<TypeParam, CarControllerEX>));
}

TYPED_TEST(DriveControllerTest, WheelInTheAirHangsLowAndKeepsSpinning) {
  VehicleRig<TypeParam> rig(false);
  rig.setThrottle(1.f);
  rig.setSteering(-1.f);
  rig.frame(0.f);
  std::vector<float> spin(4, 0.f);
  for (int f = 0; f < 30; ++f) {
    std::vector<float> rpm;
    // Read before the frame, because the models turn by the speed the wheels had going into it.
    for (auto& w : rig.car->wheels) rpm.push_back(w.col->rpm());
    rig.frame();
    for (size_t i = 0; i < 4; ++i) {
      // Degrees turned in one step: at 60 rpm, 0.02 * 60 * 360 / 60 = 7.2. The wrap keeps the sum
      // within one turn, as the controller's own rotation is.
      spin[i] = wrap(spin[i] + 0.02f * rpm[i] * 360.f / 60.f, 360.f);
      const WheelData& w = rig.car->wheels[i];
      // With no ground under it, a model hangs 0.1 below its starting height.
      EXPECT_FLOAT_EQ(w.wheelTransform->localPosition().y, w.wheelStartPos.y - 0.1f);
      EXPECT_NEAR(w.rotation, spin[i], 1e-3f);
      const Quat expected = eulerToQuat({spin[i], w.col->steerAngle, 90.f});
      // A quaternion and its negative are the same rotation, so the dot product may be near 1 or
      // -1.
      EXPECT_NEAR(std::fabs(glm::dot(w.wheelTransform->localRotation(), expected)), 1.f, 1e-5f) << i;
    }
  }
  // The driven wheels really turn in the air; the steered ones show their steer angle.
  EXPECT_GT(std::fabs(rig.back[0]->rpm()), 1.f);
  EXPECT_FLOAT_EQ(rig.front[0]->steerAngle, -30.f);
}

TYPED_TEST(DriveControllerTest, WheelOnTheGroundSitsItsRadiusAboveTheContact) {
  VehicleRig<TypeParam> rig;
  // Time for the car to settle on its wheels before the heights are measured.
  rig.frames(100);
  for (const WheelData& w : rig.car->wheels) {
    WheelHit hit;
    ASSERT_TRUE(w.col->getGroundHit(hit));
    // Measured along the car's own up axis, so a slight tilt of the body does not spoil the
    // distance.
    const float height = glm::dot(w.wheelTransform->position() - hit.point, rig.root->transform().up());
    EXPECT_NEAR(height, 0.35f, 0.01f);
  }
}

}  // namespace
}  // namespace ly
