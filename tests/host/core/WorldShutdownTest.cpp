#include <gtest/gtest.h>

#include "host/core/World.h"

namespace ly {
namespace {

struct Older : WorldSystem {
  explicit Older(World&) {}
  bool alive = true;
  ~Older() override { alive = false; }
};

// Reaches the older system while it shuts down, as the UI leaves the renderer's overlay list.
struct Newer : WorldSystem {
  explicit Newer(World& w) : world(w) { w.system<Older>(); }
  ~Newer() override {
    Older* o = world.findSystem<Older>();
    sawOlderAlive = o && o->alive;
  }
  World& world;
  static inline bool sawOlderAlive = false;
};

// Made first, it brings the older system into being after itself.
struct First : WorldSystem {
  explicit First(World& w) : world(w) {}
  ~First() override { sawNothing = world.findSystem<Older>() == nullptr; }
  World& world;
  static inline bool sawNothing = false;
};

TEST(WorldShutdownTest, SystemsGoNewestFirstAndLeaveTheLookupAsTheyGo) {
  {
    World world;
    world.system<Newer>();
  }
  EXPECT_TRUE(Newer::sawOlderAlive);
  {
    World world;
    world.system<First>();
    world.system<Older>();
  }
  EXPECT_TRUE(First::sawNothing);
}

}  // namespace
}  // namespace ly
