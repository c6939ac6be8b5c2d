#pragma once
// Scene and prefab files (JSON; // and /* */ comments allowed).
//
// A scene file:   {"name": "demo", "objects": [OBJECT, ...]}
// A prefab file:  OBJECT
// OBJECT:         {"name": "Truck", "tag": "Player", "active": true,
//                  "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//                  "components": [{"type": "TypeName", "enabled": false, "<field>": value, ...}],
//                  "children": [OBJECT, ...]}
//                 Only "name" is required. Position, rotation and scale are local to the parent.
// A prefab copy:  {"prefab": "prefabs/truck.json", "name": ..., "tag": ..., "active": ...,
//                  "position": ..., "rotation": ..., "scale": ..., "overrides": {...}}
//                 in place of an OBJECT (also inside a prefab, and a prefab file may itself be a
//                 copy of another prefab). The copy's own keys replace those of the prefab's root.
// Overrides:      {"TARGET": {...}, ...} where TARGET is a path below the copy's root ("" is the
//                 root itself, "Cab/Door" a descendant), optionally followed by "#TypeName" for the
//                 first component of that type on that object:
//                   "Cab/Door": {"active": false, "position": [0, 1, 0]}   (tag, active, position,
//                                                                           rotation, scale)
//                   "Cab/Door#DoorHinge": {"openAngle": 80, "enabled": false}  (fields, enabled)
//                 An override replaces the prefab's value of that field; objects inside nested
//                 copies are reached by their paths as well.
// A group prefab: {"objects": [OBJECT, ...]}, several objects placed side by side by one copy
//                 {"prefab": "prefabs/kit.json", "overrides": {...}}; the override paths start with
//                 an object's name ("Power#ONOFFTruckCrane"), and the group's own references are
//                 relative to its objects, as a scene's are to its root objects.
// A repeat:       "repeat": {"count": N, "offset": [x, y, z]} on an OBJECT or a prefab copy makes
//                 N copies named with "{i}" in the name replaced by 0 .. N-1, copy i at position +
//                 i * offset (the sums made in double, then stored as floats).
// References:     {"ref": "Path/To/Object"} for an object or node field, {"ref": "Path",
//                 "component": "TypeName"} for a component field (without "component", the first
//                 component on the object that fits the field). Paths are relative to the root of
//                 the file the value is written in: a scene's root objects, or a prefab's root
//                 object ("" is the prefab root itself). An override's references are written in
//                 the placing file, so they are relative to that file's root.
//
// Loading runs inside World::beginLoad/endLoad, so creation hooks run once every object exists
// and every reference is wired. A file that is wrong stops the load with one LoadError naming the
// file, the JSON pointer of the offending value and what was expected; nothing the failed load
// made stays in the world (its objects are destroyed before any of their hooks ran). Setting a
// run-time field is such an error; a value outside its field's range is not (see warnings()).
// Loads are bounded (ContentLimits.h): nesting, objects and bodies past a limit fail the same way.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

class LoadError : public std::runtime_error {
 public:
  // what(): "file: /json/pointer: message" (the pointer part is left out when empty).
  LoadError(std::string file, std::string pointer, std::string message);
  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  std::string pointer_;
  std::string message_;
};

// Where content files come from, by relative asset path ("prefabs/truck.json").
class ContentFiles {
 public:
  using Reader = std::function<std::optional<std::string>(const std::string& path)>;
  ContentFiles(Reader reader, std::function<std::string(const std::string&)> where);
  // Files on disk, found through assetPath().
  static ContentFiles disk();
  // Files held in memory, for tests and tools.
  static ContentFiles memory(std::map<std::string, std::string> files);

  // The text of a file; nullopt when there is no such file. Throws LoadError naming the file for
  // one that is refused (outside the assets folders, not a regular file, too large).
  std::optional<std::string> read(const std::string& path) const;
  // Where a path is looked up, for messages about missing files.
  std::string where(const std::string& path) const { return where_(path); }

 private:
  Reader reader_;
  std::function<std::string(const std::string&)> where_;
};

// Parses content JSON with comments allowed; a syntax error becomes a LoadError with its line
// and column, and so does text past the size or nesting limits (ContentLimits.h).
Json parseContent(const std::string& file, const std::string& text);

// A JSON pointer token: "~" and "/" escaped.
std::string pointerToken(const std::string& key);

class ContentLoader {
 public:
  explicit ContentLoader(World& world, ContentFiles files = ContentFiles::disk());

  struct Scene {
    std::string name;
    std::vector<GameObject*> roots;
  };
  // Adds the objects of a scene file to the world. Throws LoadError.
  Scene loadScene(const std::string& path);
  // The same from text already read; `file` names it in messages.
  Scene loadSceneText(const std::string& file, const std::string& text);
  // Adds a copy of a prefab under `parent` (a root object when null). Throws LoadError.
  GameObject& loadPrefab(const std::string& path, Transform* parent = nullptr);

  // Checks a scene or prefab file by loading it and throwing the result away before any hook
  // runs; the components' content warnings join warnings(). Throws LoadError.
  void checkScene(const std::string& path);
  void checkPrefab(const std::string& path);

  // "file: /json/pointer: message" for every value this loader read that lies outside its
  // field's range (such values load as written), and "file: Object/Path: message" for what a
  // checked file's components warn of.
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  World& world_;
  ContentFiles files_;
  std::vector<std::string> warnings_;
};

}  // namespace ly
