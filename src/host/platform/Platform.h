#pragma once
// The machine-facing side of the game: the window and its loop, and off-screen frames.
#include <functional>
#include <optional>
#include <string>

namespace ly {

class World;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string dataDir;  // F12 screenshots go here
  // A replay's frames: called at the start of each frame, it gives the world the frame's input and
  // returns its delta; the player's keys, mouse and touches are not taken meanwhile. Once it
  // returns nothing, the frames are the player's again.
  std::function<std::optional<float>()> scriptedFrame;
};

// Opens the game window and runs the world's frames on real time until the game quits.
// Without a display (or with too old an OpenGL) it prints one clear message and returns 2.
int runWindow(World& world, const WindowOptions& options);

// Renders the world's current state off-screen (no display needed) and writes a PNG.
// Returns false and sets *error when it cannot.
bool renderScreenshot(World& world, int width, int height, const std::string& pngPath, std::string* error);

}  // namespace ly
