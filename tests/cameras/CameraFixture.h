#pragma once
// A world with the camera components registered, input fed frame by frame as a player makes it,
// and private fields read through the registry as the inspector and `liftyard sim` read them.
#include <gtest/gtest.h>

#include <string>

#include "app/Components.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

class CameraFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60.f;

  CameraFixture() { registerAllComponents(); }

  // One frame; `input` runs after the last frame's presses are cleared, before the frame.
  template <class F>
  void frame(F&& input) {
    world.input().newFrame();
    input(world.input());
    world.tick(kDt);
  }
  void frame() {
    frame([](Input&) {});
  }

  static float number(const Component& c, const std::string& field) {
    return c.type()->field(field)->get(c).get<float>();
  }
  static void set(Component& c, const std::string& field, const Json& value) {
    struct NoRefs : LoadContext {
      GameObject* resolve(const std::string&) override { return nullptr; }
      void defer(std::function<void()> fn) override { fn(); }
    } ctx;
    c.type()->field(field)->set(c, value, ctx);
  }

  World world;
};

}  // namespace ly
