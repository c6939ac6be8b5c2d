#pragma once
// The build list and the level list, from assets/levels.json:
//   {"build": [{"name": "demo", "file": "scenes/demo.json"}, ...], "levels": ["Level 1", ...]}
// A scene's build index is its place in "build" (0 the main menu, 1 the selection scene); "levels"
// is the ordered list of playable levels the progress store walks through.
#include <string>
#include <vector>

#include "host/content/ContentLoader.h"

namespace ly {

struct BuildEntry {
  std::string name;
  std::string file;  // asset path of the scene file
};

class BuildList {
 public:
  static constexpr const char* kFile = "levels.json";

  // Reads and checks levels.json. Throws LoadError.
  static BuildList load(const ContentFiles& files = ContentFiles::disk());
  static BuildList parse(const std::string& file, const std::string& text);

  const std::vector<BuildEntry>& scenes() const { return scenes_; }
  const std::vector<std::string>& levels() const { return levels_; }
  // -1 when no scene has that name / file.
  int indexOf(const std::string& name) const;
  int indexOfFile(const std::string& file) const;
  // nullptr when out of range.
  const BuildEntry* at(int index) const;
  // "demo, crane, ..." for messages.
  std::string names() const;

 private:
  std::vector<BuildEntry> scenes_;
  std::vector<std::string> levels_;
};

// The build list the world's scenes come from, for components that ask which scenes exist; the
// game's start-up fills it.
class SceneCatalog : public WorldSystem {
 public:
  explicit SceneCatalog(World&) {}
  bool has(const std::string& name) const { return list.indexOf(name) >= 0; }
  BuildList list;
};

// Loads build-list scene `index` into the world (after clearing nothing: the caller clears) and
// makes it the active scene. Throws LoadError; on failure the active scene is none (-1).
void loadBuildScene(World& world, const BuildList& list, const ContentFiles& files, int index);

// The world's scene loader: loads requests by build index or by name from the list. A request
// that names no scene, or a scene that fails to load, logs one error and leaves the world empty.
World::SceneLoader buildListSceneLoader(BuildList list, ContentFiles files);

}  // namespace ly
