/*
 * Sets up a world for play and loads its first scene. The constructor reads the build list, then
 * registers the components and gives the world its seed, scene loader, settings and save store,
 * all before start is called. A scene is looked up in the build list first and only then tried as
 * a file path. Quitting notifies the world once, however it is reached.
 */
#include "app/Game.h"

#include <filesystem>

#include "app/Components.h"
#include "host/content/Assets.h"
#include "host/content/BuildSettings.h"
#include "host/content/ContentLimits.h"
#include "host/content/Suggest.h"
#include "host/core/Log.h"
#include "host/store/DataFolder.h"
#include "host/store/SaveStore.h"

namespace ly {

namespace {
// A slash or a .json ending marks a path, so a mistyped scene name gets the list of names and a
// suggestion instead of a missing-file error.
bool looksLikePath(const std::string& s) {
  return s.find('/') != std::string::npos || std::filesystem::path(s).extension() == ".json";
}
}  // namespace

Game::Game(const GameOptions& options) : files_(ContentFiles::disk()), buildList_(BuildList::load(files_, &levelProblems_)) {
  // A level the build does not have is left out, said once; the rest of the game plays.
  for (const std::string& problem : levelProblems_) Log::error("content", problem);
  registerAllComponents();
  world_.random().seed(options.seed);
  world_.setSceneLoader(buildListSceneLoader(buildList_, files_));
  world_.system<SceneCatalog>().list = buildList_;
  useBuildSettings(world_, BuildSettings::load(files_));
  world_.setSceneCheck(buildListSceneCheck(buildList_));
  openSaveStore(world_, resolveDataDir(options.dataDir));
}

Game::~Game() { quit(); }

// Callers may quit explicitly and the destructor calls this again; the flag lets only the first
// call notify the world.
void Game::quit() {
  if (quit_) return;
  quit_ = true;
  world_.notifySceneChange();
}

void Game::start(int buildIndex) { loadBuildScene(world_, buildList_, files_, buildIndex); }

void Game::start(const std::string& scene) {
  if (int index = buildList_.indexOf(scene); index >= 0) return start(index);
  if (!looksLikePath(scene)) {
    std::vector<std::string> names;
    for (auto& s : buildList_.scenes()) names.push_back(s.name);
    throw std::runtime_error("no scene named \"" + scene + "\" in the build list" + suggestion(scene, names) +
                             " (scenes: " + buildList_.names() + "; or give the path of a scene file)");
  }
  startFile(scene);
}

void Game::startFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw LoadError(path, "", "is a folder; give a scene file or a build-list name");
  // A path from the working folder wins; inside the assets folder it is named as an asset path.
  bool local = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
  // An empty asset means the file is read straight from disk, under the size limit; otherwise it
  // is read through files_.
  std::string asset = local ? assetRelativePath(path) : assetPathProblem(path).empty() ? path : "";
  std::string label = asset.empty() ? path : asset;
  std::optional<std::string> text;
  try {
    text = asset.empty() ? readTextFile(path, limits::kContentFileBytes) : files_.read(asset);
  } catch (const RefusedFile& e) {
    throw LoadError(label, "", e.what());
  }
  if (!text) throw LoadError(label, "", "no such file (looked for " + files_.where(label) + " and in the working folder)");
  Json doc = parseContent(label, *text);
  int index = buildList_.indexOfFile(label);
  // Active before loading, so creation hooks see the scene they belong to.
  std::string name = doc.is_object() && doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>() : "";
  world_.setActiveScene(index, name);
  try {
    ContentLoader(world_, files_).loadSceneText(label, *text);
  } catch (...) {
    // Undoes the early activation, so a failed load leaves no scene marked active, and the
    // original exception goes on to the caller.
    world_.setActiveScene(-1, "");
    throw;
  }
}

}  // namespace ly
