/*
 * Turns a rendered world into pixels and judges them against stored PNGs. renderImage goes out
 * through a temporary PNG and reads it back; compareWithReference keeps a copy of the frame, then
 * either rewrites the reference or counts the pixels that differingPixels marks. A failed render
 * gives an empty FrameImage, which the comparison reports as "no image".
 */
#include "support/ImageCompare.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "host/core/World.h"
#include "host/platform/Platform.h"
#include "host/render/Camera.h"
#include "host/render/RenderSystem.h"

namespace ly {

namespace fs = std::filesystem;

Vec4 FrameImage::at(int x, int y) const {
  // Four bytes a pixel, row after row: in an image 10 wide, pixel (3, 2) starts at byte (2 * 10 +
  // 3) * 4 = 92. The caller keeps x and y inside the image.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

float FrameImage::brightness(int x, int y) const {
  Vec4 c = at(x, y);
  return (c.x + c.y + c.z) / 3.f;
}

FrameImage renderImage(World& world, int width, int height) {
  // The process id keeps test processes running side by side from writing over each other's file.
  fs::path file = fs::temp_directory_path() / ("liftyard-render-" + std::to_string(::getpid()) + ".png");
  std::string error;
  if (!renderScreenshot(world, width, height, file.string(), &error)) {
    ADD_FAILURE() << "cannot render: " << error;
    return {};
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, so the buffer is w * h * 4 bytes;
  // `channels` receives the file's own count and is not used.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  fs::remove(file);
  if (!data) {
    ADD_FAILURE() << "cannot read back " << file;
    return {};
  }
  FrameImage image{w, h, std::vector<unsigned char>(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4)};
  stbi_image_free(data);
  return image;
}

std::vector<bool> differingPixels(const FrameImage& a, const FrameImage& b, int tolerance) {
  // Starts all true, so images of different sizes count as different in every pixel of `a`.
  std::vector<bool> mask(static_cast<size_t>(a.width) * static_cast<size_t>(a.height), true);
  if (a.width != b.width || a.height != b.height) return mask;
  for (size_t p = 0; p < mask.size(); ++p) {
    bool differs = false;
    // Red, green and blue are compared and alpha is left out. At a tolerance of 8, 100 against 108
    // still matches and 100 against 109 does not.
    for (size_t c = 0; c < 3; ++c)
      differs = differs || std::abs(int(a.rgba[p * 4 + c]) - int(b.rgba[p * 4 + c])) > tolerance;
    mask[p] = differs;
  }
  return mask;
}

int countTrue(const std::vector<bool>& mask) {
  int n = 0;
  for (bool b : mask) n += b ? 1 : 0;
  return n;
}

std::string compareWithReference(const FrameImage& image, const std::string& name) {
  if (image.rgba.empty()) return "no image";
  fs::path actualDir = fs::path(LIFTYARD_GENERATED_DIR).parent_path() / "render-actual";
  fs::create_directories(actualDir);
  std::string error;
  writePng((actualDir / (name + ".png")).string(), image.width, image.height, image.rgba, &error);
  fs::path reference = fs::path(LIFTYARD_SOURCE_DIR) / "tests/host/render/reference" / (name + ".png");
  const char* update = std::getenv("LIFTYARD_UPDATE_REFERENCES");
  // Only the exact value "1" switches to writing; the frame then becomes the reference and passes
  // without being compared.
  if (update && std::string(update) == "1") {
    if (!writePng(reference.string(), image.width, image.height, image.rgba, &error)) return error;
    return "";
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(reference.string().c_str(), &w, &h, &channels, 4);
  if (!data) return "no reference image " + reference.string() + " (LIFTYARD_UPDATE_REFERENCES=1 writes it)";
  FrameImage stored{w, h, std::vector<unsigned char>(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4)};
  stbi_image_free(data);
  if (w != image.width || h != image.height)
    return "size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " against the reference's " +
           std::to_string(w) + "x" + std::to_string(h);
  int differing = countTrue(differingPixels(image, stored));
  // Integer division: a 320x240 frame has 76800 pixels and may differ in 76, while a frame under
  // 1000 pixels may differ in none.
  int allowed = image.width * image.height / 1000;
  if (differing > allowed)
    return std::to_string(differing) + " pixels differ from " + reference.string() + " (at most " +
           std::to_string(allowed) + " may); the frame is in " + (actualDir / (name + ".png")).string();
  return "";
}

Vec2 projectToPixel(const Camera& camera, Vec3 world, int width, int height) {
  Vec4 clip = camera.projection(static_cast<float>(width) / static_cast<float>(height)) * camera.view() * Vec4(world, 1.f);
  Vec2 ndc = Vec2(clip) / clip.w;
  // Dividing by w leaves -1 to 1 across the view. Y is flipped because pixel rows count downwards:
  // in a 200x100 image the centre (0, 0) lands at (100, 50), and y = 1 lands on row 0.
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - ndc.y * 0.5f) * static_cast<float>(height)};
}

}  // namespace ly
