/*
 * Joins one database with the preferences and level progress kept in it, so that a switch of
 * database is followed by reading both again. Both are built on database_, which is declared
 * before them so that it is made first and destroyed last. A flush first copies the display
 * settings into the preferences, and a load ends by restoring them from there.
 */
#include "host/store/SaveStore.h"

#include "host/content/ContentLoader.h"
#include "host/core/Log.h"
#include "host/store/DisplayPreferences.h"

namespace ly {

SaveStore::SaveStore(World& world) : preferences_(database_), progress_(database_, world) {
  progress_.loadLevelList(ContentFiles::disk());
  world.addSceneChangeListener([this] { flush(); });
}

SaveStore::~SaveStore() { flush(); }

void SaveStore::open(const std::filesystem::path& dataFolder) {
  database_.openFolder(dataFolder);
  readAll();
}

void SaveStore::openInMemory() {
  database_.openInMemory();
  readAll();
}

bool SaveStore::flush() {
  storeDisplayPreferences(preferences_);
  return preferences_.flush();
}

void SaveStore::readAll() {
  try {
    preferences_.load();
    progress_.load();
  } catch (const StoreError& e) {
    // Logged before the switch to memory, because file() is empty once the database is there.
    Log::error("store", "cannot read " + database_.file().string() + " (" + e.what() +
                            "): settings and progress are kept only until the game quits");
    database_.openInMemory();
    preferences_.load();
    progress_.load();
  }
  restoreDisplayPreferences(preferences_);
}

SaveStore& openSaveStore(World& world, const std::filesystem::path& dataFolder) {
  SaveStore& store = world.system<SaveStore>();
  store.open(dataFolder);
  return store;
}

Preferences& preferences(World& world) { return world.system<SaveStore>().preferences(); }
LevelProgress& levelProgress(World& world) { return world.system<SaveStore>().progress(); }

}  // namespace ly
