#pragma once
// The game's start-up, shared by `liftyard play`, `liftyard sim` and the scene tests: the world,
// every component type, the build list as the world's scene loader, and the saved data.
#include <cstdint>
#include <string>
#include <vector>

#include "host/content/BuildList.h"
#include "host/content/ContentLoader.h"
#include "host/core/World.h"

namespace ly {

struct GameOptions {
  std::string dataDir;  // --data-dir; empty: the default data folder
  uint32_t seed = 1;
};

class Game {
 public:
  // Throws LoadError when the build list is wrong.
  explicit Game(const GameOptions& options = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  World& world() { return world_; }
  const BuildList& buildList() const { return buildList_; }
  const ContentFiles& files() const { return files_; }

  // Starts a scene: a build-list name, or the path of a scene file (from the working folder or
  // the assets folder). Throws LoadError, or std::runtime_error for a name that is neither.
  void start(const std::string& scene);
  void start(int buildIndex);
  // Ends the game: preferences are flushed (once; the destructor calls it too).
  void quit();

 private:
  void startFile(const std::string& path);

  ContentFiles files_;
  std::vector<std::string> levelProblems_;  // filled while buildList_ is read, so declared first
  BuildList buildList_;
  World world_;
  bool quit_ = false;
};

}  // namespace ly
