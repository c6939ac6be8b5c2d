#pragma once
// A component that records its hooks into a shared trace ("Object:hook") and can run an action
// inside any of them, for frame-loop tests that tick the world by hand.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

struct Probe : Component {
  static inline std::vector<std::string>* trace = nullptr;
  std::map<std::string, std::function<void()>> actions;
  std::vector<float> physicsDeltas;
  int count = 0;

  static void describe(TypeBuilder<Probe>& t) { t.field("count", &Probe::count); }

  // Runs `action` every time `hook` is called, after recording it.
  Probe& on(const std::string& hook, std::function<void()> action) {
    actions[hook] = std::move(action);
    return *this;
  }
  void record(const std::string& hook) {
    if (trace) trace->push_back(gameObject().name() + ":" + hook);
    if (auto it = actions.find(hook); it != actions.end()) it->second();
  }

  void onCreate() override { record("create"); }
  void onFirstFrame() override { record("first"); }
  void onFrame() override { record("frame"); }
  void onLateFrame() override { record("late"); }
  void onPhysicsStep() override {
    physicsDeltas.push_back(world().time().delta);
    record("physics");
  }
  void onActiveChanged(bool active) override { record(active ? "on" : "off"); }
  void onDestroy() override { record("destroy"); }
};

// Registers the probe and points the trace at a vector owned by the test.
class ProbeTest : public ::testing::Test {
 protected:
  ProbeTest() {
    Registry::instance().add<Probe>("Probe");
    Probe::trace = &trace;
  }
  ~ProbeTest() override { Probe::trace = nullptr; }

  Probe& probe(const std::string& objectName, Transform* parent = nullptr) {
    return world.createObject(objectName, parent).addComponent<Probe>();
  }
  // The trace since the last call.
  std::vector<std::string> take() { return std::exchange(trace, {}); }

  std::vector<std::string> trace;
  World world;
};

using Trace = std::vector<std::string>;

}  // namespace ly
