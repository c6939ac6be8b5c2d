#pragma once
// The surface textures materials name ("asphalt"), as layers of one GL texture array so meshes of
// different surfaces still share an instanced draw. A texture is read from "textures/NAME.png" the
// first time a material asks for it; a file that cannot be used is reported once, naming it, and
// the surfaces that name it are drawn in their plain colour. Made and used while its GL context
// is current.
#include <string>
#include <unordered_map>

namespace ly {

class SurfaceTextures {
 public:
  static constexpr int kLayers = 16;
  SurfaceTextures();
  ~SurfaceTextures();
  SurfaceTextures(const SurfaceTextures&) = delete;
  SurfaceTextures& operator=(const SurfaceTextures&) = delete;

  // The layer holding the named texture, -1 for none ("" or a file that cannot be used).
  int layerOf(const std::string& name);
  unsigned texture() const { return texture_; }

 private:
  unsigned texture_ = 0;
  int used_ = 0;
  std::unordered_map<std::string, int> layers_;
};

}  // namespace ly
