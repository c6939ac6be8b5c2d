/*
 * Pins the order in which a component's hooks run inside one tick, using a component that logs
 * each call into a trace.
 */
#include <gtest/gtest.h>

#include "host/core/Log.h"
#include "host/core/World.h"

namespace ly {
namespace {

struct Probe : Component {
  std::vector<std::string>* trace = nullptr;
  std::string name;
  void record(const char* what) {
    if (trace) trace->push_back(name + ":" + what);
  }
  void onCreate() override { record("create"); }
  void onFirstFrame() override { record("first"); }
  void onFrame() override { record("frame"); }
  void onLateFrame() override { record("late"); }
  void onPhysicsStep() override { record("physics"); }
};

TEST(WorldTest, HookOrderWithinAFrame) {
  World world;
  std::vector<std::string> trace;
  auto& p = world.createObject("A").addComponent<Probe>();
  p.trace = &trace;
  p.name = "A";
  trace.clear();
  // The tick lasts 0.02 s and is expected to hold exactly one physics step, which runs before the
  // frame hook.
  world.tick(0.02f);
  EXPECT_EQ(trace, (std::vector<std::string>{"A:first", "A:physics", "A:frame", "A:late"}));
}

}  // namespace
}  // namespace ly
