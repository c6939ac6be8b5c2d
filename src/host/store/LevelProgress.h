#pragma once
// Level progress: the ordered list of levels, the level running now, and per level a completed
// flag and named boolean flags ("star_1", "star_2", ...). Every change is saved at once, each in
// its own transaction.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ly {

class ContentFiles;
class SaveDatabase;
class World;

class LevelProgress {
 public:
  LevelProgress(SaveDatabase& db, World& world) : db_(db), world_(world) {}

  // The levels in play order.
  const std::vector<std::string>& levels() const { return levels_; }
  void setLevels(std::vector<std::string> names) { levels_ = std::move(names); }
  // Reads the level list of the build list; a build list that cannot be read is logged and leaves
  // no levels.
  void loadLevelList(const ContentFiles& files);
  // Position in the level list, or -1.
  int levelIndex(std::string_view level) const;

  // The name of the scene running now.
  const std::string& runningLevel() const;
  // Asks the host to load the level's scene at the end of this frame.
  void loadLevel(const std::string& level);

  bool completed(std::string_view level) const;
  void setCompleted(const std::string& level, bool done);
  // A named flag of a level; false when never set.
  bool flag(std::string_view level, std::string_view name) const;
  void setFlag(const std::string& level, const std::string& name, bool value);

  // Replaces what is in memory with the database's; store internals.
  void load();

 private:
  struct Record {
    bool completed = false;
    std::map<std::string, bool, std::less<>> flags;
  };

  SaveDatabase& db_;
  World& world_;
  std::vector<std::string> levels_;
  std::map<std::string, Record, std::less<>> records_;
};

}  // namespace ly
