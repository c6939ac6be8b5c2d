#pragma once
// Surface looks. A material is shared by every renderer that names it in content ("truckBody"),
// so switching its emission lights all of them; a renderer whose colour code changes gets its own
// copy first (MeshRenderer::material()), so one cargo turning green leaves the others blue.
#include <memory>
#include <set>
#include <string>

#include "host/core/Color.h"

namespace ly {

// The keyword that switches a material's emission on.
inline constexpr const char* kEmissionKeyword = "_EMISSION";

class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}

  // The shared material of that name, made white on first use.
  static std::shared_ptr<Material> shared(const std::string& name);
  // An unshared copy (a renderer's own instance); its name gets " (Instance)".
  std::shared_ptr<Material> clone() const;

  const std::string& name() const { return name_; }

  Color color{255, 255, 255, 255};
  // Added to the lit colour while the "_EMISSION" keyword is on; its alpha is unused.
  Color emissionColor{0, 0, 0, 255};
  // 0 = matte, 1 = a tight bright highlight.
  float smoothness = 0.3f;
  // A surface texture ("asphalt", from textures/asphalt.png) multiplied with the colour, projected
  // onto the mesh from its three sides; "" for none. It repeats every textureScale metres.
  std::string texture;
  float textureScale = 2.f;

  void enableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
  void disableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool isKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
  bool emissive() const { return isKeywordEnabled(kEmissionKeyword); }
  const std::set<std::string>& keywords() const { return keywords_; }

 private:
  std::string name_;
  std::set<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace ly
