#include "shell/Reset.h"

#include "host/core/World.h"

namespace ly {

void Reset::onFrame() {
  if (world().input().pressed(KeyCode::R)) world().requestScene(world().activeSceneIndex());
}

}  // namespace ly
