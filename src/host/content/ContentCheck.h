#pragma once
// `liftyard validate`: loads content files without running them and collects what is wrong.
#include <filesystem>
#include <string>
#include <vector>

namespace ly {

struct ContentReport {
  int filesChecked = 0;
  std::vector<std::string> problems;  // one message per unsound file
  std::vector<std::string> warnings;  // values outside their field's range, each once
};

// Checks a file or every content file under a folder: the build list (levels.json, with the
// scene files it names) and each .json file inside a "scenes" or "prefabs" folder. A file is a
// scene when it sits in a "scenes" folder or has an "objects" array, otherwise a prefab.
// Component types must be registered first.
ContentReport checkContent(const std::filesystem::path& target);

}  // namespace ly
