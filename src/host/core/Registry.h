#pragma once
// The component registry: every component class declares its fields and its bindable handlers
// once, in a static `describe(TypeBuilder<Self>&)`. The content loader, UI bindings, the `sim`
// runner, copies of objects and `liftyard describe` all read these declarations.
//
//   t.about("The turret and boom of the truck crane.")
//       .field("speedRotationCrane", &C::speedRotationCrane).about("slewing speed of the turret", "deg/s").range(0, 90)
//       .field("rotationCrane", &C::rotationCrane).about("slew angle the turret has turned", "deg").runtime()
//       .handler("kabinsagac", &C::kabinsagac).about("press: start slewing clockwise");
//
// `about` describes what was declared last (the type itself before any field); `range` and
// `runtime` mark the last field. A run-time field is state the game keeps while it runs: `sim`
// can watch it, content cannot set it. A value outside a field's range still loads (the scene's
// value stands); `liftyard validate` warns about it.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/core/Color.h"
#include "host/core/GameObject.h"
#include "host/input/Keys.h"

namespace ly {

using Json = nlohmann::json;

// A content value that is not what a field expects.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string pointer, std::string message)
      : std::runtime_error(pointer + ": " + message), pointer_(std::move(pointer)), message_(std::move(message)) {}
  const std::string& pointer() const { return pointer_; }
  const std::string& message() const { return message_; }

 private:
  std::string pointer_;
  std::string message_;
};

// What a field's reader needs from the loader: the JSON pointer of the value, and resolution of
// reference paths once every object of the file exists.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // The object at a path relative to the file's root; nullptr when there is none.
  virtual GameObject* resolve(const std::string& path) = 0;
  // Runs fn after every object of the file has been made (references are wired there).
  virtual void defer(std::function<void()> fn) = 0;
  // An asset the value names cannot be used (a sound clip missing or broken). The game goes on
  // without it, its owner having logged why; a check of the content fails there.
  virtual void assetProblem(const std::string& message) { (void)message; }
  std::string pointer;
  [[noreturn]] void fail(const std::string& expected, const Json& got) const;
  // A number of the right kind that the field cannot hold.
  [[noreturn]] void failRange(const std::string& expected, const Json& got) const;
};

// Maps originals to copies while an object tree is copied.
struct CloneMap {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
};

std::string jsonKind(const Json& j);

template <class T, class = void>
struct FieldTraits;  // specialise for every field type

// Numbers the field types can hold: a float stays finite, an int stays in range.
bool fitsFloat(const Json& j);
bool fitsInt(const Json& j);

#define LY_SIMPLE_FIELD(T, label, check, fits)                                    \
  template <>                                                                     \
  struct FieldTraits<T> {                                                         \
    static constexpr const char* name = label;                                    \
    static Json write(const T& v) { return v; }                                   \
    static void read(T& v, const Json& j, LoadContext& ctx) {                     \
      if (!(check)) ctx.fail(label, j);                                           \
      if (!(fits)) ctx.failRange(label, j);                                       \
      v = j.get<T>();                                                             \
    }                                                                             \
    static void copy(T& to, const T& from, const CloneMap&) { to = from; }        \
  };
LY_SIMPLE_FIELD(float, "a number", j.is_number(), fitsFloat(j))
LY_SIMPLE_FIELD(double, "a number", j.is_number(), true)
LY_SIMPLE_FIELD(int, "a whole number", j.is_number_integer() || (j.is_number() && j.get<double>() == std::floor(j.get<double>())), fitsInt(j))
LY_SIMPLE_FIELD(bool, "true or false", j.is_boolean(), true)
LY_SIMPLE_FIELD(std::string, "a string", j.is_string(), true)
#undef LY_SIMPLE_FIELD

template <>
struct FieldTraits<Vec3> {
  static constexpr const char* name = "an array of 3 numbers";
  static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
  static void read(Vec3& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
      ctx.fail(name, j);
    if (!fitsFloat(j[0]) || !fitsFloat(j[1]) || !fitsFloat(j[2])) ctx.failRange(name, j);
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  }
  static void copy(Vec3& to, const Vec3& from, const CloneMap&) { to = from; }
};

// A rotation reads and writes as Euler degrees, like a node's rotation in content.
template <>
struct FieldTraits<Quat> {
  static constexpr const char* name = "an array of 3 numbers (Euler degrees)";
  static Json write(const Quat& q) { return FieldTraits<Vec3>::write(quatToEuler(q)); }
  static void read(Quat& q, const Json& j, LoadContext& ctx) {
    Vec3 degrees;
    FieldTraits<Vec3>::read(degrees, j, ctx);
    q = eulerToQuat(degrees);
  }
  static void copy(Quat& to, const Quat& from, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<Vec2> {
  static constexpr const char* name = "an array of 2 numbers";
  static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
  static void read(Vec2& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) ctx.fail(name, j);
    if (!fitsFloat(j[0]) || !fitsFloat(j[1])) ctx.failRange(name, j);
    v = {j[0].get<float>(), j[1].get<float>()};
  }
  static void copy(Vec2& to, const Vec2& from, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<Color> {
  static constexpr const char* name = "a colour [r, g, b, a] of 0-255";
  static Json write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static void read(Color& c, const Json& j, LoadContext& ctx);
  static void copy(Color& to, const Color& from, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<KeyCode> {
  static constexpr const char* name = "a key name";
  static Json write(const KeyCode& k) { return std::string(keyName(k)); }
  static void read(KeyCode& k, const Json& j, LoadContext& ctx);
  static void copy(KeyCode& to, const KeyCode& from, const CloneMap&) { to = from; }
};

// The registered name of a component class, for messages and {"component": ...} checks.
template <class T>
std::string componentTypeName();

Ref<GameObject> remapObject(const Ref<GameObject>& r, const CloneMap& map);
Component* remapComponent(Component* c, const CloneMap& map);

template <>
struct FieldTraits<Ref<GameObject>> {
  static constexpr const char* name = "an object reference {\"ref\": path}";
  static Json write(const Ref<GameObject>& r);
  static void read(Ref<GameObject>& r, const Json& j, LoadContext& ctx);
  static void copy(Ref<GameObject>& to, const Ref<GameObject>& from, const CloneMap& map) { to = remapObject(from, map); }
};

template <>
struct FieldTraits<Ref<Transform>> {
  static constexpr const char* name = "a node reference {\"ref\": path}";
  static Json write(const Ref<Transform>& r);
  static void read(Ref<Transform>& r, const Json& j, LoadContext& ctx);
  static void copy(Ref<Transform>& to, const Ref<Transform>& from, const CloneMap& map);
};

// Reads {"ref": path, "component": "Type"} (or {"ref": path} when the object has one such
// component) into a component reference, once the file's objects exist.
Component* resolveComponentRef(const Json& j, LoadContext& ctx, const std::string& fieldTypeName,
                               const std::function<bool(Component*)>& fits);
Json writeComponentRef(const Component* c);

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* name = "a component reference {\"ref\": path, \"component\": type}";
  static Json write(const Ref<T>& r) { return writeComponentRef(r.get()); }
  static void read(Ref<T>& r, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      r = {};
      return;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) ctx.fail(name, j);
    std::string pointer = ctx.pointer;
    ctx.defer([&r, j, &ctx, pointer]() {
      ctx.pointer = pointer;
      Component* c = resolveComponentRef(j, ctx, componentTypeName<T>(),
                                         [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
      r = c->template refAs<T>();
    });
  }
  static void copy(Ref<T>& to, const Ref<T>& from, const CloneMap& map) {
    Component* c = remapComponent(from.get(), map);
    to = c ? c->template refAs<T>() : Ref<T>{};
  }
};

template <class T>
struct FieldTraits<List<T>> {
  static std::string label() { return std::string("an array of ") + FieldTraits<T>::name; }
  static constexpr const char* name = "an array";
  static Json write(const List<T>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldTraits<T>::write(e));
    return a;
  }
  static void read(List<T>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.fail(label(), j);
    v.clear();
    v.resize(j.size());
    std::string base = ctx.pointer;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.pointer = base + "/" + std::to_string(i);
      // Element addresses stay put: the vector is sized once, before any deferred read.
      FieldTraits<T>::read(static_cast<std::vector<T>&>(v)[i], j[i], ctx);
    }
    ctx.pointer = base;
  }
  static void copy(List<T>& to, const List<T>& from, const CloneMap& map) {
    to.clear();
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i)
      FieldTraits<T>::copy(static_cast<std::vector<T>&>(to)[i], static_cast<const std::vector<T>&>(from)[i], map);
  }
};

struct FieldInfo {
  std::string name;
  std::string typeLabel;
  std::string description;  // one line: what the value means in the game
  std::string unit;         // "m", "deg/s", "s", ...; empty when the value has none
  std::optional<double> min, max;  // the range a sound value keeps to, each number of it
  bool runtime = false;     // run-time state: watchable, never set by content
  // A message when a content value has a number outside the range; empty when it keeps to it.
  std::string outsideRange(const Json& value) const;
  std::function<Json(const Component&)> get;
  std::function<void(Component&, const Json&, LoadContext&)> set;
  std::function<void(Component&, const Component&, const CloneMap&)> copy;
};

struct HandlerInfo {
  std::string name;
  int arity = 0;  // 0 or 1
  std::string argLabel;
  // Throws ContentError (pointer "") when the arguments do not fit.
  std::function<void(Component&, const Json& args)> call;
  std::string description;
};

struct TypeInfo {
  std::string name;
  std::string description;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;
  const FieldInfo* field(const std::string& n) const;
  const HandlerInfo* handler(const std::string& n) const;
};

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Describes the field or handler declared last, or the type before any.
  TypeBuilder& about(std::string description, std::string unit = "") {
    if (last_ == Last::Field) {
      info_.fields.back().description = std::move(description);
      info_.fields.back().unit = std::move(unit);
    } else if (last_ == Last::Handler) {
      info_.handlers.back().description = std::move(description);
    } else {
      info_.description = std::move(description);
    }
    return *this;
  }
  // The range of the last field's numbers, inclusive.
  TypeBuilder& range(double lo, double hi) {
    lastField("range").min = lo;
    lastField("range").max = hi;
    return *this;
  }
  // Marks the last field as run-time state.
  TypeBuilder& runtime() {
    lastField("runtime").runtime = true;
    return *this;
  }

  // `member` may belong to a base class of C, so that two component types sharing one set of
  // fields declare them once.
  template <class F, class B>
  TypeBuilder& field(const std::string& name, F B::*member) {
    static_assert(std::is_base_of_v<B, C>, "a field of the component or of a base class of it");
    last_ = Last::Field;
    FieldInfo f;
    f.name = name;
    f.typeLabel = FieldTraits<F>::name;
    f.get = [member](const Component& c) { return FieldTraits<F>::write(static_cast<const C&>(c).*member); };
    f.set = [member](Component& c, const Json& j, LoadContext& ctx) {
      FieldTraits<F>::read(static_cast<C&>(c).*member, j, ctx);
    };
    f.copy = [member](Component& to, const Component& from, const CloneMap& map) {
      FieldTraits<F>::copy(static_cast<C&>(to).*member, static_cast<const C&>(from).*member, map);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class B>
  TypeBuilder& handler(const std::string& name, void (B::*fn)()) {
    static_assert(std::is_base_of_v<B, C>, "a handler of the component or of a base class of it");
    last_ = Last::Handler;
    info_.handlers.push_back({name, 0, "", [fn](Component& c, const Json&) { (static_cast<C&>(c).*fn)(); }, ""});
    return *this;
  }

  template <class A>
  TypeBuilder& handler(const std::string& name, void (C::*fn)(A)) {
    using Arg = std::decay_t<A>;
    last_ = Last::Handler;
    info_.handlers.push_back({name, 1, FieldTraits<Arg>::name, [fn](Component& c, const Json& args) {
                                Arg value{};
                                NoRefContext ctx;
                                if (!args.is_array() || args.size() != 1)
                                  throw ContentError("", std::string("expected one argument, ") + FieldTraits<Arg>::name);
                                FieldTraits<Arg>::read(value, args[0], ctx);
                                (static_cast<C&>(c).*fn)(value);
                              }, ""});
    return *this;
  }

 private:
  struct NoRefContext : LoadContext {
    GameObject* resolve(const std::string&) override { return nullptr; }
    void defer(std::function<void()> fn) override { fn(); }
  };
  FieldInfo& lastField(const char* what) {
    if (last_ != Last::Field) throw std::logic_error(info_.name + ": " + what + "() follows no field");
    return info_.fields.back();
  }
  enum class Last { Type, Field, Handler };
  TypeInfo& info_;
  Last last_ = Last::Type;
};

class Registry {
 public:
  static Registry& instance();

  // Registers C under `name` with the fields and handlers of C::describe.
  template <class C>
  void add(const std::string& name) {
    if (byType_.count(typeid(C))) return;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(C);
    info->create = [] { return std::make_unique<C>(); };
    TypeBuilder<C> builder(*info);
    C::describe(builder);
    byType_[typeid(C)] = info.get();
    byName_[name] = std::move(info);
  }

  const TypeInfo* find(const std::string& name) const;
  const TypeInfo* find(std::type_index type) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
std::string componentTypeName() {
  if (const TypeInfo* t = Registry::instance().find(typeid(T))) return t->name;
  return typeid(T).name();
}

}  // namespace ly
