/*
 * Keeps the order of the levels and what the player has done in each, answering queries from
 * memory and sending every change on to the save database. The setters update the record first and
 * the database second, so a change that could not be saved still holds until the next load().
 * Records are not tied to the level list: a level missing from the list can still have progress.
 */
#include "host/store/LevelProgress.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "host/core/Log.h"
#include "host/content/BuildList.h"
#include "host/core/World.h"
#include "host/store/SaveDatabase.h"

namespace ly {

void LevelProgress::loadLevelList(const ContentFiles& files) {
  levels_.clear();
  try {
    // A level naming no scene is left out; the game says so once, when it reads the list itself.
    std::vector<std::string> leftOut;
    // The list is already empty here, so a load that throws leaves no levels rather than the
    // previous ones.
    levels_ = BuildList::load(files, &leftOut).levels();
  } catch (const LoadError& e) {
    Log::error("store", std::string(e.what()) + "; there are no levels");
  }
}

int LevelProgress::levelIndex(std::string_view level) const {
  // A name listed twice gives its first position.
  auto it = std::find(levels_.begin(), levels_.end(), level);
  return it == levels_.end() ? -1 : static_cast<int>(it - levels_.begin());
}

const std::string& LevelProgress::runningLevel() const { return world_.activeSceneName(); }

void LevelProgress::loadLevel(const std::string& level) { world_.requestScene(level); }

bool LevelProgress::completed(std::string_view level) const {
  // Looked up with find, so asking about an unknown level does not create a record for it.
  auto it = records_.find(level);
  return it != records_.end() && it->second.completed;
}

void LevelProgress::setCompleted(const std::string& level, bool done) {
  // Creates the record when the level has none yet, with no flags set.
  records_[level].completed = done;
  db_.write("the progress of level \"" + level + "\"", [&] {
    // The statement is a temporary that is finalized at the end of this expression, before the
    // transaction commits. The braces turn the bool into 0 or 1, the two numbers storedFlag()
    // accepts when the row is read back.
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
    // Level and flag together are the table's key, so setting a flag again replaces its row.
    SaveStatement(db_, "INSERT OR REPLACE INTO level_flags(level, flag, value) VALUES(?1, ?2, ?3)")
        .bind(1, level)
        .bind(2, name)
        .bind(3, int64_t{value})
        .run();
  });
}

namespace {
// A stored flag is the whole number 0 or 1; anything else is a damaged record.
std::optional<bool> storedFlag(const SaveStatement& row, int column) {
  auto v = row.value(column);
  // The type is checked before the number is taken: text, a fraction such as 0.5 or a NULL counts
  // as damaged, and so does the whole number 2 below.
  if (!v || !std::holds_alternative<int64_t>(*v)) return std::nullopt;
  int64_t n = std::get<int64_t>(*v);
  if (n != 0 && n != 1) return std::nullopt;
  return n == 1;
}
}  // namespace

void LevelProgress::load() {
  records_.clear();
  // Damaged records read as not set and stay in the file untouched; one line says how many.
  int damaged = 0;
  std::string first;
  auto note = [&](const std::string& what) {
    if (damaged++ == 0) first = what;
  };
  // The records are already cleared, so a StoreError thrown from here on leaves only the rows read
  // before it.
  SaveStatement levels(db_, "SELECT level, completed FROM level_progress");
  while (levels.step()) {
    if (auto done = storedFlag(levels, 1))
      records_[levels.text(0)].completed = *done;
    else
      note("level \"" + levels.text(0) + "\" completed holds \"" + levels.text(1) + "\"");
  }
  SaveStatement flags(db_, "SELECT level, flag, value FROM level_flags");
  while (flags.step()) {
    if (auto value = storedFlag(flags, 2))
      records_[flags.text(0)].flags[flags.text(1)] = *value;
    else
      note("level \"" + flags.text(0) + "\" flag \"" + flags.text(1) + "\" holds \"" + flags.text(2) + "\"");
  }
  if (damaged)
    Log::error("store", db_.file().string() + ": " + std::to_string(damaged) + " damaged level-progress record" +
                            (damaged == 1 ? "" : "s") + " read as not set (" + first + ")");
}

}  // namespace ly
