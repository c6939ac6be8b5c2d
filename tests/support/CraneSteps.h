#pragma once
// Steps a player takes with the crane truck kit in a scene test.
#include "support/HeadlessScene.h"

namespace ly {

// The crane truck's engine started (its Engine button), crane power on by its key (P) and the hook
// let out by its key (K), with the frames a player takes between them.
void readyTheCrane(HeadlessScene& scene);

}  // namespace ly
