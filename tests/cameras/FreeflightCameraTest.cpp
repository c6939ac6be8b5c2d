/*
 * Flies a free camera by feeding it pointer, button and axis input one frame at a time, then
 * checks its pose. Axis overrides and held buttons last from frame to frame until they are
 * changed, so several tests set them once or clear them at the end. The look angles are kept apart
 * from the transform, which is why some tests read the pitch through the registry as well as the
 * view's direction.
 */
#include "cameras/CameraFixture.h"
#include "cameras/FreeflightCamera.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/GroundPlane.h"
#include "host/physics/RigidBody.h"
#include "host/render/Camera.h"

namespace ly {
namespace {

// The camera is added while the fixture is built, so each test starts with one that has not yet
// run a frame.
class FreeflightCameraTest : public CameraFixture {
 protected:
  FreeflightCameraTest() : camera(world.createObject("Fly").addComponent<FreeflightCamera>()) {}
  Transform& node() { return camera.transform(); }
  FreeflightCamera& camera;
};

TEST_F(FreeflightCameraTest, PitchStopsShortOfStraightUpAndDown) {
  struct Case {
    const char* label;
    float mouseY;
    float rotY;
  } cases[] = {{"pointer up", 40.f, 89.5f}, {"pointer down", -40.f, -89.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    set(camera, "rotY", 0.f);
    // Repeated pushes in one direction, so that a pitch which crept past its limit would show.
    for (int i = 0; i < 5; ++i)
      frame([&](Input& in) {
        in.setMouseButton(1, true);
        in.setAxisOverride("Mouse Y", c.mouseY);
      });
    EXPECT_FLOAT_EQ(number(camera, "rotY"), c.rotY);
    // The view looks almost straight up or down and never flips over.
    Vec3 forward = node().forward();
    // A positive rotY looks up. At 89.5 degrees the up vector still has a y of about 0.009; past
    // 90 it would turn negative and the view would be upside down.
    EXPECT_NEAR(forward.y, std::sin(glm::radians(c.rotY)), 1e-4f);
    EXPECT_GT(node().up().y, 0.f);
  }
}

TEST_F(FreeflightCameraTest, LooksOnlyWithTheRightButtonHeld) {
  // This override stays in force for the next two frames. Once the button is held, each of them
  // turns the view by 6 × 5 = 30 degrees.
  frame([](Input& in) { in.setAxisOverride("Mouse X", 6.f); });
  EXPECT_NEAR(node().localEuler().y, 0.f, 1e-4f);
  frame([](Input& in) { in.setMouseButton(1, true); });
  EXPECT_NEAR(node().localEuler().y, 30.f, 1e-3f);
  frame([](Input& in) { in.setMouseButton(1, true); });
  EXPECT_NEAR(node().localEuler().y, 60.f, 1e-3f);
}

TEST_F(FreeflightCameraTest, FliesAlongItsOwnAxesFasterWithLeftShift) {
  node().setLocalEuler({0.f, 90.f, 0.f});  // facing +X, right is -Z
  struct Case {
    const char* label;
    float vertical, horizontal;
    bool shift;
    Vec3 move;  // over one second
  } cases[] = {{"forward", 1.f, 0.f, false, {10.f, 0.f, 0.f}},
               {"forward fast", 1.f, 0.f, true, {50.f, 0.f, 0.f}},
               {"strafe right", 0.f, 1.f, false, {0.f, 0.f, -10.f}},
               {"back and left", -1.f, -1.f, false, {-10.f, 0.f, 10.f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Taken anew for each case, since the camera flies on from where the last one left it.
    Vec3 start = node().localPosition();
    // Sixty frames of 1/60 s make one second, so the expected moves are also speeds: 10 m/s, or 50
    // with shift. Flying back and left gives the full 10 m on both axes, not a shortened diagonal.
    for (int i = 0; i < 60; ++i)
      frame([&](Input& in) {
        in.setAxisOverride("Vertical", c.vertical);
        in.setAxisOverride("Horizontal", c.horizontal);
        in.setKey(KeyCode::LeftShift, c.shift);
      });
    EXPECT_NEAR(glm::distance(node().localPosition() - start, c.move), 0.f, 1e-3f);
  }
}

TEST_F(FreeflightCameraTest, TakesOffFromTheViewOnScreen) {
  GameObject& orbit = world.createObject("Orbit");
  // The camera with the higher depth is the one on screen, so the take-off must copy this view and
  // not the lower one.
  orbit.addComponent<Camera>().depth = 1.f;
  orbit.transform().setPosition({4.f, 3.f, -8.f});
  orbit.transform().setEuler({20.f, 35.f, 0.f});
  GameObject& behind = world.createObject("Lower");
  behind.addComponent<Camera>().depth = 0.f;
  GameObject& fly = world.createObject("Free");
  // Switched off before its components are added, so that the take-off happens at the later
  // setActive(true).
  fly.setActive(false);
  fly.addComponent<Camera>().depth = 5.f;
  auto& free = fly.addComponent<FreeflightCamera>();
  frame();
  fly.setActive(true);
  EXPECT_NEAR(glm::distance(fly.transform().position(), Vec3(4.f, 3.f, -8.f)), 0.f, 1e-4f);
  // The absolute value is needed because a quaternion and its negative are the same rotation.
  EXPECT_NEAR(std::fabs(glm::dot(fly.transform().rotation(), orbit.transform().rotation())), 1.f, 1e-5f);
  // Euler x grows downwards while rotY grows upwards, hence the change of sign.
  EXPECT_NEAR(number(free, "rotY"), -20.f, 1e-3f) << "looking 20 degrees down";
  // The look goes on smoothly from there.
  frame([](Input& in) { in.setMouseButton(Input::kLookButton, true); });
  // If only the pose had been copied and not the look angles, the first held look would swing the
  // yaw away from 35.
  EXPECT_NEAR(fly.transform().euler().y, 35.f, 1e-3f);
  world.input().releaseAll();
}

TEST_F(FreeflightCameraTest, StopsShortOfWallsAndTheGround) {
  world.createObject("Ground").addComponent<GroundPlane>();
  GameObject& wall = world.createObject("Wall");
  wall.transform().setPosition({0.f, 2.f, 10.f});
  wall.addComponent<BoxCollider>().size = Vec3(20.f, 20.f, 1.f);
  node().setPosition({0.f, 2.f, 0.f});
  // Two seconds at 10 m/s would carry it 20 m, well past the wall, whose near face is at 10 - 0.5
  // = 9.5.
  for (int i = 0; i < 120; ++i) frame([](Input& in) { in.setAxisOverride("Vertical", 1.f); });
  EXPECT_NEAR(node().position().z, 9.5f - 0.4f, 1e-3f) << "at the wall's face, less the clearance";
  node().setLocalEuler({90.f, 0.f, 0.f});  // straight down
  for (int i = 0; i < 120; ++i) frame([](Input& in) { in.setAxisOverride("Vertical", 1.f); });
  world.input().clearAxisOverride("Vertical");
  EXPECT_NEAR(node().position().y, 0.4f, 1e-3f) << "above the ground";
}

TEST_F(FreeflightCameraTest, ABodyOnTheCameraHasItsRotationFrozenBeforeTheFirstFrame) {
  GameObject& withBody = world.createObject("FlyWithBody");
  auto& body = withBody.addComponent<RigidBody>();
  withBody.addComponent<FreeflightCamera>();
  // Adding the component alone changes nothing on the body; the freeze comes with the first frame.
  EXPECT_FALSE(body.freezeRotation);
  frame();
  EXPECT_TRUE(body.freezeRotation);
}

}  // namespace
}  // namespace ly
