#include "app/ReplayShow.h"

#include "host/core/Log.h"

namespace ly {

std::optional<float> ReplayShow::nextFrame() {
  if (frame_ > replay_.frames()) return std::nullopt;
  if (frame_ == replay_.frames()) {
    ++frame_;
    // The recording's keys are let go; from here the keys are the player's.
    world_.input().releaseAll();
    Log::info("replay", "the replay of " + replay_.scene + " has ended: play on from here");
    return std::nullopt;
  }
  while (nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame == frame_)
    applyInputEvent(world_, replay_.events[nextEvent_++]);
  return replay_.deltas[static_cast<size_t>(frame_++)];
}

}  // namespace ly
