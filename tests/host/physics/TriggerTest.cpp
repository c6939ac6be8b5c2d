/*
 * Checks which trigger events a static 2 m cube sends as bodies pass through it, miss it, sleep in
 * it or vanish inside it. The fixture builds the cube, the zone, around the origin with a
 * TriggerRecorder on it; tests add bodies, step the world and compare the recorded lists. Runs of
 * stays are folded into one entry there, so tests that care about their number read the separate
 * counter.
 */
#include "PhysicsFixture.h"

namespace ly {
namespace {

class TriggerTest : public PhysicsTest {
 protected:
  TriggerTest() {
    GameObject& zone = staticBox("Zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
    zoneEvents = &zone.addComponent<TriggerRecorder>();
    this->zone = &zone;
  }
  // Gravity is off, so the visitor stays where it is put unless a test moves it. visitorEvents
  // follows the latest visitor and is valid only while that object lives.
  GameObject& visitor(Vec3 position) {
    GameObject& b = box("Visitor", position, Vec3(0.5f), 1.f);
    body(b).useGravity = false;
    visitorEvents = &b.addComponent<TriggerRecorder>();
    return b;
  }
  using Events = std::vector<TriggerEvent>;
  GameObject* zone = nullptr;
  TriggerRecorder* zoneEvents = nullptr;
  TriggerRecorder* visitorEvents = nullptr;
};

TEST_F(TriggerTest, BoxPushedThroughSeesEnterStaysAndLeave) {
  GameObject& b = visitor({-3.f, 0.f, 0.f});
  // Crossing 6 m at 2 m/s takes about 150 steps; the cap of 200 ends the loop if the box gets
  // stuck. Velocity is set again before each step to hold the speed steady.
  for (int i = 0; i < 200 && b.transform().position().x < 3.f; ++i) {
    body(b).setVelocity({2.f, 0.f, 0.f});
    step();
  }
  EXPECT_EQ(zoneEvents->events, (Events{{"enter", "Visitor"}, {"stay", "Visitor"}, {"leave", "Visitor"}}));
  EXPECT_EQ(visitorEvents->events, (Events{{"enter", "Zone"}, {"stay", "Zone"}, {"leave", "Zone"}}));
  // 2.5 m of overlap at 2 m/s, one stay per step.
  EXPECT_NEAR(zoneEvents->stays, 2.5f / 2.f / kStep, 3);
  // The trigger never pushed the box.
  EXPECT_NEAR(body(b).velocity().x, 2.f, 1e-4f);
}

// The ball's centre is 0.3 m past the cube's edge in both x and y, about 0.424 m away and so
// beyond its 0.4 m radius. Its bounds still begin at 0.9, inside the cube's 1.0, so a test of
// bounds alone would report an enter.
TEST_F(TriggerTest, NearMissInsideTheBoundingBoxIsNotAnEnter) {
  GameObject& ball = world.createObject("Visitor");
  ball.transform().setPosition({1.3f, 1.3f, 0.f});  // past the corner, inside the box's bounds
  ball.addComponent<SphereCollider>().radius = 0.4f;
  ball.addComponent<RigidBody>().useGravity = false;
  step(10);
  EXPECT_TRUE(zoneEvents->events.empty());
}

TEST_F(TriggerTest, ChildColliderOfABodyIsNamedAsTheOther) {
  GameObject& b = visitor({-3.f, 0.f, 0.f});
  GameObject& arm = world.createObject("Arm", &b.transform());
  arm.transform().setLocalPosition({0.f, 3.f, 0.f});
  // The arm's centre ends up at y = -2.5 + 3 = 0.5, inside the zone, while the body's own box tops
  // out at -2.25, below the zone's underside at -1. The event must carry the collider's object,
  // not the body's.
  arm.addComponent<BoxCollider>();
  // Only the arm reaches the zone (its top half is above the zone's reach for the body).
  b.transform().setPosition({0.f, -2.5f, 0.f});
  step(3);
  EXPECT_EQ(zoneEvents->events, (Events{{"enter", "Arm"}, {"stay", "Arm"}}));
}

TEST_F(TriggerTest, BodyAsleepInsideKeepsStaying) {
  floor();
  // Raised so that it spans y = 0 to 2 and holds the cargo resting on the floor. Its underside
  // then lies on the ground plane, yet only the cargo may appear in the events.
  zone->transform().setPosition({0.f, 1.f, 0.f});
  GameObject& cargo = box("Cargo", {0.f, 0.25f, 0.f}, Vec3(0.5f), 1.f);
  stepSeconds(5.f);
  ASSERT_TRUE(body(cargo).isSleeping());
  const int stays = zoneEvents->stays;
  step(10);
  // Exactly one stay per step, even though a sleeping body no longer moves.
  EXPECT_EQ(zoneEvents->stays, stays + 10);
  EXPECT_EQ(zoneEvents->events, (Events{{"enter", "Cargo"}, {"stay", "Cargo"}}));
}

TEST_F(TriggerTest, KinematicBodyIsSeen) {
  GameObject& b = visitor({0.f, 0.f, 0.f});
  body(b).isKinematic = true;
  step(3);
  EXPECT_EQ(zoneEvents->events, (Events{{"enter", "Visitor"}, {"stay", "Visitor"}}));
}

TEST_F(TriggerTest, ColliderThatGoesAwayInsideReportsLeave) {
  struct Case {
    const char* label;
    void (*remove)(World&, GameObject&);
  };
  const Case cases[] = {
      {"collider destroyed", [](World& w, GameObject& o) { w.destroy(*o.getComponent<BoxCollider>()); }},
      {"object destroyed", [](World& w, GameObject& o) { w.destroy(o); }},
      {"object deactivated", [](World&, GameObject& o) { o.setActive(false); }},
      {"collider disabled", [](World&, GameObject& o) { o.getComponent<BoxCollider>()->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    zoneEvents->events.clear();
    // Cleared along with the events: a name left over from a case that missed its leave would make
    // the next enter count as a second one.
    zoneEvents->inside.clear();
    Ref<GameObject> b = visitor({0.f, 0.f, 0.f}).ref();
    step(3);
    c.remove(world, *b);
    step(3);
    EXPECT_EQ(zoneEvents->events, (Events{{"enter", "Visitor"}, {"stay", "Visitor"}, {"leave", "Visitor"}}));
    // The Ref gives null once the object is destroyed. In the other three cases the object is
    // still there and has to go, and the step after it lets the world settle before the next
    // visitor.
    if (GameObject* left = b.get()) world.destroy(*left);
    step();
  }
}

TEST_F(TriggerTest, TriggerRemovedInItsOwnEnterCountsNoMore) {
  // A delivery counter that takes its trigger out after the first visitor.
  struct Counter : Component {
    int count = 0;
    void onTriggerEnter(Collider&) override {
      ++count;
      // Destroys the collider while its own event is being delivered, so the physics has to cope
      // with a trigger that goes away in the middle of a callback.
      world().destroy(*getComponent<BoxCollider>());
    }
  };
  auto& counter = zone->addComponent<Counter>();
  visitor({0.f, 0.f, 0.f});
  // Several physics steps in one frame: the second must not see the trigger.
  world.tick(kStep * 4);
  // Placed where the trigger used to be: if the collider were still in the physics, the count
  // would rise to 2.
  GameObject& second = box("Second", {0.f, 0.f, 0.f}, Vec3(0.5f), 1.f);
  body(second).useGravity = false;
  step(3);
  EXPECT_EQ(counter.count, 1);
}

}  // namespace
}  // namespace ly
