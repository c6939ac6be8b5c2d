#pragma once
// Where the game keeps its saved data.
#include <filesystem>
#include <string>

namespace ly {

// The data folder: `commandLineDir` (from --data-dir) when given, else $LIFTYARD_DATA_DIR, else
// $XDG_DATA_HOME/liftyard, else ~/.local/share/liftyard. Empty when none can be worked out.
std::filesystem::path resolveDataDir(const std::string& commandLineDir = "");

// Makes what was just committed to the data folder last: nothing to do where the folder is on a
// disk; in the browser the folder lives in memory and is copied to the page's IndexedDB store.
void persistDataFolder();

}  // namespace ly
