/*
 * Turns a texture name into decoded RGBA pixels, with a reason in words when that fails.
 * surfaceTexture() checks the path built from the name, has readTextureFile() read and decode the
 * file, and keeps the outcome in a cache that lasts as long as the process. Later requests for
 * that name are answered from the cache, so a file changed on disk meanwhile is not noticed.
 */
#include "host/render/TextureFile.h"

#include <png.h>

#include <map>

#include "host/content/Assets.h"
#include "host/core/Log.h"

namespace ly {

namespace {
// A surface texture is 256 KB of pixels; its file is never larger.
constexpr size_t kFileLimit = 4u << 20;
}  // namespace

bool readTextureFile(const std::filesystem::path& file, TextureImage& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return false;
  };
  std::optional<std::string> bytes;
  try {
    bytes = readTextFile(file, kFileLimit);
  } catch (const RefusedFile& refused) {
    return fail(refused.what());
  }
  if (!bytes) return fail("no such file");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes->data(), bytes->size())) {
    std::string why = image.message[0] ? image.message : "not a PNG image";
    png_image_free(&image);
    return fail("not a readable PNG image (" + why + ")");
  }
  // Only the header has been read so far, so an image of the wrong size is refused before its
  // pixels get any memory.
  if (image.width != TextureImage::kSize || image.height != TextureImage::kSize) {
    std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
    png_image_free(&image);
    return fail("expected " + std::to_string(TextureImage::kSize) + " x " + std::to_string(TextureImage::kSize) +
                " pixels, got " + size);
  }
  // The format must be set before PNG_IMAGE_SIZE, which depends on it: 256 x 256 x 4 channels
  // makes 262144 bytes.
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::string why = image.message[0] ? image.message : "unknown fault";
    png_image_free(&image);
    return fail("damaged PNG image (" + why + ")");
  }
  // The output is touched only from here on, so a failed read leaves the caller's image as it was.
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba = std::move(pixels);
  return true;
}

std::string surfaceTexturePath(const std::string& name) { return "textures/" + name + ".png"; }

std::shared_ptr<const TextureImage> surfaceTexture(const std::string& name, std::string* problem) {
  struct Loaded {
    std::shared_ptr<const TextureImage> image;
    std::string problem;
  };
  // Failures are kept too, so a bad file is reported once.
  static std::map<std::string, Loaded> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    Loaded loaded;
    const std::string relative = surfaceTexturePath(name);
    if (std::string why = assetPathProblem(relative); !why.empty()) {
      loaded.problem = "texture \"" + name + "\": " + why;
    } else {
      auto image = std::make_shared<TextureImage>();
      // The image is handed over only after a full read; a null image is what marks a failed entry
      // below.
      if (readTextureFile(assetPath(relative), *image, &loaded.problem)) loaded.image = std::move(image);
    }
    if (!loaded.image) Log::error("render", loaded.problem + "; drawn without it");
    it = cache.emplace(name, std::move(loaded)).first;
  }
  // Set on cached answers too, and emptied when the texture is usable.
  if (problem) *problem = it->second.problem;
  return it->second.image;
}

}  // namespace ly
