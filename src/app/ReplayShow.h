#pragma once
// A replay shown in the window: each frame takes the recorded input and delta in place of the
// player's, until the recording ends and the player plays on from there.
#include <optional>

#include "app/Replay.h"

namespace ly {

class ReplayShow {
 public:
  ReplayShow(World& world, Replay replay) : world_(world), replay_(std::move(replay)) {}

  // This frame's recorded input, applied; its delta, or nothing once the recording is over.
  std::optional<float> nextFrame();

 private:
  World& world_;
  Replay replay_;
  int frame_ = 0;
  size_t nextEvent_ = 0;
};

}  // namespace ly
