/*
 * Keeps surface textures as layers of one GL array texture, so meshes with different surfaces can
 * share a draw. layerOf loads a picture the first time its name is asked for and remembers the
 * layer, or -1 for none. Layers are handed out in order and not given back.
 */
#include "host/render/SurfaceTextures.h"

#include "host/render/Gl.h"

#include "host/content/Assets.h"
#include "host/core/Log.h"
#include "host/render/TextureFile.h"

namespace ly {

SurfaceTextures::SurfaceTextures() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, TextureImage::kSize, TextureImage::kSize, kLayers, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  // Until a texture is loaded the smaller levels are made from the empty layers.
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Surface coordinates are positions on the mesh, negative or beyond 1 as well, so the picture
  // has to tile.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

SurfaceTextures::~SurfaceTextures() { glDeleteTextures(1, &texture_); }

int SurfaceTextures::layerOf(const std::string& name) {
  if (name.empty()) return -1;
  if (auto it = layers_.find(name); it != layers_.end()) return it->second;
  int& layer = layers_[name];
  // Stored before loading, so a name that fails is neither loaded nor logged again.
  layer = -1;
  std::shared_ptr<const TextureImage> image = surfaceTexture(name, nullptr);
  if (!image) return layer;
  if (used_ >= kLayers) {
    Log::error("render", assetPath(surfaceTexturePath(name)).string() + ": more than " + std::to_string(kLayers) +
                             " surface textures in use; drawn without it");
    return layer;
  }
  layer = used_++;
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, image->width, image->height, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                  image->rgba.data());
  // The smaller levels still show the layer's old content until they are rebuilt.
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  return layer;
}

}  // namespace ly
