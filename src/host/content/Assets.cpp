#include "host/content/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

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

std::string assetRelativePath(const std::filesystem::path& file) {
  std::error_code ec;
  auto full = std::filesystem::weakly_canonical(file, ec);
  auto root = std::filesystem::weakly_canonical(assetsRoot(), ec);
  auto rel = full.lexically_relative(root);
  if (ec || rel.empty() || *rel.begin() == "..") return "";
  return rel.generic_string();
}

std::optional<std::string> readTextFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace ly
