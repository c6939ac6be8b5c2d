#pragma once
// The world's rendering phase. It draws only while the platform has given it a GL target (a
// window or an off-screen frame); in the headless game and in tests it does nothing.
#include <string>
#include <vector>

#include "host/core/World.h"
#include "host/render/Overlay.h"
#include "host/render/Renderer.h"

namespace ly {

class RenderSystem : public WorldSystem {
 public:
  explicit RenderSystem(World& world) : world_(world) {}

  // The renderer and target that World::tick's render phase draws into; cleared by clearOutput.
  void setOutput(Renderer& renderer, const RenderTarget& target);
  void clearOutput();
  bool hasOutput() const { return renderer_ != nullptr; }

  // The scene by every enabled camera, then the overlays in their order.
  void drawFrame(Renderer& renderer, const RenderTarget& target);
  // Draws a frame into a framebuffer of its own and reads it back: RGBA, top row first.
  std::vector<unsigned char> capture(Renderer& renderer, int width, int height);

  void addOverlay(OverlayDrawer& drawer);
  void removeOverlay(OverlayDrawer& drawer);

  void render() override;
  void sceneCleared() override;

 private:
  World& world_;
  Renderer* renderer_ = nullptr;
  RenderTarget target_;
  std::vector<OverlayDrawer*> overlays_;
};

// The framebuffer's pixels, RGBA, top row first.
std::vector<unsigned char> readPixels(unsigned framebuffer, int width, int height);
// Writes RGBA pixels (top row first) as a PNG; false with *error when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
              std::string* error);

}  // namespace ly
