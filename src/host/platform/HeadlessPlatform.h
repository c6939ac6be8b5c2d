#pragma once
// The headless platform: `liftyard sim`, the scene tests and the benchmarks run the game on it.
// A platform backend gives the world three things, and this one gives the null form of each:
//   frames  - advanced by hand, each of one fixed frame delta (the desktop window: real time);
//   drawing - none: the world's render phase is given no output (the desktop window gives it its
//             GL context; screenshots give it an off-screen one for one frame);
//   sound   - OpenAL Soft's null driver, so nothing reaches a speaker (the desktop: the default
//             device).
// A new backend (the browser's) gives the same three, and this one is the smallest to follow.
#include "host/core/World.h"

namespace ly {

class HeadlessPlatform {
 public:
  static constexpr float kDefaultDelta = 1.f / 60.f;

  // The null sound driver for the process; called before the game's world (and so its sound
  // device) is made.
  static void useNullAudio();

  explicit HeadlessPlatform(World& world, float dt = kDefaultDelta) : world_(world), dt_(dt) {}

  float frameDelta() const { return dt_; }
  // One frame. Input given before it belongs to it; input given after it belongs to the next.
  void frame();
  // One frame of its own delta, as a recording gives them.
  void frame(float dt);

 private:
  World& world_;
  float dt_;
};

}  // namespace ly
