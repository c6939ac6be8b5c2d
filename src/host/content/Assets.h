#pragma once
// Where the game's content lives. Relative asset paths ("scenes/demo.json", "sounds/horn.wav")
// are looked up in the generated folder (clips the build makes), then in the assets folder.
#include <filesystem>
#include <string>

namespace ly {

// $LIFTYARD_ASSETS, else the source tree's assets/ folder.
std::filesystem::path assetsRoot();
// The folder the build writes generated assets into (sounds); empty when unknown.
std::filesystem::path generatedAssetsRoot();
// The full path of a relative asset path; an absolute path is returned as it is. The result may
// not exist: callers report a missing asset with the path they were given.
std::filesystem::path assetPath(const std::string& relative);

}  // namespace ly
