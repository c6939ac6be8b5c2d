/*
 * On the frame R is pressed, requests the active scene by its own index, so no level name is
 * needed here.
 */
#include "shell/Reset.h"

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void Reset::describe(TypeBuilder<Reset>& t) { t.about("Mission levels: R starts the level again."); }

void Reset::onFrame() {
  if (world().input().pressed(KeyCode::R)) world().requestScene(world().activeSceneIndex());
}

}  // namespace ly
