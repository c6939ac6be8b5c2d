#pragma once
// The browser page's view into the running game, so that the page's own test script can see what
// a player sees: it calls these with ccall.
//   liftyard_frames()      frames run since the game started: 0 until the first one is drawn
//   liftyard_watch(EXPR)   the value of a `liftyard sim --watch` expression now, as JSON text, or
//                          {"error": "..."} when it names nothing
//   liftyard_screen(PATH)  a UI object's rectangle on the screen, [x, y, width, height] in canvas
//                          pixels: its middle counted from the bottom left (as pointer events
//                          are) and its size, or {"error": ...}
// The answers stay valid until the next call.
#include "host/core/World.h"

namespace ly {

// The world the functions below answer for; null detaches them.
void attachPageProbe(World* world);

}  // namespace ly

extern "C" {
int liftyard_frames();
const char* liftyard_watch(const char* expression);
const char* liftyard_screen(const char* path);
}
