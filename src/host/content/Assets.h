#pragma once
// Where the game's content lives. Relative asset paths ("scenes/demo.json", "sounds/horn.wav")
// are looked up in the generated folder (clips the build makes), then in the assets folder.
// Content is kept inside these folders: an asset path is relative and never climbs out with
// "..", a symlink is followed only while it stays inside its folder, and only regular files are
// read, up to a size limit.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace ly {

// $LIFTYARD_ASSETS, else the source tree's assets/ folder.
std::filesystem::path assetsRoot();
// The folder the build writes generated assets into (sounds); empty when unknown.
std::filesystem::path generatedAssetsRoot();
// Where a relative asset path is looked up, for messages: in the generated folder when the file is
// there, else in the assets folder. The result may not exist.
std::filesystem::path assetPath(const std::string& relative);
// The asset path ("scenes/demo.json") of a file inside the assets folder; empty for a file outside.
// The file's own name is kept as written (a symlink is not followed), its folders are resolved.
std::string assetRelativePath(const std::filesystem::path& file);

// A file that exists but is not read: outside the assets folders, not a regular file, too large.
// what() says why, without the file's name (callers name it as they know it).
class RefusedFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why an asset path as written in content is refused ("" when it is fine): empty, absolute,
// climbing out with "..", or holding a backslash or NUL.
std::string assetPathProblem(const std::string& relative);

// A whole file; nullopt when there is no such file. Throws RefusedFile for a file that is not a
// regular file (a folder, FIFO, device) or holds more than `limit` bytes.
std::optional<std::string> readTextFile(const std::filesystem::path& file, size_t limit);
// The same for an asset path, inside the generated or the assets folder. Throws RefusedFile also
// for a path that assetPathProblem refuses or that a symlink leads out of its folder.
std::optional<std::string> readAsset(const std::string& relative, size_t limit);

}  // namespace ly
