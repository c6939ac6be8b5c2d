/*
 * Feeds JSON scene text to ContentLoader and checks what the physics components make of it. One
 * test loads a good scene, runs it and measures where the hook comes to hang; the other loads
 * scenes with one bad value each and looks at the LoadError. Both register the component types
 * before loading and read the scene from a string, with no content files behind it.
 */
#include <gtest/gtest.h>

#include "app/Components.h"
#include "host/content/ContentLoader.h"
#include "host/physics/AxisJoint.h"
#include "host/physics/PhysicsWheel.h"
#include "host/physics/RigidBody.h"

namespace ly {
namespace {

// A boom tip with a hook on its rope, written as a scene file would.
const char* kHookScene = R"({
  "name": "hook",
  "objects": [
    {"name": "Tip", "position": [0, 10, 0],
     "components": [{"type": "RigidBody", "isKinematic": true}]},
    {"name": "Hook", "position": [0, 9, 0], "tag": "Hook",
     "components": [
       {"type": "RigidBody", "mass": 50, "drag": 2},
       {"type": "SphereCollider", "radius": 0.3, "friction": 0.4},
       {"type": "AxisJoint", "connectedBody": {"ref": "Tip", "component": "RigidBody"},
        "anchor": [0, 1, 0], "xMotion": "Locked", "yMotion": "Limited", "zMotion": "Locked",
        "angularYMotion": "Locked", "linearLimit": {"distance": 2, "bounciness": 0}},
       {"type": "ConstantForce", "force": [0, 0.01, 0]}
     ]}
  ]
})";

TEST(PhysicsContentTest, SceneFileSetsUpAHookOnItsRope) {
  registerAllComponents();
  World world;
  ContentLoader(world, ContentFiles::memory({})).loadSceneText("hook.json", kHookScene);
  // 250 ticks of 0.02 s give the hook 5 s to drop to the end of its rope and for its drag to calm
  // it.
  for (int i = 0; i < 250; ++i) world.tick(0.02f);
  GameObject* hook = world.find("Hook");
  ASSERT_NE(hook, nullptr);
  auto* joint = hook->getComponent<AxisJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->yMotion, AxisMotion::Limited);
  EXPECT_EQ(joint->linearLimit.distance, 2.f);
  // Its zero was where it hung when loaded; the rope lets it 2 m further down.
  EXPECT_NEAR(hook->transform().position().y, 7.f, 0.02f);
}

TEST(PhysicsContentTest, BadPhysicsValuesNameTheFieldAndWhatWasExpected) {
  registerAllComponents();
  struct Case {
    const char* label;
    const char* component;
    // A piece that must occur in the error text. It is the tail of the path to the bad value, so
    // the rest of the wording can change without breaking a case.
    const char* message;
  };
  const Case cases[] = {
      {"unknown axis motion", R"({"type": "AxisJoint", "xMotion": "Loose"})", "/xMotion"},
      {"limit with an unknown key", R"({"type": "AxisJoint", "linearLimit": {"length": 2}})", "/linearLimit/length"},
      {"limit distance not a number", R"({"type": "AxisJoint", "linearLimit": {"distance": "far"}})",
       "/linearLimit/distance"},
      {"wheel radius not a number", R"({"type": "PhysicsWheel", "radius": [1]})", "/radius"},
  };
  // Each case gets a fresh World, so objects from a load that stopped halfway can't reach the next
  // one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World world;
    const std::string text =
        std::string(R"({"name": "bad", "objects": [{"name": "A", "components": [)") + c.component + "]}]}";
    try {
      ContentLoader(world, ContentFiles::memory({})).loadSceneText("bad.json", text);
      // Reached only if the load did not throw. It records a failure under the case's label, and
      // the loop goes on to the next case.
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace ly
