/*
 * Draws one frame of a world off-screen and writes it as a PNG, passing on the reason when a step
 * fails.
 */
#include "host/platform/Platform.h"

#include "host/core/World.h"
#include "host/platform/OffscreenGl.h"
#include "host/render/RenderSystem.h"

namespace ly {

bool renderScreenshot(World& world, int width, int height, const std::string& pngPath, std::string* error) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    if (error) *error = "a screenshot needs a size between 1x1 and 16384x16384, got " + std::to_string(width) + "x" +
                        std::to_string(height);
    return false;
  }
  std::string why;
  // Must come before the capture, which draws with the context this call makes current. The reason
  // goes into a local string because the caller's error may be null.
  Renderer* renderer = offscreenRenderer(&why);
  if (!renderer) {
    if (error) *error = "cannot render off-screen: " + why;
    return false;
  }
  std::vector<unsigned char> pixels = world.system<RenderSystem>().capture(*renderer, width, height);
  return writePng(pngPath, width, height, pixels, error);
}

}  // namespace ly
