/*
 * Builds scenes and prefabs from JSON in a world, as one load that either succeeds whole or is
 * taken back. Text passes size and depth checks before it is parsed; a LoadSession then creates
 * the objects and components, but keeps field values pending so that the overrides of prefab
 * copies can still replace them. Only when the tree is complete are the fields set, and the
 * deferred reference wiring comes after that. Each file in use has a FileContext, which names it
 * in messages and resolves its paths. A check runs the same steps and then discards the objects.
 */
#include "host/content/ContentLoader.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>

#include "host/content/Assets.h"
#include "host/content/ContentLimits.h"
#include "host/content/Suggest.h"

namespace ly {

// Joins the parts as "file: pointer: message" and leaves the pointer out when it is empty. The
// base class is initialised before the members, so the strings are read here before they are moved
// from.
LoadError::LoadError(std::string file, std::string pointer, std::string message)
    : std::runtime_error(file + (pointer.empty() ? "" : ": " + pointer) + ": " + message),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      message_(std::move(message)) {}

ContentFiles::ContentFiles(Reader reader, std::function<std::string(const std::string&)> where)
    : reader_(std::move(reader)), where_(std::move(where)) {}

// Paths are resolved through the asset functions, and reading is capped at the size limit for a
// content file.
ContentFiles ContentFiles::disk() {
  return ContentFiles([](const std::string& path) { return readAsset(path, limits::kContentFileBytes); },
                      [](const std::string& path) { return assetPath(path).string(); });
}

// A refused file becomes a LoadError that names the path, so callers handle one kind of error. An
// empty result is passed on as it is and means that there is no such file.
std::optional<std::string> ContentFiles::read(const std::string& path) const {
  try {
    return reader_(path);
  } catch (const RefusedFile& e) {
    throw LoadError(path, "", e.what());
  }
}

// The reader keeps the map through a shared pointer, so copies of the returned object share one
// unchanging map instead of each copying every text.
ContentFiles ContentFiles::memory(std::map<std::string, std::string> files) {
  auto shared = std::make_shared<const std::map<std::string, std::string>>(std::move(files));
  return ContentFiles(
      [shared](const std::string& path) -> std::optional<std::string> {
        auto it = shared->find(path);
        if (it == shared->end()) return std::nullopt;
        return it->second;
      },
      [](const std::string& path) { return "memory:" + path; });
}

namespace {

// Walks the text once without building anything (nlohmann's SAX parser keeps its own stack on
// the heap), to refuse nesting past the limit before a tree is made that recursive code walks.
class DepthCheck final : public nlohmann::json_sax<Json> {
 public:
  bool tooDeep = false;
  std::string pointer;  // of the value that went past the limit

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(false); }
  // A key arrives only inside an object, so frames_ is not empty here. The key is kept because the
  // next value, if it opens too deep, needs it for its pointer.
  bool key(string_t& key) override {
    frames_.back().key = key;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_array() override { return close(); }
  // Stops the walk without setting tooDeep. The error is left for the real parse, which words it.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // One open array or object. For an array, index is the position of the element being read; for
  // an object, key is the member being read.
  struct Frame {
    bool array;
    size_t index = 0;
    std::string key;
  };
  bool value() {
    // Counts a finished element, so index names the next one. Members of an object are told apart
    // by key and need no count.
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }
  bool open(bool array) {
    // With a limit of 100, the container that would be the 101st open one is refused. The pointer
    // is put together from the open frames: in {"a": [1, [...]]} the inner array has the pointer
    // /a/1, because the 1 before it has already been counted.
    if (frames_.size() >= static_cast<size_t>(limits::kJsonDepth)) {
      tooDeep = true;
      for (auto& f : frames_) pointer += "/" + (f.array ? std::to_string(f.index) : pointerToken(f.key));
      return false;
    }
    frames_.push_back({array, 0, {}});
    return true;
  }
  bool close() {
    // The frame goes first, so that value() counts the closed container as an element of the one
    // around it.
    frames_.pop_back();
    return value();
  }
  std::vector<Frame> frames_;
};

}  // namespace

Json parseContent(const std::string& file, const std::string& text) {
  // The size is tested before either pass over the text, so an oversized text costs no parsing.
  if (text.size() > limits::kContentFileBytes)
    throw LoadError(file, "", "holds " + std::to_string(text.size()) + " bytes, more than the limit of " +
                                  std::to_string(limits::kContentFileBytes >> 20) + " MiB for a content file");
  DepthCheck depth;
  // The result is ignored on purpose: only tooDeep matters here, and broken JSON fails again in
  // the parse below. The last two arguments refuse trailing text and allow comments; they must
  // agree with those of Json::parse, or the two passes would accept different files.
  Json::sax_parse(text, &depth, Json::input_format_t::json, true, true);
  if (depth.tooDeep)
    throw LoadError(file, depth.pointer,
                    "arrays and objects nested deeper than the limit of " + std::to_string(limits::kJsonDepth));
  try {
    return Json::parse(text, nullptr, true, true);
  } catch (const Json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ...; last
    // read: '...'": the bytes read are left out, so a message never shows what a file holds.
    std::string what = e.what();
    if (size_t at = what.find("parse error at "); at != std::string::npos) what = what.substr(at + 15);
    if (size_t at = what.find("; last read: "); at != std::string::npos) what.erase(at);
    throw LoadError(file, "", "bad JSON at " + what);
  } catch (const Json::out_of_range& e) {
    // A number too large for any field: "[json.exception.out_of_range.406] number overflow ...".
    std::string what = e.what();
    if (size_t at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    throw LoadError(file, "", "bad JSON: " + what);
  }
}

// Escapes a key for use in a JSON pointer, where a slash separates the parts: "a/b~c" becomes
// "a~1b~0c". Without this, a key holding a slash would read as two levels.
std::string pointerToken(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

namespace {

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

std::string joinNames(const std::vector<std::string>& names) {
  std::string out;
  for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
  // An empty list gives "none", so a message never ends in nothing.
  return out.empty() ? "none" : out;
}

class LoadSession;

// One file's view while loading: messages name it, and its reference paths resolve from its root.
class FileContext final : public LoadContext {
 public:
  // The session owns its contexts and outlives their use; the reference lets a field's deferred
  // work reach the session's queue.
  FileContext(LoadSession& session, std::string file) : session_(session), file(std::move(file)) {}
  GameObject* resolve(const std::string& path) override;
  void defer(std::function<void()> fn) override;
  void assetProblem(const std::string& message) override;

  LoadSession& session_;
  std::string file;
  GameObject* prefabRoot = nullptr;      // set for a prefab copy
  std::vector<GameObject*> sceneRoots;   // the root objects of a scene file
};

// One field value waiting to be set. The value is a copy, since the JSON it came from may be a
// short-lived copy made for a repeat. ctx and pointer belong to the file that wrote the value, so
// an override is reported, and its references are resolved, in the placing file and not in the
// prefab.
struct PendingField {
  const FieldInfo* field;
  Json value;
  FileContext* ctx;
  std::string pointer;
};

// The values waiting for one component. An override edits this list instead of the component
// itself.
struct PendingComponent {
  Component* component;
  std::vector<PendingField> fields;
};

// "repeat" is listed here and among the placement keys only so that messages offer it: place()
// sends such an entry to placeRepeated, which removes the key before the entry comes back.
const char* const kObjectKeys[] = {"name", "tag", "active", "position", "rotation", "scale", "components", "children", "repeat"};
// There is no "components" or "children" here: a copy changes what its prefab holds through
// "overrides".
const char* const kPlacementKeys[] = {"prefab", "name", "tag", "active", "position", "rotation", "scale", "overrides", "repeat"};
const char* const kPoseKeys[] = {"tag", "active", "position", "rotation", "scale"};
const char* const kRepeatKeys[] = {"count", "offset"};
// A repeat makes at most this many copies: more is a typing slip, not scenery.
constexpr int kMaxRepeat = 1000;

template <size_t N>
bool oneOf(const std::string& key, const char* const (&keys)[N]) {
  return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

template <size_t N>
std::vector<std::string> listOf(const char* const (&keys)[N]) {
  return std::vector<std::string>(std::begin(keys), std::end(keys));
}

// The object at a path below a set of roots, the first segment naming the root ("" is none).
Transform* findBelow(const std::vector<GameObject*>& roots, const std::string& path) {
  // For "Yard/Crate/Lid" the first segment is "Yard" and the search below that root is for
  // "Crate/Lid". Without a slash, the whole path is the root's name.
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (GameObject* root : roots) {
    if (root->name() != first) continue;
    if (slash == std::string::npos) return &root->transform();
    // When the rest of the path is not found the loop goes on, so a later root of the same name
    // gets its turn.
    if (Transform* t = root->transform().find(std::string_view(path).substr(slash + 1))) return t;
  }
  return nullptr;
}

// A group prefab holds several objects, {"objects": [...]}, placed side by side.
bool isGroup(const Json& doc) { return doc.is_object() && doc.contains("objects"); }

// Everything one load makes, so that a failure can take it all back.
class LoadSession {
 public:
  // The world, the files and the warning list are held by reference and must outlive the session,
  // which runLoad keeps as a local for one load.
  LoadSession(World& world, const ContentFiles& files, std::vector<std::string>& warnings, bool checking)
      : world_(world), files_(files), warnings_(warnings), checking_(checking) {}

  // A check of the content fails on assets a load would go on without.
  bool checking() const { return checking_; }
  // The prefab file loadPrefab or checkPrefab was called with.
  std::string calledFile;

  FileContext& context(std::string file) {
    // Contexts are allocated one by one because pending fields and deferred work keep their
    // addresses while more contexts are added.
    contexts_.push_back(std::make_unique<FileContext>(*this, std::move(file)));
    return *contexts_.back();
  }

  // The context is kept with the work, so that a failure much later still names the file that
  // asked for it.
  void defer(FileContext& ctx, std::function<void()> fn) { deferred_.push_back({&ctx, std::move(fn)}); }

  [[noreturn]] static void fail(const FileContext& ctx, const std::string& pointer, const std::string& message) {
    throw LoadError(ctx.file, pointer, message);
  }

  // Reads a prefab file once per load; a missing file is reported at the placement `from` made.
  const Json& prefab(const std::string& file, const std::string& pointer, const FileContext* from) {
    auto cached = prefabs_.find(file);
    // The file is parsed before anything is inserted, so a failed read leaves no entry. A map
    // keeps its elements in place as it grows; placeCopy relies on this, holding its reference
    // while nested prefabs are added.
    if (cached == prefabs_.end()) cached = prefabs_.emplace(file, parseFile(file, pointer, from)).first;
    return cached->second;
  }

  Json parseFile(const std::string& file, const std::string& pointer, const FileContext* from) {
    std::optional<std::string> text = files_.read(file);
    if (!text) {
      std::string message = "no such file " + inQuotes(file) + " (looked for " + files_.where(file) + ")";
      // With a placement the error names the placing file and the key that asked for the prefab.
      // Only the load's own top file comes without one.
      if (from) fail(*from, pointer, message);
      throw LoadError(file, "", "no such file (looked for " + files_.where(file) + ")");
    }
    return parseContent(file, *text);
  }

  // What one entry of an "objects" or "children" array makes, under `parent` (a root when
  // null): an object, a prefab copy, the objects of a group prefab, or the copies of a repeat.
  std::vector<GameObject*> place(const Json& j, FileContext& ctx, const std::string& pointer, Transform* parent) {
    if (!j.is_object()) fail(ctx, pointer, "expected an object, got " + jsonKind(j));
    // The repeat is tested first, because a repeated entry may also be a prefab copy. Each copy
    // returns to place() without its repeat and then takes one of the branches below.
    if (j.contains("repeat")) return placeRepeated(j, ctx, pointer, parent);
    if (j.contains("prefab")) return placeCopy(j, ctx, pointer, parent);
    return {&buildObject(j, ctx, pointer, parent)};
  }

  // Builds one object and all below it: the object first, then its pose, its components and its
  // children, which need its transform as their parent. Component fields are only queued here and
  // are not yet set.
  GameObject& buildObject(const Json& j, FileContext& ctx, const std::string& pointer, Transform* parent) {
    for (auto& [key, value] : j.items())
      if (!oneOf(key, kObjectKeys))
        fail(ctx, pointer + "/" + pointerToken(key),
             "unknown key " + inQuotes(key) + suggestion(key, listOf(kObjectKeys)) + " (an object has " +
                 joinNames(listOf(kObjectKeys)) + ")");
    if (!j.contains("name") || !j["name"].is_string())
      fail(ctx, j.contains("name") ? pointer + "/name" : pointer,
           "expected a \"name\" string, got " + (j.contains("name") ? jsonKind(j["name"]) : std::string("none")));
    // This must come before createObject, so that the object past the limit is never made.
    checkRoomFor(parent, ctx, pointer);
    // Recorded at once, so that an error in the pose, the components or the children still finds
    // the object in the list to take back.
    GameObject& o = made(world_.createObject(j["name"].get<std::string>(), parent));
    applyPose(o, j, ctx, pointer);
    if (j.contains("components")) {
      const Json& list = j["components"];
      if (!list.is_array()) fail(ctx, pointer + "/components", "expected an array of components, got " + jsonKind(list));
      for (size_t i = 0; i < list.size(); ++i)
        addComponent(o, list[i], ctx, pointer + "/components/" + std::to_string(i));
    }
    if (j.contains("children")) {
      const Json& list = j["children"];
      if (!list.is_array()) fail(ctx, pointer + "/children", "expected an array of objects, got " + jsonKind(list));
      // The returned objects are not needed, since the children hang below this object's
      // transform.
      for (size_t i = 0; i < list.size(); ++i) place(list[i], ctx, pointer + "/children/" + std::to_string(i), &o.transform());
    }
    return o;
  }

  // Reads every field value, each once, after overrides had their say.
  void readFields() {
    for (auto& p : pending_)
      for (auto& f : p.fields) {
        // Set before the field is read, so that a problem raised inside set() knows its place in
        // the file.
        f.ctx->pointer = f.pointer;
        try {
          f.field->set(*p.component, f.value, *f.ctx);
          // A value outside the range is a warning, not an error: it has already been set and the
          // load goes on.
          if (std::string outside = f.field->outsideRange(f.value); !outside.empty())
            warnings_.push_back(f.ctx->file + ": " + f.pointer + ": " + outside);
        } catch (const ContentError& e) {
          fail(*f.ctx, e.pointer(), e.message());
        } catch (const LoadError&) {
          // A LoadError already names its file and pointer. Without this clause the handler below
          // would catch it too and wrap the names around it a second time.
          throw;
        } catch (const std::exception& e) {
          fail(*f.ctx, f.pointer, e.what());
        }
      }
  }

  // Wires references, now that every object of the load exists.
  void runDeferred() {
    for (size_t i = 0; i < deferred_.size(); ++i) {
      FileContext& ctx = *deferred_[i].first;
      try {
        deferred_[i].second();
      } catch (const ContentError& e) {
        // A ContentError knows only its pointer; the context stored with the work adds the file.
        fail(ctx, e.pointer(), e.message());
      } catch (const std::exception& e) {
        fail(ctx, ctx.pointer, e.what());
      }
    }
  }

  // The content warnings of every component the load made, each after the checked file's name
  // and its object's path.
  void componentWarnings(const std::string& file) {
    // Must run before discard(), as it asks the live components.
    for (GameObject* o : made_)
      for (auto& c : o->components()) {
        std::vector<std::string> lines;
        c->contentWarnings(lines);
        for (auto& line : lines) warnings_.push_back(file + ": " + o->transform().path() + ": " + line);
      }
  }

  // Takes back what a failed (or check-only) load made, before any of its hooks ran.
  void discard() {
    for (GameObject* o : made_) world_.destroy(*o);
  }

 private:
  GameObject& made(GameObject& o) {
    // Both the way back after a failure and the count against the object limit rest on this list,
    // so each object the load creates has to pass through here.
    made_.push_back(&o);
    return o;
  }

  // One more object under `parent` stays within the limits of one load.
  void checkRoomFor(const Transform* parent, const FileContext& ctx, const std::string& pointer) const {
    // The test is made before creation: with 50000 objects recorded, the next one is refused.
    if (made_.size() >= limits::kObjectsPerLoad)
      fail(ctx, pointer, "more than the limit of " + std::to_string(limits::kObjectsPerLoad) +
                             " objects in one load (every object of every prefab copy counts)");
    int depth = 0;
    // Counts the ancestors of the new object up to the top of the world, including those above a
    // parent that the caller passed in. With a limit of 64, an object with 63 ancestors is allowed
    // and one with 64 is refused.
    for (const Transform* t = parent; t; t = t->parent()) ++depth;
    if (depth >= limits::kObjectDepth)
      fail(ctx, pointer, "objects nested deeper than the limit of " + std::to_string(limits::kObjectDepth) +
                             " (prefab copies count as the objects they hold)");
  }

  // Touches only what the JSON names. That lets the same function serve an object's own pose, a
  // placement and an override: each later call replaces the keys it has and leaves the others as
  // they were.
  void applyPose(GameObject& o, const Json& j, FileContext& ctx, const std::string& pointer) {
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) fail(ctx, pointer + "/tag", "expected a string, got " + jsonKind(j["tag"]));
      o.setTag(j["tag"].get<std::string>());
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) fail(ctx, pointer + "/active", "expected true or false, got " + jsonKind(j["active"]));
      o.setActive(j["active"].get<bool>());
    }
    Vec3 v;
    if (readVec3(j, "position", ctx, pointer, v)) o.transform().setLocalPosition(v);
    if (readVec3(j, "rotation", ctx, pointer, v)) o.transform().setLocalEuler(v);
    if (readVec3(j, "scale", ctx, pointer, v)) o.transform().setLocalScale(v);
  }

  bool readVec3(const Json& j, const char* key, FileContext& ctx, const std::string& pointer, Vec3& out) {
    // A missing key is no error; out stays untouched and the caller must not use it.
    if (!j.contains(key)) return false;
    // The reader takes its position from the context, so without this line an error would point at
    // whatever was read before.
    ctx.pointer = pointer + "/" + key;
    try {
      FieldTraits<Vec3>::read(out, j[key], ctx);
    } catch (const ContentError& e) {
      fail(ctx, e.pointer(), e.message());
    }
    return true;
  }

  void addComponent(GameObject& o, const Json& j, FileContext& ctx, const std::string& pointer) {
    if (!j.is_object()) fail(ctx, pointer, "expected a component {\"type\": ...}, got " + jsonKind(j));
    if (!j.contains("type") || !j["type"].is_string())
      fail(ctx, j.contains("type") ? pointer + "/type" : pointer,
           "expected a \"type\" string naming a component type, got " +
               (j.contains("type") ? jsonKind(j["type"]) : std::string("none")));
    std::string typeName = j["type"].get<std::string>();
    // The type is looked up before the component is added, so an unknown name ends in a message
    // with a suggestion.
    const TypeInfo* type = Registry::instance().find(typeName);
    if (!type)
      fail(ctx, pointer + "/type",
           "unknown component type " + inQuotes(typeName) + suggestion(typeName, Registry::instance().names()));
    // Counted over the whole load, prefab copies included: the 501st body is refused before it is
    // added.
    if (typeName == "RigidBody" && ++bodies_ > limits::kBodiesPerLoad)
      fail(ctx, pointer, "more than the limit of " + std::to_string(limits::kBodiesPerLoad) + " rigid bodies in one load");
    Component* c = o.addComponent(typeName);
    PendingComponent p{c, {}};
    for (auto& [key, value] : j.items()) {
      if (key == "type") continue;
      std::string at = pointer + "/" + pointerToken(key);
      // "enabled" is not one of the type's fields, so it is applied at once. An override does the
      // same later and so wins.
      if (key == "enabled") {
        setEnabled(*c, value, ctx, at);
        continue;
      }
      const FieldInfo* f = type->field(key);
      if (!f) fail(ctx, at, unknownField(*type, key));
      // Run-time fields are known to the type but closed to content, so they get a message of
      // their own instead of "unknown field".
      if (f->runtime) fail(ctx, at, runtimeField(*type, key));
      p.fields.push_back({f, value, &ctx, at});
    }
    // Stored as an index because pending_ may move its elements when it grows, which would break a
    // pointer. The size is taken before the push, so the third component gets index 2.
    index_[c] = pending_.size();
    pending_.push_back(std::move(p));
  }

  static std::string unknownField(const TypeInfo& type, const std::string& key) {
    // "enabled" is added by hand, as it is accepted in content but is not in the type's field
    // list.
    std::vector<std::string> names{"enabled"};
    for (auto& f : type.fields) names.push_back(f.name);
    return "unknown field " + inQuotes(key) + " of " + type.name + suggestion(key, names) + " (fields: " +
           joinNames(names) + ")";
  }

  static std::string runtimeField(const TypeInfo& type, const std::string& key) {
    return inQuotes(key) + " of " + type.name + " is run-time state, which the game sets as it runs; content cannot set it";
  }

  static void setEnabled(Component& c, const Json& value, FileContext& ctx, const std::string& at) {
    if (!value.is_boolean()) fail(ctx, at, "expected true or false, got " + jsonKind(value));
    c.setEnabled(value.get<bool>());
  }

  // Makes one copy of a prefab under parent. The prefab's own content is built first, then the
  // placement's name and pose are laid over its root, and the overrides come last, so the
  // outermost file has the final word.
  std::vector<GameObject*> placeCopy(const Json& j, FileContext& ctx, const std::string& pointer, Transform* parent) {
    for (auto& [key, value] : j.items())
      if (!oneOf(key, kPlacementKeys))
        fail(ctx, pointer + "/" + pointerToken(key),
             "unknown key " + inQuotes(key) + suggestion(key, listOf(kPlacementKeys)) + " (a prefab copy has " +
                 joinNames(listOf(kPlacementKeys)) + ")");
    if (!j["prefab"].is_string())
      fail(ctx, pointer + "/prefab", "expected a prefab file path, got " + jsonKind(j["prefab"]));
    std::string file = j["prefab"].get<std::string>();
    // Paths written in content stay inside the assets folders; the file a caller loads is its own.
    bool named = stack_.empty() && file == calledFile;
    if (std::string problem = assetPathProblem(file); !problem.empty() && !named) fail(ctx, pointer + "/prefab", problem);
    if (stack_.size() >= static_cast<size_t>(limits::kObjectDepth))
      fail(ctx, pointer + "/prefab", "prefab copies nested deeper than the limit of " + std::to_string(limits::kObjectDepth));
    // stack_ holds the prefabs being placed, outermost first. If a.json places b.json and that
    // places a.json again, the message reads "prefab cycle: a.json -> b.json -> a.json". Without
    // the test the copying would go on until the nesting limit.
    if (std::find(stack_.begin(), stack_.end(), file) != stack_.end()) {
      std::string cycle;
      for (auto& s : stack_) cycle += s + " -> ";
      fail(ctx, pointer + "/prefab", "prefab cycle: " + cycle + file);
    }
    const Json& doc = prefab(file, pointer + "/prefab", &ctx);
    // A group has no single root to take a name or pose, so it leaves before the checks meant for
    // one object.
    if (isGroup(doc)) return placeGroup(j, doc, ctx, pointer, parent, file);

    // Pushed only while the content is placed and popped right after, so the same prefab may stand
    // several times side by side. A throw skips the pop, which does no harm because the whole
    // session ends with it.
    stack_.push_back(file);
    FileContext& prefabCtx = context(file);
    if (doc.is_object() && doc.contains("repeat"))
      fail(prefabCtx, "/repeat", "a prefab file is one object; repeat its copies where they are placed");
    // The prefab file may itself be a copy of another prefab.
    std::vector<GameObject*> made = place(doc, prefabCtx, "", parent);
    // A prefab file that is itself a copy of a group passes only when that group makes exactly one
    // object.
    if (made.size() != 1) fail(prefabCtx, "", "a prefab file is one object, but this copy of a group makes " + std::to_string(made.size()));
    GameObject& root = *made.front();
    // Set once the root exists. This is early enough, since references are resolved only after the
    // whole tree has been built.
    prefabCtx.prefabRoot = &root;
    stack_.pop_back();

    if (j.contains("name")) {
      if (!j["name"].is_string()) fail(ctx, pointer + "/name", "expected a string, got " + jsonKind(j["name"]));
      root.setName(j["name"].get<std::string>());
    }
    applyPose(root, j, ctx, pointer);
    if (j.contains("overrides"))
      applyOverrides([&root](const std::string& path) { return root.transform().find(path); }, j["overrides"], ctx,
                     pointer + "/overrides", file);
    return {&root};
  }

  // The objects of a group prefab, in order; the placement reaches them through its overrides,
  // by paths that start with an object's name.
  std::vector<GameObject*> placeGroup(const Json& j, const Json& doc, FileContext& ctx, const std::string& pointer,
                                      Transform* parent, const std::string& file) {
    // A repeat must carry a "name" and a copy of a group may not, so a group cannot be repeated.
    for (auto& [key, value] : j.items())
      if (key != "prefab" && key != "overrides")
        fail(ctx, pointer + "/" + pointerToken(key),
             "unknown key " + inQuotes(key) + " (" + file +
                 " is a group of objects: a copy of it has prefab and overrides, with each object's name and pose "
                 "set in the overrides)");
    stack_.push_back(file);
    FileContext& groupCtx = context(file);
    for (auto& [key, value] : doc.items())
      if (key != "objects") fail(groupCtx, "/" + pointerToken(key), "unknown key " + inQuotes(key) + " (a group prefab has objects)");
    const Json& objects = doc["objects"];
    if (!objects.is_array()) fail(groupCtx, "/objects", "expected an array of objects, got " + jsonKind(objects));
    for (size_t i = 0; i < objects.size(); ++i)
      for (GameObject* o : place(objects[i], groupCtx, "/objects/" + std::to_string(i), parent)) groupCtx.sceneRoots.push_back(o);
    stack_.pop_back();
    const std::vector<GameObject*>& roots = groupCtx.sceneRoots;
    if (j.contains("overrides"))
      applyOverrides([&roots](const std::string& path) { return findBelow(roots, path); }, j["overrides"], ctx,
                     pointer + "/overrides", file);
    // Returned as a copy; the context keeps its own list for resolving references later.
    return roots;
  }

  // Copies i = 0 .. count-1 of one entry, named with {i} replaced by i and placed at
  // position + i * offset (the sums made in double, as a script writing them out would).
  std::vector<GameObject*> placeRepeated(const Json& j, FileContext& ctx, const std::string& pointer, Transform* parent) {
    const Json& spec = j["repeat"];
    const std::string at = pointer + "/repeat";
    if (!spec.is_object()) fail(ctx, at, "expected {\"count\": N, \"offset\": [x, y, z]}, got " + jsonKind(spec));
    for (auto& [key, value] : spec.items())
      if (!oneOf(key, kRepeatKeys))
        fail(ctx, at + "/" + pointerToken(key),
             "unknown key " + inQuotes(key) + suggestion(key, listOf(kRepeatKeys)) + " (a repeat has count, offset)");
    const Json* count = spec.contains("count") ? &spec["count"] : nullptr;
    // Only whole numbers are accepted, so 3.0 is refused as well as "3". The type is tested before
    // get, and the upper bound means that the count fits an int in the loop below.
    if (!count || !count->is_number_integer() || count->get<long long>() < 1 || count->get<long long>() > kMaxRepeat)
      fail(ctx, count ? at + "/count" : at,
           "expected a \"count\" of 1 to " + std::to_string(kMaxRepeat) + " copies, got " +
               (count ? (count->is_number_integer() ? count->dump() : jsonKind(*count)) : std::string("none")));
    // The vector itself is not used. Reading both keys through the usual Vec3 reader reports a
    // malformed offset or position at its own pointer before the sums below take the axes apart.
    Vec3 checked;
    if (spec.contains("offset")) readVec3(spec, "offset", ctx, at, checked);
    readVec3(j, "position", ctx, pointer, checked);
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().find("{i}") == std::string::npos)
      fail(ctx, j.contains("name") ? pointer + "/name" : pointer,
           "a repeated object needs a \"name\" with {i} in it, so that every copy has a path of its own");
    const std::string name = j["name"].get<std::string>();
    std::vector<GameObject*> made;
    for (int i = 0; i < count->get<int>(); ++i) {
      Json one = j;
      // Without this, place() would send the copy straight back here and never end.
      one.erase("repeat");
      std::string named = name;
      // Every {i} is replaced: with i = 12, "crate{i}_{i}" becomes "crate12_12". The search goes
      // on behind the first inserted digit, and digits cannot form a new {i}.
      for (size_t p = named.find("{i}"); p != std::string::npos; p = named.find("{i}", p + 1)) named.replace(p, 3, std::to_string(i));
      one["name"] = named;
      // With position [1, 0, 0] and offset [2.5, 0, 0], copy 3 stands at 1 + 3 * 2.5 = 8.5 on the
      // first axis. A missing position counts as zero; without an offset, all copies keep the
      // position of the entry.
      if (spec.contains("offset")) {
        Json position = Json::array();
        for (size_t axis = 0; axis < 3; ++axis)
          position.push_back((j.contains("position") ? j["position"][axis].get<double>() : 0.0) +
                             i * spec["offset"][axis].get<double>());
        one["position"] = position;
      }
      // Every copy is placed with the pointer of the one entry in the file, so an error in any
      // copy leads back to the text that caused it.
      for (GameObject* o : place(one, ctx, pointer, parent)) made.push_back(o);
    }
    return made;
  }

  // Applies one placement's overrides to a finished copy. find turns a path into a transform:
  // below the root for a single prefab, or by root name for a group. Pose values take effect at
  // once, while component values only change what is pending.
  void applyOverrides(const std::function<Transform*(const std::string&)>& find, const Json& overrides, FileContext& ctx,
                      const std::string& pointer, const std::string& prefabFile) {
    if (!overrides.is_object())
      fail(ctx, pointer, "expected an object of {\"Path\" or \"Path#TypeName\": {...}}, got " + jsonKind(overrides));
    for (auto& [target, values] : overrides.items()) {
      std::string at = pointer + "/" + pointerToken(target);
      // Split at the last #: "Yard/Crate#RigidBody" gives the path "Yard/Crate" and the type
      // "RigidBody". Without a # the whole key is the path, and the values are pose keys.
      size_t hash = target.rfind('#');
      std::string path = target.substr(0, hash);
      Transform* node = find(path);
      if (!node) fail(ctx, at, "no object " + inQuotes(path) + " in the copy of " + prefabFile);
      if (!values.is_object()) fail(ctx, at, "expected an object of overridden values, got " + jsonKind(values));
      GameObject& o = node->gameObject();
      if (hash == std::string::npos) {
        for (auto& [key, value] : values.items())
          if (!oneOf(key, kPoseKeys))
            fail(ctx, at + "/" + pointerToken(key),
                 "unknown key " + inQuotes(key) + " (an object override has " + joinNames(listOf(kPoseKeys)) +
                     "; add #TypeName to override a component)");
        applyPose(o, values, ctx, at);
        continue;
      }
      std::string typeName = target.substr(hash + 1);
      Component* c = o.getComponent(typeName);
      // The index is tested with count() because index_[c] below would insert a zero for an
      // unknown component, and the override would then land on the first pending one. Only
      // components listed in the content of this load can be overridden.
      if (!c || !index_.count(c))
        fail(ctx, at, "no " + typeName + " component on " + inQuotes(path.empty() ? o.name() : path) + " in the copy of " +
                          prefabFile);
      PendingComponent& p = pending_[index_[c]];
      for (auto& [key, value] : values.items()) {
        std::string valueAt = at + "/" + pointerToken(key);
        if (key == "enabled") {
          setEnabled(*c, value, ctx, valueAt);
          continue;
        }
        const FieldInfo* f = c->type()->field(key);
        if (!f) fail(ctx, valueAt, unknownField(*c->type(), key));
        if (f->runtime) fail(ctx, valueAt, runtimeField(*c->type(), key));
        // Carries the placing file's context and pointer along with the value, so errors and
        // references belong to the override.
        PendingField replacement{f, value, &ctx, valueAt};
        // A waiting entry for the same field is replaced, not followed by a second one: if the
        // prefab says 5 and the override 8, the field is set once, to 8. Inner placements are done
        // first, so with nested prefabs the outer override wins.
        auto same = std::find_if(p.fields.begin(), p.fields.end(), [&](const PendingField& e) { return e.field == f; });
        if (same == p.fields.end())
          p.fields.push_back(std::move(replacement));
        else
          *same = std::move(replacement);
      }
    }
  }

  // The members below live for one load. Pending fields and deferred work point into contexts_,
  // and index_ holds positions in pending_, so entries of either must not be removed while the
  // load runs.
  World& world_;
  const ContentFiles& files_;
  std::vector<std::string>& warnings_;
  bool checking_;
  std::vector<std::unique_ptr<FileContext>> contexts_;
  std::vector<GameObject*> made_;
  std::vector<PendingComponent> pending_;
  std::unordered_map<Component*, size_t> index_;
  std::vector<std::pair<FileContext*, std::function<void()>>> deferred_;
  std::map<std::string, Json> prefabs_;
  std::vector<std::string> stack_;
  size_t bodies_ = 0;
};

GameObject* FileContext::resolve(const std::string& path) {
  // In a single prefab the path starts below the root and leaves out the root's name; in a scene
  // or a group it starts with the name of a root object. The result is null when nothing matches.
  Transform* t = prefabRoot ? prefabRoot->transform().find(path) : findBelow(sceneRoots, path);
  return t ? &t->gameObject() : nullptr;
}

void FileContext::defer(std::function<void()> fn) { session_.defer(*this, std::move(fn)); }

void FileContext::assetProblem(const std::string& message) {
  // A check turns the problem into an error at the field being read; a plain load goes on and
  // drops the message here.
  if (session_.checking()) throw ContentError(pointer, message);
}

// Runs a load: builds, reads fields, wires references; on any failure takes everything back.
// `checked` names a file that is only checked: what it made is taken back even when sound, after
// its components' content warnings are added.
template <class Build>
auto runLoad(World& world, const ContentFiles& files, std::vector<std::string>& warnings, const std::string* checked,
             Build build) {
  // A non-null checked is what makes the session strict about assets.
  LoadSession session(world, files, warnings, checked != nullptr);
  world.beginLoad();
  try {
    // The order matters: all overrides must be in before the fields are set, and setting the
    // fields is what queues the deferred work.
    auto result = build(session);
    session.readFields();
    session.runDeferred();
    if (checked) {
      session.componentWarnings(*checked);
      // After a check, the result still holds pointers to the objects given back here, so the
      // callers that check ignore it.
      session.discard();
    }
    world.endLoad();
    return result;
  } catch (...) {
    // The objects are given back before endLoad, as on the checked path. endLoad has to be called
    // on this way out too, to match beginLoad.
    session.discard();
    world.endLoad();
    throw;
  }
}

// Checks the outer shape of a scene before making any object, so a wrong key or a missing list
// fails early. The scene's name is only returned, not given to an object.
ContentLoader::Scene buildScene(LoadSession& session, const std::string& file, const Json& doc) {
  FileContext& ctx = session.context(file);
  if (!doc.is_object()) LoadSession::fail(ctx, "", "expected a scene {\"name\": ..., \"objects\": [...]}, got " + jsonKind(doc));
  for (auto& [key, value] : doc.items())
    if (key != "name" && key != "objects")
      LoadSession::fail(ctx, "/" + pointerToken(key), "unknown key " + inQuotes(key) + " (a scene has name, objects)");
  if (!doc.contains("name") || !doc["name"].is_string())
    LoadSession::fail(ctx, doc.contains("name") ? "/name" : "",
                      "expected a \"name\" string, got " + (doc.contains("name") ? jsonKind(doc["name"]) : std::string("none")));
  if (!doc.contains("objects") || !doc["objects"].is_array())
    LoadSession::fail(ctx, doc.contains("objects") ? "/objects" : "",
                      "expected an \"objects\" array, got " + (doc.contains("objects") ? jsonKind(doc["objects"]) : std::string("none")));
  ContentLoader::Scene scene{doc["name"].get<std::string>(), {}};
  const Json& objects = doc["objects"];
  // The roots are collected in the context, since references in the scene start from them. One
  // entry may add several, through a repeat or a group.
  for (size_t i = 0; i < objects.size(); ++i)
    for (GameObject* o : session.place(objects[i], ctx, "/objects/" + std::to_string(i), nullptr)) ctx.sceneRoots.push_back(o);
  scene.roots = ctx.sceneRoots;
  return scene;
}

// The first object a prefab makes (a group prefab makes several, side by side).
GameObject* buildPrefab(LoadSession& session, const std::string& file, Transform* parent) {
  // A prefab is placed as a copy with no keys of its own, so cycles and messages work alike.
  session.calledFile = file;
  // Read here first without a placement, so that a missing file is reported under its own name.
  // The copy made below then finds it in the cache.
  session.prefab(file, "", nullptr);
  std::vector<GameObject*> made = session.place(Json{{"prefab", file}}, session.context(file), "", parent);
  // A group with an empty list is accepted while placing, so it has to be caught here, before
  // front() is called on an empty vector.
  if (made.empty()) throw LoadError(file, "", "a group prefab with no objects");
  return made.front();
}

}  // namespace

ContentLoader::ContentLoader(World& world, ContentFiles files) : world_(world), files_(std::move(files)) {}

ContentLoader::Scene ContentLoader::loadScene(const std::string& path) {
  std::optional<std::string> text = files_.read(path);
  if (!text) throw LoadError(path, "", "no such file (looked for " + files_.where(path) + ")");
  return loadSceneText(path, *text);
}

// The file name serves messages only and nothing is read under it, but prefabs named in the text
// still come from files_. Parsing happens before runLoad, so bad JSON never reaches the world.
ContentLoader::Scene ContentLoader::loadSceneText(const std::string& file, const std::string& text) {
  Json doc = parseContent(file, text);
  return runLoad(world_, files_, warnings_, nullptr, [&](LoadSession& s) { return buildScene(s, file, doc); });
}

// For a group the result is its first object; the others stand beside it under the same parent.
GameObject& ContentLoader::loadPrefab(const std::string& path, Transform* parent) {
  return *runLoad(world_, files_, warnings_, nullptr, [&](LoadSession& s) { return buildPrefab(s, path, parent); });
}

void ContentLoader::checkScene(const std::string& path) {
  std::optional<std::string> text = files_.read(path);
  if (!text) throw LoadError(path, "", "no such file (looked for " + files_.where(path) + ")");
  Json doc = parseContent(path, *text);
  // Passing the path as the checked name makes runLoad take the objects back. Warnings are added
  // to warnings_, and errors leave as LoadError.
  runLoad(world_, files_, warnings_, &path, [&](LoadSession& s) { return buildScene(s, path, doc); });
}

void ContentLoader::checkPrefab(const std::string& path) {
  // With no parent, the copy is built at the top of the world, so the depth limit counts the
  // prefab's own nesting alone.
  runLoad(world_, files_, warnings_, &path, [&](LoadSession& s) { return buildPrefab(s, path, nullptr); });
}

}  // namespace ly
