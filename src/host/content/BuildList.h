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

  // Reads and checks levels.json. Throws LoadError. With `levelProblems` given, a level naming no
  // scene of the build list is left out of the levels and described there instead of failing.
  static BuildList load(const ContentFiles& files = ContentFiles::disk(), std::vector<std::string>* levelProblems = nullptr);
  static BuildList parse(const std::string& file, const std::string& text, std::vector<std::string>* levelProblems = nullptr);

  const std::vector<BuildEntry>& scenes() const { return scenes_; }
  const std::vector<std::string>& levels() const { return levels_; }
  // -1 when no scene has that name / file.
  int indexOf(const std::string& name) const;
  int indexOfFile(const std::string& file) const;
  // nullptr when out of range.
  const BuildEntry* at(int index) const;
  std::vector<std::string> sceneNames() const;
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

// Why the build list cannot meet a request ("no scene named ..."), or "" when it can.
std::string sceneRequestProblem(const BuildList& list, const SceneRequest& request);

// The world's scene loader: loads requests by build index or by name from the list. A scene that
// fails to load logs one error and leaves the world empty.
World::SceneLoader buildListSceneLoader(BuildList list, ContentFiles files);
// The world's check before it leaves a scene: a request the list cannot meet keeps the scene.
World::SceneCheck buildListSceneCheck(BuildList list);

}  // namespace ly
