#include "host/content/Assets.h"

#include <cstdlib>

namespace ly {

std::filesystem::path assetsRoot() {
  if (const char* env = std::getenv("LIFTYARD_ASSETS"); env && *env) return env;
  return std::filesystem::path(LIFTYARD_SOURCE_DIR) / "assets";
}

std::filesystem::path generatedAssetsRoot() {
  if (const char* env = std::getenv("LIFTYARD_GENERATED_ASSETS"); env && *env) return env;
  return std::filesystem::path(LIFTYARD_GENERATED_DIR);
}

std::filesystem::path assetPath(const std::string& relative) {
  std::filesystem::path p(relative);
  if (p.is_absolute()) return p;
  std::filesystem::path generated = generatedAssetsRoot();
  if (!generated.empty() && std::filesystem::exists(generated / p)) return generated / p;
  return assetsRoot() / p;
}

}  // namespace ly
