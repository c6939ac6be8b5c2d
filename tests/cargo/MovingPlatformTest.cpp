/*
 * Builds a small rig of a kinematic deck, two markers and a MovingPlatform, then advances the
 * world in fixed steps to check when the deck waits, leaves, arrives and turns. A test calls make
 * once before stepping and keeps the returned reference, which lives as long as the fixture's
 * world.
 */
#include <gtest/gtest.h>

#include "app/Components.h"
#include "cargo/MovingPlatform.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/RigidBody.h"

namespace ly {
namespace {

constexpr float kStep = 0.02f;

// A dock lift shuttling 4 m up and down at 2 m/s (4 cm a step) with a wait at each end.
class MovingPlatformTest : public ::testing::Test {
 protected:
  MovingPlatformTest() {
    registerAllComponents();
    world.time().fixedDelta = kStep;
  }
  MovingPlatform& make(Vec3 placedAt, float wait) {
    world.beginLoad();
    GameObject& deck = world.createObject("Deck");
    deck.transform().setPosition(placedAt);
    deck.addComponent<BoxCollider>().size = Vec3(3.f, 0.2f, 3.f);
    deck.addComponent<RigidBody>().isKinematic = true;
    GameObject& bottom = world.createObject("Bottom");
    GameObject& top = world.createObject("Top");
    top.transform().setPosition({0.f, 4.f, 0.f});
    GameObject& rig = world.createObject("Rig");
    MovingPlatform& p = rig.addComponent<MovingPlatform>();
    p.platform = deck.nodeRef();
    p.startPos = bottom.nodeRef();
    p.endPos = top.nodeRef();
    p.platformSpeed = 2.f;
    p.timerDown = wait;
    world.endLoad();
    return p;
  }
  float height(MovingPlatform& p) { return p.platform->position().y; }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world.tick(kStep);
  }
  World world;
};

TEST_F(MovingPlatformTest, WaitsAtTheStartThenShuttlesToTheEndAndBack) {
  // The wait is deliberately no multiple of the step, so float rounding cannot shift its end: 25
  // steps make 0.50 s, the 26th passes 0.51 s.
  MovingPlatform& p = make({0.f, 0.f, 0.f}, 0.51f);
  step(25);  // 0.01 s of the wait left; it runs out in the next step
  EXPECT_FLOAT_EQ(height(p), 0.f);
  EXPECT_FALSE(p.isMoved);
  step(1);
  EXPECT_TRUE(p.isMoved);
  float highest = 0.f;
  for (int i = 0; i < 300 && highest < 3.9f; ++i) {
    step();
    highest = std::max(highest, height(p));
  }
  EXPECT_GT(highest, 3.9f);
  // At most 0.1 m is left, three steps at 4 cm, so five steps reach the end yet stay well inside
  // the new wait.
  step(5);
  EXPECT_NEAR(height(p), 4.f, 0.041f) << "it stops within a step's travel of the end";
  EXPECT_FALSE(p.isMoved);
  // During the wait the destination is still the end just reached.
  EXPECT_EQ(p.type()->field("destination")->get(p), p.type()->field("endPos")->get(p));
  for (int i = 0; i < 400 && height(p) > 0.05f; ++i) step();
  EXPECT_NEAR(height(p), 0.f, 0.041f) << "and comes back to the start";
}

TEST_F(MovingPlatformTest, PlacedAwayFromTheStartItNeverMoves) {
  // With no wait set, only the deck's metre of distance from the start marker can be what holds
  // it.
  MovingPlatform& p = make({0.f, 1.f, 0.f}, 0.f);
  step(500);
  EXPECT_FLOAT_EQ(height(p), 1.f);
  EXPECT_FALSE(p.isMoved);
}

TEST_F(MovingPlatformTest, WithNoWaitItHeadsBackInTheStepItArrives) {
  MovingPlatform& p = make({0.f, 0.f, 0.f}, 0.f);
  step(1);
  EXPECT_TRUE(p.isMoved) << "at the start, the first step sends it off";
  int arrivedAt = -1;
  // One way takes about 100 steps, and the loop stops in the very step the destination flips, so
  // isMoved below is read at the turn itself.
  for (int i = 0; i < 200 && arrivedAt < 0; ++i) {
    step();
    if (p.type()->field("destination")->get(p) == p.type()->field("startPos")->get(p)) arrivedAt = i;
  }
  ASSERT_GE(arrivedAt, 0) << "it never turned at the end";
  EXPECT_TRUE(p.isMoved) << "no step spent standing at the top";
  EXPECT_NEAR(p.timerDown, 0.f, 1e-6f);
}

}  // namespace
}  // namespace ly
