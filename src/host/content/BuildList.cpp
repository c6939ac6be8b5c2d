/*
 * Turns levels.json into a checked list of scenes and levels, and loads scenes from it on request.
 * Parsing stops at the first fault with a LoadError that points to the place in the document. The
 * world gets two callbacks made here, a check and a loader, which share one test for whether a
 * request can be met. Build indexes are positions in the scene list, so its order must be kept.
 */
#include "host/content/BuildList.h"

#include <set>

#include "host/content/Assets.h"
#include "host/content/Suggest.h"
#include "host/core/Log.h"

namespace ly {

BuildList BuildList::load(const ContentFiles& files, std::vector<std::string>* levelProblems) {
  std::optional<std::string> text = files.read(kFile);
  if (!text) throw LoadError(kFile, "", "no such file (looked for " + files.where(kFile) + ")");
  return parse(kFile, *text, levelProblems);
}

BuildList BuildList::parse(const std::string& file, const std::string& text, std::vector<std::string>* levelProblems) {
  Json doc = parseContent(file, text);
  // Throws every time, so the code after a failed check is not reached and may rely on what was
  // checked.
  auto fail = [&](const std::string& pointer, const std::string& message) { throw LoadError(file, pointer, message); };
  if (!doc.is_object()) fail("", "expected {\"build\": [...], \"levels\": [...]}, got " + jsonKind(doc));
  for (auto& [key, value] : doc.items())
    if (key != "build" && key != "levels") fail("/" + pointerToken(key), "unknown key \"" + key + "\" (the file has build, levels)");
  // Points at "build" when it has the wrong type, and at the whole document when it is absent.
  if (!doc.contains("build") || !doc["build"].is_array())
    fail(doc.contains("build") ? "/build" : "", "expected a \"build\" array of {\"name\", \"file\"}");
  BuildList list;
  std::set<std::string> seen;
  const Json& build = doc["build"];
  for (size_t i = 0; i < build.size(); ++i) {
    std::string at = "/build/" + std::to_string(i);
    const Json& e = build[i];
    if (!e.is_object()) fail(at, "expected {\"name\": ..., \"file\": ...}, got " + jsonKind(e));
    for (auto& [key, value] : e.items())
      if (key != "name" && key != "file") fail(at + "/" + pointerToken(key), "unknown key \"" + key + "\" (an entry has name, file)");
    for (const char* key : {"name", "file"})
      if (!e.contains(key) || !e[key].is_string() || e[key].get<std::string>().empty())
        fail(e.contains(key) ? at + "/" + key : at, std::string("expected a non-empty \"") + key + "\" string");
    BuildEntry entry{e["name"].get<std::string>(), e["file"].get<std::string>()};
    if (std::string problem = assetPathProblem(entry.file); !problem.empty()) fail(at + "/file", problem);
    // Names must be unique, because requests and levels find a scene by name. Two entries may
    // share a file.
    if (!seen.insert(entry.name).second) fail(at + "/name", "a second scene named \"" + entry.name + "\"");
    list.scenes_.push_back(std::move(entry));
  }
  if (list.scenes_.empty()) fail("/build", "expected at least one scene");
  // Levels are optional and come after the scenes, as each one is looked up in the finished list.
  if (doc.contains("levels")) {
    const Json& levels = doc["levels"];
    if (!levels.is_array()) fail("/levels", "expected an array of scene names, got " + jsonKind(levels));
    for (size_t i = 0; i < levels.size(); ++i) {
      // A level that is not a string fails even when levelProblems is given; only an unknown name
      // is tolerated.
      if (!levels[i].is_string()) fail("/levels/" + std::to_string(i), "expected a scene name, got " + jsonKind(levels[i]));
      std::string name = levels[i].get<std::string>();
      if (list.indexOf(name) < 0) {
        std::string pointer = "/levels/" + std::to_string(i);
        std::string message = "no scene named \"" + name + "\" in the build list" + suggestion(name, list.sceneNames());
        if (!levelProblems) fail(pointer, message);
        // The LoadError is built only for its text and not thrown; the loop then goes on with the
        // next level.
        levelProblems->push_back(LoadError(file, pointer, message + "; the level is left out").what());
        continue;
      }
      list.levels_.push_back(std::move(name));
    }
  }
  return list;
}

int BuildList::indexOf(const std::string& name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

// When several scenes share the file, the first one's index is returned.
int BuildList::indexOfFile(const std::string& file) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].file == file) return static_cast<int>(i);
  return -1;
}

// The pointer refers into the list's own storage, so it must not be kept longer than the list.
const BuildEntry* BuildList::at(int index) const {
  if (index < 0 || index >= static_cast<int>(scenes_.size())) return nullptr;
  return &scenes_[index];
}

std::vector<std::string> BuildList::sceneNames() const {
  std::vector<std::string> names;
  for (auto& s : scenes_) names.push_back(s.name);
  return names;
}

std::string BuildList::names() const {
  std::string out;
  for (auto& s : scenes_) out += (out.empty() ? "" : ", ") + s.name;
  return out;
}

// Throws before touching the world when the index is out of range, with a message such as "no
// scene at build index 7 (the build list has 2: demo, crane)".
void loadBuildScene(World& world, const BuildList& list, const ContentFiles& files, int index) {
  const BuildEntry* entry = list.at(index);
  if (!entry)
    throw LoadError(BuildList::kFile, "/build", "no scene at build index " + std::to_string(index) + " (the build list has " +
                                                    std::to_string(list.scenes().size()) + ": " + list.names() + ")");
  // Active before loading, so creation hooks see the scene they belong to.
  world.setActiveScene(index, entry->name);
  try {
    ContentLoader(world, files).loadScene(entry->file);
  } catch (...) {
    // Whatever was thrown, the world must not go on naming a scene that did not load; the
    // exception then travels on to the caller.
    world.setActiveScene(-1, "");
    throw;
  }
}

std::string sceneRequestProblem(const BuildList& list, const SceneRequest& request) {
  // An index of 0 or more decides alone and the name is ignored; a negative index means the
  // request goes by name.
  if (request.buildIndex >= 0) {
    if (list.at(request.buildIndex)) return "";
    return "no scene at build index " + std::to_string(request.buildIndex) + " (the build list has " +
           std::to_string(list.scenes().size()) + ": " + list.names() + ")";
  }
  if (list.indexOf(request.name) >= 0) return "";
  return "no scene named \"" + request.name + "\" in the build list" + suggestion(request.name, list.sceneNames()) +
         " (scenes: " + list.names() + ")";
}

World::SceneLoader buildListSceneLoader(BuildList list, ContentFiles files) {
  // The callback owns its copies of the list and the files, so it may outlive the caller's. Later
  // changes to the caller's list do not reach it.
  return [list = std::move(list), files = std::move(files)](World& world, const SceneRequest& request) {
    // Tested before loading, so indexOf() below cannot return -1.
    if (std::string problem = sceneRequestProblem(list, request); !problem.empty()) {
      Log::error("content", problem);
      world.setActiveScene(-1, "");
      return;
    }
    try {
      loadBuildScene(world, list, files, request.buildIndex >= 0 ? request.buildIndex : list.indexOf(request.name));
    } catch (const LoadError& e) {
      // The active scene was already reset by loadBuildScene(). Only LoadError is caught; other
      // exceptions pass through to the world.
      Log::error("content", e.what());
    }
  };
}

World::SceneCheck buildListSceneCheck(BuildList list) {
  // Uses the same test as the loader, so a request that passes here is refused there only if the
  // two were given different lists.
  return [list = std::move(list)](const SceneRequest& request) { return sceneRequestProblem(list, request); };
}

}  // namespace ly
