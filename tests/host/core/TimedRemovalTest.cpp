#include <gtest/gtest.h>

#include "host/core/World.h"

namespace ly {
namespace {

// An object marked for removal after a delay of game time: the frame whose end frees it.
TEST(TimedRemovalTest, AnObjectGoesWhenItsEarliestDelayHasRunOut) {
  struct Case {
    const char* label;
    float delay;
    int askAgainAtFrame;  // -1: asked once
    float secondDelay;
    float timeScale;
    int goneAfterFrame;   // 1-based frames of 0.02 s (delays keep clear of frame ends); -1: still there
  };
  const Case cases[] = {
      {"a second and a bit", 1.01f, -1, 0.f, 1.f, 51},
      {"no delay: the next frame's end", 0.f, -1, 0.f, 1.f, 1},
      {"asked again for later: the first time stands", 1.01f, 10, 2.f, 1.f, 51},
      {"asked again for sooner: the sooner time", 1.01f, 10, 0.21f, 1.f, 21},
      {"game time stopped: never", 0.5f, -1, 0.f, 0.f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World world;
    world.setTimeScale(c.timeScale);
    GameObject& crate = world.createObject("Crate");
    world.createObject("Label", &crate.transform());
    Ref<GameObject> ref = crate.ref();
    world.destroy(crate, c.delay);
    int goneAfter = -1;
    for (int frame = 1; frame <= 200 && goneAfter < 0; ++frame) {
      if (frame == c.askAgainAtFrame + 1) world.destroy(*ref, c.secondDelay);
      world.tick(0.02f);
      if (!ref.get()) goneAfter = frame;
    }
    EXPECT_EQ(goneAfter, c.goneAfterFrame);
    if (c.goneAfterFrame > 0) {
      EXPECT_EQ(world.find("Crate/Label"), nullptr) << "its children went with it";
    }
  }
}

TEST(TimedRemovalTest, ARemovalAlreadyMadeOrAClearedSceneLeavesNothingBehind) {
  World world;
  GameObject& first = world.createObject("First");
  Ref<GameObject> firstRef = first.ref();
  world.destroy(first, 0.5f);
  world.destroy(first);
  world.tick(0.02f);
  EXPECT_FALSE(firstRef.get());
  for (int i = 0; i < 40; ++i) world.tick(0.02f);  // its timed removal finds nothing to do

  world.destroy(world.createObject("Second"), 0.1f);
  world.clear();
  GameObject& third = world.createObject("Third");
  for (int i = 0; i < 20; ++i) world.tick(0.02f);
  EXPECT_TRUE(third.ref().get()) << "a removal of the old scene never reaches the new one";
}

}  // namespace
}  // namespace ly
