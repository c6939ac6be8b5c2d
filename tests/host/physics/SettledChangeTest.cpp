// A world at rest is cheap to step because the physics looks only at what changed; these cases
// change a settled crate from code, after many quiet steps, and check that each change is seen.
#include <functional>

#include "host/physics/PhysicsFixture.h"

namespace ly {
namespace {

// "Stack" (a bare node) > "Crate" (body and 1 m box) > "Lid" (a thin box on the crate's top, part
// of its shape).
struct SettledCrate {
  Transform& stack;
  GameObject& crate;
  BoxCollider& box;
  BoxCollider& lid;
};

struct ChangeCase {
  const char* name;
  std::function<void(SettledCrate&, std::function<void(int)> step)> change;
  float seconds;   // stepped after the change
  Vec3 expected;   // the crate's node then
  float tolerance;
};

class SettledChangeTest : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SettledChangeTest, ChangeFromCodeTakesEffect) {
  const ChangeCase& c = GetParam();
  floor();
  GameObject& stack = world.createObject("Stack");
  GameObject& crate = world.createObject("Crate", &stack.transform());
  crate.transform().setLocalPosition({0.f, 0.5f, 0.f});
  auto& box = crate.addComponent<BoxCollider>();
  crate.addComponent<RigidBody>().mass = 10.f;
  GameObject& lidObject = world.createObject("Lid", &crate.transform());
  lidObject.transform().setLocalPosition({0.f, 0.6f, 0.f});
  auto& lid = lidObject.addComponent<BoxCollider>();
  lid.size = {1.f, 0.2f, 1.f};
  stepSeconds(4.f);
  ASSERT_TRUE(body(crate).isSleeping());

  SettledCrate s{stack.transform(), crate, box, lid};
  c.change(s, [this](int steps) { step(steps); });
  stepSeconds(c.seconds);
  // The node of a sleeping body is not written, so wake it: a body that missed the change would
  // now pull its node back to where it really is.
  body(crate).wakeUp();
  step();
  const Vec3 at = crate.transform().position();
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({c.expected.x, 20.f, c.expected.z}, {0.f, -1.f, 0.f}, 40.f, hit)) << c.name;
  EXPECT_EQ(hit.rigidBody, &body(crate)) << c.name;
  EXPECT_NEAR(at.x, c.expected.x, c.tolerance) << c.name;
  EXPECT_NEAR(at.y, c.expected.y, c.tolerance) << c.name;
  EXPECT_NEAR(at.z, c.expected.z, c.tolerance) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettledChangeTest,
    ::testing::Values(
        ChangeCase{"the bare parent node moves", [](SettledCrate& s, auto) { s.stack.setPosition({5.f, 0.f, 0.f}); },
                   0.1f, {5.f, 0.5f, 0.f}, 0.02f},
        ChangeCase{"the crate's node is lifted",
                   [](SettledCrate& s, auto) { s.crate.transform().setPosition({0.f, 3.f, 2.f}); }, 0.02f,
                   {0.f, 3.f, 2.f}, 0.02f},
        ChangeCase{"the lid is moved under the crate", [](SettledCrate& s, auto) {
                     s.lid.transform().setLocalPosition({0.f, -0.6f, 0.f});
                   }, 3.f, {0.f, 0.7f, 0.f}, 0.05f},
        ChangeCase{"the box grows", [](SettledCrate& s, auto) { s.box.size = Vec3(1.f, 3.f, 1.f); }, 3.f,
                   {0.f, 1.5f, 0.f}, 0.05f},
        // Only the lid still touches: the crate sinks until the lid's underside meets the ground.
        ChangeCase{"the box becomes a trigger", [](SettledCrate& s, auto) { s.box.isTrigger = true; }, 3.f,
                   {0.f, -0.5f, 0.f}, 0.05f},
        ChangeCase{"gravity is switched off and the crate pushed up",
                   [](SettledCrate& s, auto) {
                     auto& b = *s.crate.getComponent<RigidBody>();
                     b.useGravity = false;
                     b.setVelocity({0.f, 1.f, 0.f});
                   },
                   1.f, {0.f, 1.5f, 0.f}, 0.05f},
        ChangeCase{"made kinematic, then its node is moved",
                   [](SettledCrate& s, auto step) {
                     s.crate.getComponent<RigidBody>()->isKinematic = true;
                     step(50);
                     s.crate.transform().setPosition({3.f, 2.f, 0.f});
                   },
                   1.f, {3.f, 2.f, 0.f}, 0.01f},
        ChangeCase{"made kinematic, then moved by movePosition",
                   [](SettledCrate& s, auto step) {
                     s.crate.getComponent<RigidBody>()->isKinematic = true;
                     step(50);
                     s.crate.getComponent<RigidBody>()->movePosition({1.f, 2.f, 0.f});
                   },
                   0.1f, {1.f, 2.f, 0.f}, 0.01f}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
}  // namespace ly
