#pragma once
// `liftyard validate`: loads content files without running them and collects what is wrong.
#include <filesystem>
#include <string>
#include <vector>

namespace ly {

struct ContentReport {
  int filesChecked = 0;
  std::vector<std::string> problems;  // one message per unsound file, or per folder or file not read
  std::vector<std::string> warnings;  // values outside their field's range, each once
  int notRead = 0;                    // of the problems, folders and files the walk could not read
};

// Checks a file or every content file under a folder: the build list (levels.json, with the
// scene files it names, each of which must be a scene) and each .json file inside a "scenes" or
// "prefabs" folder, with the prefabs and sound clips they name. A file is a scene when it sits in
// a "scenes" folder or has an "objects" array, otherwise a prefab. A folder or file that cannot be
// read is a problem too, named in the report. Component types must be registered first.
ContentReport checkContent(const std::filesystem::path& target);

}  // namespace ly
