/*
 * Draws a world's frame in two steps, the 3D scene through a Renderer and then the overlays on
 * top. render() draws only between setOutput and clearOutput, while drawFrame and capture are
 * handed their renderer. A screenshot goes through capture, which reads the pixels back with
 * readPixels, and then writePng.
 */
#include "host/render/RenderSystem.h"

#include "host/render/Gl.h"
#include <png.h>

#include <algorithm>

#include "host/render/OffscreenFrame.h"
#include "host/render/Quality.h"

namespace ly {

void addOverlayDrawer(World& world, OverlayDrawer& drawer) { world.system<RenderSystem>().addOverlay(drawer); }

void removeOverlayDrawer(World& world, OverlayDrawer& drawer) {
  if (RenderSystem* r = world.findSystem<RenderSystem>()) r->removeOverlay(drawer);
}

// Only the address of the renderer is kept, so clearOutput must come before the renderer is
// destroyed; the target is copied.
void RenderSystem::setOutput(Renderer& renderer, const RenderTarget& target) {
  renderer_ = &renderer;
  target_ = target;
}

void RenderSystem::clearOutput() { renderer_ = nullptr; }

// The list holds plain pointers and owns none of them: a drawer must be removed before it is
// destroyed. Adding it twice still draws it once a frame.
void RenderSystem::addOverlay(OverlayDrawer& drawer) {
  if (std::find(overlays_.begin(), overlays_.end(), &drawer) == overlays_.end()) overlays_.push_back(&drawer);
}

void RenderSystem::removeOverlay(OverlayDrawer& drawer) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), &drawer), overlays_.end());
}

void RenderSystem::drawFrame(Renderer& renderer, const RenderTarget& target) {
  renderer.draw(world_, target);
  // Sorting a copy leaves overlays_ in the order of adding, which settles ties, and lets a drawer
  // add or remove overlays while the loop runs.
  std::vector<OverlayDrawer*> ordered = overlays_;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](OverlayDrawer* a, OverlayDrawer* b) { return a->overlayOrder() < b->overlayOrder(); });
  for (OverlayDrawer* d : ordered) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    d->drawOverlay(target.width, target.height);
  }
}

void RenderSystem::render() {
  if (renderer_) drawFrame(*renderer_, target_);
}

void RenderSystem::sceneCleared() { Quality::applyPending(); }

std::vector<unsigned char> RenderSystem::capture(Renderer& renderer, int width, int height) {
  // No multisampling here, because glReadPixels cannot read a multisampled framebuffer.
  OffscreenFrame frame(width, height, 0, true);
  drawFrame(renderer, {width, height, frame.framebuffer()});
  std::vector<unsigned char> pixels = readPixels(frame.framebuffer(), width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

std::vector<unsigned char> readPixels(unsigned framebuffer, int width, int height) {
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<unsigned char> bottomFirst(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
  std::vector<unsigned char> topFirst(bottomFirst.size());
  // GL hands over the bottom row first: of three rows, y = 0 takes row 2 and y = 2 takes row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomFirst.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)), row,
                topFirst.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  // The frame is opaque whatever the materials' alpha.
  for (size_t i = 3; i < topFirst.size(); i += 4) topFirst[i] = 255;
  return topFirst;
}

bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
              std::string* error) {
  // Fast compression with one row filter: a screenshot is taken mid-game and must not stall it.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  image.flags = PNG_IMAGE_FLAG_FAST;
  // libpng is not told how large the buffer is, so it must hold exactly width * height * 4 bytes,
  // 32 for 4 x 2.
  const bool sized = width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (!sized || !png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    if (error) *error = "cannot write " + path + (sized && image.message[0] ? std::string(": ") + image.message : "");
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace ly
