#pragma once
// An OpenGL context with no window and no display server (Mesa's surfaceless EGL platform), made
// once for the process, with a renderer on it.
#include <string>

namespace ly {

class Renderer;

// The shared off-screen renderer with its context current; nullptr with *error when this
// machine cannot make one.
Renderer* offscreenRenderer(std::string* error);

}  // namespace ly
