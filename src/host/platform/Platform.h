#pragma once
// The machine-facing side of the game: the window and its loop, and off-screen frames.
#include <string>

namespace ly {

class World;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string dataDir;  // F12 screenshots go here
};

// Opens the game window and runs the world's frames on real time until the game quits.
// Without a display (or with too old an OpenGL) it prints one clear message and returns 2.
int runWindow(World& world, const WindowOptions& options);

// Renders the world's current state off-screen (no display needed) and writes a PNG.
// Returns false and sets *error when it cannot.
bool renderScreenshot(World& world, int width, int height, const std::string& pngPath, std::string* error);

}  // namespace ly
