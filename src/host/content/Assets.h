#pragma once
// Where the game's content lives. Relative asset paths ("scenes/demo.json", "sounds/horn.wav")
// are looked up in the generated folder (clips the build makes), then in the assets folder.
#include <filesystem>
#include <optional>
#include <string>

namespace ly {

// $LIFTYARD_ASSETS, else the source tree's assets/ folder.
std::filesystem::path assetsRoot();
// The folder the build writes generated assets into (sounds); empty when unknown.
std::filesystem::path generatedAssetsRoot();
// The full path of a relative asset path; an absolute path is returned as it is. The result may
// not exist: callers report a missing asset with the path they were given.
std::filesystem::path assetPath(const std::string& relative);
// The asset path ("scenes/demo.json") of a file inside the assets folder; empty for a file outside.
std::string assetRelativePath(const std::filesystem::path& file);
// A whole file as text; nullopt when it cannot be read.
std::optional<std::string> readTextFile(const std::filesystem::path& file);

}  // namespace ly
