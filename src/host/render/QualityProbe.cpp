#include "host/render/QualityProbe.h"

#include "host/render/Gl.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/OffscreenFrame.h"
#include "host/render/Quality.h"
#include "host/render/Renderer.h"

namespace ly {

int chooseQualityLevel(int defaultLevel, int levelCount, const std::function<double(int)>& frameMs, double budgetMs) {
  if (levelCount <= 0) return 0;
  int level = std::clamp(defaultLevel, 0, levelCount - 1);
  if (frameMs(level) <= budgetMs) {
    while (level + 1 < levelCount && frameMs(level + 1) <= budgetMs) ++level;
    return level;
  }
  while (level > 0 && frameMs(level - 1) > budgetMs) --level;
  return std::max(level - 1, 0);
}

int measureQualityLevel(Renderer& renderer, World& world, int width, int height) {
  if (world.active<Camera>().empty() || width <= 0 || height <= 0) return -1;
  const int was = Quality::level();
  // Every frame drawn in full: a copy of a still frame would say nothing of the renderer's speed.
  const bool reused = renderer.reuseStillFrames;
  renderer.reuseStillFrames = false;
  OffscreenFrame frame(width, height, 0, true);
  const RenderTarget target{width, height, frame.framebuffer()};
  auto frameMs = [&](int level) {
    Quality::setLevel(level, true);
    // The first frame at a level makes its buffers and shader variants: a cost paid once.
    renderer.draw(world, target);
    glFinish();
    std::array<double, 3> ms{};
    for (double& m : ms) {
      auto start = std::chrono::steady_clock::now();
      renderer.draw(world, target);
      glFinish();
      m = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    std::sort(ms.begin(), ms.end());
    return ms[1];
  };
  const int chosen = chooseQualityLevel(Quality::defaultLevel(), Quality::count(), frameMs);
  Quality::setLevel(was, true);
  renderer.reuseStillFrames = reused;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return chosen;
}

}  // namespace ly
