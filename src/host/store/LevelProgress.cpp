#include "host/store/LevelProgress.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/content/BuildList.h"
#include "host/core/World.h"
#include "host/store/SaveDatabase.h"

namespace ly {

void LevelProgress::loadLevelList(const ContentFiles& files) {
  levels_.clear();
  try {
    levels_ = BuildList::load(files).levels();
  } catch (const LoadError& e) {
    Log::error("store", std::string(e.what()) + "; there are no levels");
  }
}

int LevelProgress::levelIndex(std::string_view level) const {
  auto it = std::find(levels_.begin(), levels_.end(), level);
  return it == levels_.end() ? -1 : static_cast<int>(it - levels_.begin());
}

const std::string& LevelProgress::runningLevel() const { return world_.activeSceneName(); }

void LevelProgress::loadLevel(const std::string& level) { world_.requestScene(level); }

bool LevelProgress::completed(std::string_view level) const {
  auto it = records_.find(level);
  return it != records_.end() && it->second.completed;
}

void LevelProgress::setCompleted(const std::string& level, bool done) {
  records_[level].completed = done;
  db_.write("the progress of level \"" + level + "\"", [&] {
    SaveStatement(db_, "INSERT OR REPLACE INTO level_progress(level, completed) VALUES(?1, ?2)")
        .bind(1, level)
        .bind(2, int64_t{done})
        .run();
  });
}

bool LevelProgress::flag(std::string_view level, std::string_view name) const {
  auto it = records_.find(level);
  if (it == records_.end()) return false;
  auto f = it->second.flags.find(name);
  return f != it->second.flags.end() && f->second;
}

void LevelProgress::setFlag(const std::string& level, const std::string& name, bool value) {
  records_[level].flags[name] = value;
  db_.write("flag \"" + name + "\" of level \"" + level + "\"", [&] {
    SaveStatement(db_, "INSERT OR REPLACE INTO level_flags(level, flag, value) VALUES(?1, ?2, ?3)")
        .bind(1, level)
        .bind(2, name)
        .bind(3, int64_t{value})
        .run();
  });
}

void LevelProgress::load() {
  records_.clear();
  SaveStatement levels(db_, "SELECT level, completed FROM level_progress");
  while (levels.step()) records_[levels.text(0)].completed = levels.integer(1) != 0;
  SaveStatement flags(db_, "SELECT level, flag, value FROM level_flags");
  while (flags.step()) records_[flags.text(0)].flags[flags.text(1)] = flags.integer(2) != 0;
}

}  // namespace ly
