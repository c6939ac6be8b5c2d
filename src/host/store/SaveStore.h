#pragma once
// The game's saved data for one world: preferences and level progress in one SQLite file in the
// data folder. Made on first use as a store in memory; the game and `liftyard sim` call
// openSaveStore once at start-up to put it on disk. It flushes preferences before every scene
// change and when the game quits (World::notifySceneChange), and once more when it goes away.
#include <filesystem>

#include "host/core/World.h"
#include "host/store/LevelProgress.h"
#include "host/store/Preferences.h"
#include "host/store/SaveDatabase.h"

namespace ly {

class SaveStore : public WorldSystem {
 public:
  explicit SaveStore(World& world);
  ~SaveStore() override;

  // Switches to the save file in `dataFolder` (see SaveDatabase::openFolder), reading what it holds.
  void open(const std::filesystem::path& dataFolder);
  void openInMemory();

  Preferences& preferences() { return preferences_; }
  LevelProgress& progress() { return progress_; }
  SaveDatabase& database() { return database_; }
  const SaveDatabase& database() const { return database_; }
  // Writes the graphics and display settings into the preferences, then flushes them.
  bool flush();

 private:
  void readAll();

  SaveDatabase database_;
  Preferences preferences_;
  LevelProgress progress_;
};

// The bootstrap's hook: the world's store, opened in `dataFolder` (resolveDataDir gives it).
SaveStore& openSaveStore(World& world, const std::filesystem::path& dataFolder);

// Shorthands for components: world.system<SaveStore>().preferences() and .progress().
Preferences& preferences(World& world);
LevelProgress& levelProgress(World& world);

}  // namespace ly
