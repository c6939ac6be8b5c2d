/*
 * Drives a LeverKeys component through the real input and tick path, with each table row giving
 * the lever's starting value and the keys for two frames in a row. The lever is read after each
 * frame, so a row checks both the hold and what the next frame does to it. Each row builds its own
 * World, so no held key or lever position carries over.
 */
#include <gtest/gtest.h>

#include "app/Components.h"
#include "cargo/LeverKeys.h"
#include "host/core/World.h"

namespace ly {
namespace {

// The lift lever's keys: a frame with the keys set as given, then a frame with the keys of `then`.
TEST(LeverKeysTest, KeysHoldTheLeverAndLettingGoSpringsItBack) {
  struct Keys {
    bool up, down;
  };
  struct Case {
    const char* label;
    float leverBefore;  // where a finger left it
    Keys first, then;
    float afterFirst, afterThen;
  };
  const Case cases[] = {
      {"Page Up held, then let go", 0.f, {true, false}, {false, false}, 1.f, 0.f},
      {"Page Down held, then let go", 0.f, {false, true}, {false, false}, -1.f, 0.f},
      {"both held: at rest", 1.f, {true, true}, {true, true}, 0.f, 0.f},
      {"Page Up held, then Page Down too", 0.f, {true, false}, {true, true}, 1.f, 0.f},
      {"no keys: a finger's position stands", -1.f, {false, false}, {false, false}, -1.f, -1.f},
  };
  registerAllComponents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World world;
    GameObject& panel = world.createObject("Lever");
    Slider& lever = panel.addComponent<Slider>();
    lever.minValue = -1.f;
    lever.maxValue = 1.f;
    lever.wholeNumbers = true;
    lever.springBack = true;
    lever.setValueWithoutNotify(c.leverBefore);
    panel.addComponent<LeverKeys>().lever = lever.refAs<Slider>();
    // Both keys are written in each frame before the tick, so {true, false} followed by {false,
    // false} is a release.
    auto frame = [&](Keys k) {
      world.input().newFrame();
      world.input().setKey(KeyCode::PageUp, k.up);
      world.input().setKey(KeyCode::PageDown, k.down);
      world.tick(0.02f);
    };
    frame(c.first);
    EXPECT_EQ(lever.value(), c.afterFirst);
    frame(c.then);
    EXPECT_EQ(lever.value(), c.afterThen);
  }
}

}  // namespace
}  // namespace ly
