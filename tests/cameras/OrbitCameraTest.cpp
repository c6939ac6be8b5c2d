/*
 * Puts three orbit cameras through shared tests of their start pose, pitch limits, zoom, look and
 * freeze key, and then tests the car camera alone for obstacles, following a vehicle and choice of
 * centre. A small rig hides which kind is in use, and the private yaw "x", pitch "y" and
 * "distance" are reached by name through the registry. Cases clear the world and build a new rig,
 * while input that must not carry over is reset separately. Frames then run with fed input, and
 * the camera's pose is compared with its centre's.
 */
#include <functional>

#include "cameras/CamCabine.h"
#include "cameras/CameraFixture.h"
#include "cameras/CameraOrbitCar.h"
#include "cameras/CameraOrbitEx.h"
#include "cameras/OrbitView.h"
#include "crane/KeyController.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/GroundPlane.h"
#include "host/physics/FixedJoint.h"
#include "host/physics/RigidBody.h"

namespace ly {
namespace {

constexpr KeyCode kFreezeKey = KeyCode::C;

// Points into objects the world owns. After world.clear() the pointers are no longer valid, so
// make() has to be called again.
struct Rig {
  Component* camera = nullptr;
  Transform* node = nullptr;
  Transform* centre = nullptr;
};

enum class Kind { Car, Ex, Cabine };

struct KindCase {
  const char* label;
  Kind kind;
};
const KindCase kKinds[] = {{"CameraOrbitCar", Kind::Car}, {"CameraOrbitEx", Kind::Ex}, {"CamCabine", Kind::Cabine}};

// One orbit camera of the given kind around a centre at (10, 2, 5), wired as a scene wires it.
class OrbitCameraTest : public CameraFixture {
 protected:
  // Leaves the camera unstarted, so a test can still change its fields before the first frame.
  Rig make(Kind kind) {
    auto& keys = world.createObject("Keys").addComponent<KeyController>();
    keys.cameraOnMouse = kFreezeKey;
    GameObject& centre = world.createObject("Centre");
    centre.transform().setPosition({10.f, 2.f, 5.f});
    GameObject& cam = world.createObject("Camera");
    Rig rig{nullptr, &cam.transform(), &centre.transform()};
    switch (kind) {
      case Kind::Car: {
        auto& c = cam.addComponent<CameraOrbitCar>();
        c.keyControllerScript = keys.refAs<KeyController>();
        c.craneCam = centre.nodeRef();
        rig.camera = &c;
        break;
      }
      // This kind is given no key controller; it listens to a key of its own, see freezeKey().
      case Kind::Ex: {
        auto& c = cam.addComponent<CameraOrbitEx>();
        c.target_Car = centre.nodeRef();
        rig.camera = &c;
        break;
      }
      case Kind::Cabine: {
        auto& c = cam.addComponent<CamCabine>();
        c.keyControllerScript = keys.refAs<KeyController>();
        c.cabina = centre.nodeRef();
        rig.camera = &c;
        break;
      }
    }
    return rig;
  }
  // The other two kinds take the key from the KeyController that make() sets up.
  static KeyCode freezeKey(Kind kind) { return kind == Kind::Ex ? KeyCode::RightShift : kFreezeKey; }
};

// A quaternion and its negative turn things the same way, so only the size of the dot product
// matters.
void expectSameRotation(Quat a, Quat b) { EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.f, 1e-5f); }

// With yaw and pitch at zero the camera stands 6 m back along -z, and its rotation is the identity
// (w comes first in the constructor).
TEST_F(OrbitCameraTest, StartsLevelBehindTheCentreLookingAlongPlusZ) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.label);
    world.clear();
    Rig rig = make(k.kind);
    frame();
    Vec3 offset = rig.node->position() - rig.centre->position();
    EXPECT_NEAR(glm::distance(offset, Vec3(0.f, 0.f, -6.f)), 0.f, 1e-5f);
    expectSameRotation(rig.node->rotation(), Quat(1.f, 0.f, 0.f, 0.f));
  }
}

TEST_F(OrbitCameraTest, PitchStopsAtItsLimitsWhileYawTurnsWithoutLimit) {
  struct Case {
    const char* label;
    float mouseY;
    float pitch;
  } cases[] = {{"pointer down pitches up to 85", -100.f, 85.f}, {"pointer up pitches down to -30", 100.f, -30.f}};
  for (const KindCase& k : kKinds)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(k.label) + ": " + c.label);
      world.clear();
      Rig rig = make(k.kind);
      // Pressed once outside the loop, as a button stays held until it is let go.
      world.input().setMouseButton(Input::kLookButton, true);
      for (int i = 0; i < 3; ++i)
        frame([&](Input& in) {
          in.setAxisOverride("Mouse Y", c.mouseY);
          in.setAxisOverride("Mouse X", 100.f);
        });
      // Overrides outlast the frame, so they are cleared before the next case runs.
      world.input().clearAxisOverride("Mouse Y");
      world.input().clearAxisOverride("Mouse X");
      world.input().setMouseButton(Input::kLookButton, false);
      EXPECT_FLOAT_EQ(number(*rig.camera, "y"), c.pitch);
      // Three frames of 100 × 250 × 0.02: the yaw is never wrapped.
      EXPECT_FLOAT_EQ(number(*rig.camera, "x"), 1500.f);
      // A yaw of 1500 is four full turns and 60 degrees, so the camera ends up facing 60 degrees
      // although the field keeps the full sum.
      Quat q = eulerToQuat({c.pitch, 1500.f, 0.f});
      expectSameRotation(rig.node->rotation(), q);
      // The offset is turned with the view, which keeps the centre 6 m straight ahead at any yaw
      // and pitch.
      Vec3 expected = rig.centre->position() + q * Vec3(0.f, 0.f, -6.f);
      EXPECT_NEAR(glm::distance(rig.node->position(), expected), 0.f, 1e-4f);
    }
}

// An angle beyond a full turn is moved by 360 once, then clamped to -30 and 85. So -370 becomes
// -10, and -700 becomes -340 and ends at -30. The comparison is strict: exactly 360 is not moved
// and is cut to 85.
TEST_F(OrbitCameraTest, ClampAngleBringsOneTurnBackBeforeClamping) {
  struct Case {
    const char* label;
    float pitch;
    float expected;
  } cases[] = {{"within limits", 10.f, 10.f},
               {"one turn below comes back inside", -370.f, -10.f},
               {"just above -360 is not wrapped", -350.f, -30.f},
               {"one turn above comes back inside", 370.f, 10.f},
               {"a full turn is not wrapped", 360.f, 85.f},
               {"two turns below clamp at the low limit", -700.f, -30.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    world.clear();
    Rig rig = make(Kind::Ex);
    set(*rig.camera, "y", c.pitch);
    // No look is held, so this also shows that the clamp runs in frames where the pointer turns
    // nothing.
    frame();
    EXPECT_FLOAT_EQ(number(*rig.camera, "y"), c.expected);
  }
}

// Scrolling in stops at 3 m for both zooming kinds. Scrolling the car camera out by 0.1 adds 1 m a
// frame, so ten frames take it from 6 to 16 m. The other kind starts at 55 m and is stopped at 60.
TEST_F(OrbitCameraTest, TenFramesOfScrollingMoveTheCameraUpToTenMetresWithinItsLimits) {
  struct Case {
    const char* label;
    Kind kind;
    float wheel;
    float startDistance;
    float endZ;  // camera z relative to the centre, one frame after the scrolling
  } cases[] = {{"CameraOrbitCar scrolled in stops at the nearest distance", Kind::Car, 0.5f, 6.f, -3.f},
               {"CameraOrbitEx scrolled in stops at the nearest distance", Kind::Ex, 3.f, 6.f, -3.f},
               {"CameraOrbitCar scrolled out backs away", Kind::Car, -0.1f, 6.f, -16.f},
               {"CameraOrbitEx scrolled out stops at the farthest distance", Kind::Ex, -1.f, 55.f, -60.f},
               {"CamCabine has no zoom", Kind::Cabine, 1.f, 6.f, -6.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    world.clear();
    Rig rig = make(c.kind);
    // Left out for CamCabine, which has no zoom and stays at 6 m.
    if (c.kind != Kind::Cabine) set(*rig.camera, "distance", c.startDistance);
    for (int i = 0; i < 10; ++i) frame([&](Input& in) { in.setAxisOverride("Mouse ScrollWheel", c.wheel); });
    world.input().clearAxisOverride("Mouse ScrollWheel");
    frame();
    Vec3 offset = rig.node->position() - rig.centre->position();
    // The camera stands on the -z side of the centre, so its z offset is the distance with a minus
    // sign.
    EXPECT_NEAR(offset.z, c.endZ, 1e-4f);
    EXPECT_NEAR(offset.x, 0.f, 1e-4f);
  }
}

// Moving the pointer must not turn the view unless the right button or a look finger is down.
// Escape cancels the look even with the button still held, which leaves the pointer free for the
// screen's buttons.
TEST_F(OrbitCameraTest, ThePointerTurnsTheOrbitOnlyWhileTheLookIsHeld) {
  struct Case {
    const char* label;
    std::function<void(Input&)> hold;
    bool turns;
  } cases[] = {{"the pointer alone, as when it goes to a button", [](Input&) {}, false},
               {"with the left button, a click", [](Input& in) { in.setMouseButton(0, true); }, false},
               {"with the right button", [](Input& in) { in.setMouseButton(Input::kLookButton, true); }, true},
               {"with the right button after Esc",
                [](Input& in) {
                  in.setMouseButton(Input::kLookButton, true);
                  in.setKey(KeyCode::Escape, true);
                },
                false},
               {"with a finger on open screen", [](Input& in) { in.beginTouchLook(1); }, true}};
  for (const KindCase& k : kKinds)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(k.label) + ": " + c.label);
      world.clear();
      // The input and cursor are put back by hand, so that a button, finger or Escape from the
      // last case cannot decide this one.
      world.input().releaseAll();
      world.input().cursorLocked = false;
      world.input().cursorVisible = true;
      Rig rig = make(k.kind);
      // The hold gets a frame of its own, so the pointer moves only once the look has been
      // settled.
      frame(c.hold);
      frame([&](Input& in) {
        in.setAxisOverride("Mouse X", 2.f);
        in.setAxisOverride("Mouse Y", 1.f);
      });
      world.input().clearAxisOverride("Mouse X");
      world.input().clearAxisOverride("Mouse Y");
      // Only whether the angles left zero matters here; how far they turn is checked in the pitch
      // and yaw test.
      EXPECT_EQ(number(*rig.camera, "x") != 0.f, c.turns);
      EXPECT_EQ(number(*rig.camera, "y") != 0.f, c.turns);
      // CameraOrbitEx is left out because it does not handle the cursor.
      if (k.kind != Kind::Ex) {
        // The cursor is locked only while the view turns.
        EXPECT_EQ(world.input().cursorLocked, c.turns);
        EXPECT_EQ(world.input().cursorVisible, !c.turns);
      }
    }
  world.input().releaseAll();
}

// Freezing sets both look speeds to zero, and letting the key go sets them to 250 and 120. The odd
// speeds given to the camera at the start show this: 40 and 30 are not brought back.
TEST_F(OrbitCameraTest, FreezeKeyStopsThePointerLookAndRestoresTheDesignGains) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.label);
    world.clear();
    world.input().cursorLocked = false;
    world.input().cursorVisible = true;
    Rig rig = make(k.kind);
    set(*rig.camera, "xSpeed", 40.f);
    set(*rig.camera, "ySpeed", 30.f);
    KeyCode key = freezeKey(k.kind);
    bool handlesCursor = k.kind != Kind::Ex;
    // The look button stays down through the rest of the case, so it is the freeze alone that
    // stops the turning.
    frame([](Input& in) { in.setMouseButton(Input::kLookButton, true); });
    EXPECT_EQ(world.input().cursorLocked, handlesCursor) << "the look locks the cursor";

    frame([&](Input& in) { in.setKey(key, true); });
    EXPECT_EQ(number(*rig.camera, "xSpeed"), 0.f);
    EXPECT_EQ(number(*rig.camera, "ySpeed"), 0.f);
    if (handlesCursor) {
      // The pointer is handed back while frozen, even though the look button is still held.
      EXPECT_FALSE(world.input().cursorLocked);
      EXPECT_TRUE(world.input().cursorVisible);
    }

    // While frozen the pointer does not turn the orbit.
    frame([&](Input& in) { in.setAxisOverride("Mouse X", 5.f); });
    world.input().clearAxisOverride("Mouse X");
    EXPECT_EQ(number(*rig.camera, "x"), 0.f);

    frame([&](Input& in) { in.setKey(key, false); });
    EXPECT_EQ(number(*rig.camera, "xSpeed"), 250.f);
    EXPECT_EQ(number(*rig.camera, "ySpeed"), 120.f);
    // The look is still held when the freeze ends, so the cursor is locked again at once.
    EXPECT_EQ(world.input().cursorLocked, handlesCursor);
    EXPECT_EQ(world.input().cursorVisible, !handlesCursor);
    world.input().releaseAll();
  }
}

// The camera is pulled in along the line from the centre to just short of the first solid thing,
// but bodies joined to the centre's own vehicle are looked past. From 2 m up at a pitch of -30 the
// line meets the ground after 2 / 0.5 = 4 m, and the clearance is taken off that.
TEST_F(OrbitCameraTest, SolidThingsPullTheCameraInButItsOwnVehicleDoesNot) {
  enum class Trailer { None, Coupled, Free };
  struct Case {
    const char* label;
    float pitch;
    bool wall;           // a wall 3 m behind the centre
    Trailer trailer;     // a trailer body from 2.5 m behind, with a load fixed on it behind that
    float expectedDistance;
  } cases[] = {{"open yard, level", 0.f, false, Trailer::None, 6.f},
               {"open yard, looking up from below: the ground stops it", -30.f, false, Trailer::None,
                2.f / 0.5f - orbit::kClearance},
               {"a wall behind the centre", 0.f, true, Trailer::None, 3.f - 0.25f - orbit::kClearance},
               {"a trailer coupled behind, its load on it: looked past", 0.f, false, Trailer::Coupled, 6.f},
               {"a trailer standing free behind", 0.f, false, Trailer::Free, 2.5f - orbit::kClearance}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    world.clear();
    world.createObject("Ground").addComponent<GroundPlane>();
    Rig rig = make(Kind::Car);
    // The centre sits inside a vehicle body, which the line out from it passes through.
    GameObject& body = world.createObject("Vehicle");
    body.transform().setPosition(rig.centre->position());
    body.addComponent<RigidBody>().isKinematic = true;
    body.addComponent<BoxCollider>().size = Vec3(2.f, 2.f, 4.f);
    // Hanging the centre under the body is what makes this vehicle the camera's own.
    rig.centre->setParent(&body.transform());
    if (c.trailer != Trailer::None) {
      GameObject& trailer = world.createObject("Trailer");
      // The trailer is 2 m long and centred 3.5 m back, so its near face is 2.5 m from the centre.
      trailer.transform().setPosition(rig.centre->position() + Vec3(0.f, 0.f, -3.5f));
      trailer.addComponent<RigidBody>().isKinematic = true;
      trailer.addComponent<BoxCollider>().size = Vec3(2.f);
      GameObject& load = world.createObject("Load");
      // Reaches from 4.5 to 5.5 m back, still short of the camera's 6 m, so it would stop the
      // camera if it were not looked past too.
      load.transform().setPosition(rig.centre->position() + Vec3(0.f, 0.f, -5.f));
      load.addComponent<RigidBody>().isKinematic = true;
      load.addComponent<BoxCollider>().size = Vec3(2.f, 2.f, 1.f);
      // The load is joined to the trailer and not to the vehicle, so in the coupled case the
      // camera has to follow two joints to know it as its own.
      load.addComponent<FixedJoint>().connectedBody = trailer.getComponent<RigidBody>()->refAs<RigidBody>();
      if (c.trailer == Trailer::Coupled)
        trailer.addComponent<FixedJoint>().connectedBody = body.getComponent<RigidBody>()->refAs<RigidBody>();
    }
    if (c.wall) {
      GameObject& wall = world.createObject("Wall");
      wall.transform().setPosition(rig.centre->position() + Vec3(0.f, 0.f, -3.f));
      // Half a metre thick, so its near face is 0.25 m closer than its centre, at 2.75 m. It has
      // no body and so cannot belong to the vehicle.
      wall.addComponent<BoxCollider>().size = Vec3(10.f, 10.f, 0.5f);
    }
    set(*rig.camera, "y", c.pitch);
    frame();
    frame();
    EXPECT_NEAR(glm::distance(rig.node->position(), rig.centre->position()), c.expectedDistance, 0.02f);
    // Matters most for the low pitch, where an unchecked 6 m would put the camera 1 m under the
    // ground.
    EXPECT_GT(rig.node->position().y, 0.f);
  }
}

// The yaw eases to the truck's heading only when it drives forward fast enough and the player is
// not holding the look. At 1 m/s, or in reverse, it stays exactly at zero.
TEST_F(OrbitCameraTest, TheOrbitEasesRoundBehindADrivingVehicleUnlessThePlayerTurnsIt) {
  struct Case {
    const char* label;
    Vec3 velocity;
    bool looking;
    bool follows;
  } cases[] = {{"driving forward", {6.f, 0.f, 0.f}, false, true},
               {"driving forward while the player looks round", {6.f, 0.f, 0.f}, true, false},
               {"reversing", {-6.f, 0.f, 0.f}, false, false},
               {"creeping", {1.f, 0.f, 0.f}, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    world.clear();
    world.input().releaseAll();
    Rig rig = make(Kind::Car);
    GameObject& truck = world.createObject("Truck");
    truck.transform().setPosition({0.f, 1.f, 0.f});
    truck.transform().setEuler({0.f, 90.f, 0.f});  // heading along +x
    auto& rb = truck.addComponent<RigidBody>();
    // Without gravity, and with its velocity set again in each frame below, the truck keeps a
    // steady speed.
    rb.useGravity = false;
    rig.centre->setParent(&truck.transform());
    // For the case where the player looks round, the button stays held through the whole drive.
    // The pointer never moves, so holding it is enough to stop the following.
    frame([&](Input& in) { in.setMouseButton(Input::kLookButton, c.looking); });
    // Three seconds, long enough for the easing to come within one degree of the heading.
    for (int i = 0; i < 180; ++i) frame([&](Input&) { rb.setVelocity(c.velocity); });
    float yaw = number(*rig.camera, "x");
    if (c.follows)
      EXPECT_NEAR(yaw, 90.f, 1.f) << "behind the truck";
    else
      EXPECT_EQ(yaw, 0.f);
  }
  world.input().releaseAll();
}

TEST_F(OrbitCameraTest, OrbitCarFollowsTheChosenCentreAndStaysPutWithoutIt) {
  Rig rig = make(Kind::Car);
  // The cast holds because make(Kind::Car) created this very type.
  auto& car = static_cast<CameraOrbitCar&>(*rig.camera);
  GameObject& truck = world.createObject("Truck");
  truck.transform().setPosition({-20.f, 0.f, 0.f});
  frame();
  EXPECT_NEAR(rig.node->position().x, 10.f, 1e-5f);

  // The reference and the switch are both needed: the switch picks the truck's centre, the
  // reference says where it is.
  car.truckCam = truck.nodeRef();
  car.cameraCraneTruck = true;
  frame();
  EXPECT_NEAR(rig.node->position().x, -20.f, 1e-5f);

  // Without a truck centre the camera keeps its pose; it does not fall back to the crane truck.
  car.truckCam = {};
  // A pose no orbit would give, so any write by the camera would show in the exact comparison
  // below.
  rig.node->setPosition({1.f, 2.f, 3.f});
  frame([](Input& in) { in.setAxisOverride("Mouse X", 10.f); });
  EXPECT_EQ(rig.node->position(), Vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(number(car, "x"), 0.f);
}

}  // namespace
}  // namespace ly
