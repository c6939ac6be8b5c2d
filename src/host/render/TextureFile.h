#pragma once
// Surface texture files: square PNG images of the size every surface texture shares, read whole.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ly {

struct TextureImage {
  static constexpr int kSize = 256;  // texels per side of every surface texture
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // rows top first
};

// Reads a surface texture; false with *error naming the file and what is wrong with it (missing,
// not a PNG, damaged, or not kSize texels square).
bool readTextureFile(const std::filesystem::path& file, TextureImage& out, std::string* error);

// The asset path of a surface texture's file: "asphalt" is "textures/asphalt.png".
std::string surfaceTexturePath(const std::string& name);
// The named surface texture, read the first time it is asked for and kept; nullptr when its file
// cannot be used, with *problem saying why (logged once, the first time).
std::shared_ptr<const TextureImage> surfaceTexture(const std::string& name, std::string* problem);

}  // namespace ly
