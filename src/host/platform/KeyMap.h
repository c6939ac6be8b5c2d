#pragma once
// SDL's physical key positions to the game's key codes.
#include <SDL2/SDL_scancode.h>

#include "host/input/Keys.h"

namespace ly {

// KeyCode::None for keys the game has no name for.
KeyCode keyFromScancode(SDL_Scancode scancode);

}  // namespace ly
