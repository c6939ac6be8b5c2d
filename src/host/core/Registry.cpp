/*
 * Converts field values between JSON and their C++ types, and looks up registered component types.
 * Reading checks the kind and range of a value first and throws ContentError with the value's
 * pointer on a mismatch. Object references are read in two stages: the shape is checked at once,
 * while the path is resolved in a deferred call. Copying a tree uses a CloneMap to redirect
 * references that point inside it.
 */
#include "host/core/Registry.h"

#include <limits>

namespace ly {

std::string jsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

void LoadContext::fail(const std::string& expected, const Json& got) const {
  // The kind already carries its article, giving messages such as "expected a number, got a
  // string".
  throw ContentError(pointer, "expected " + expected + ", got " + jsonKind(got));
}

void LoadContext::failRange(const std::string& expected, const Json& got) const {
  throw ContentError(pointer, "expected " + expected + ", got " + got.dump() + ", which is out of range");
}

// Compares as double, before any narrowing: 1e39 is refused here. Infinity and NaN fail the
// comparison too.
bool fitsFloat(const Json& j) { return std::fabs(j.get<double>()) <= std::numeric_limits<float>::max(); }

bool fitsInt(const Json& j) {
  // Unsigned must be tested first, because is_number_integer is true for unsigned values as well.
  // Read as int64_t, 18446744073709551615 would become -1 and pass.
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  }
  double v = j.get<double>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

void FieldTraits<Color>::read(Color& c, const Json& j, LoadContext& ctx) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.fail(name, j);
  // Alpha stays 255 when only three channels are given.
  uint8_t ch[4] = {255, 255, 255, 255};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ctx.fail(name, j);
    double v = j[i].get<double>();
    if (v < 0 || v > 255) throw ContentError(ctx.pointer + "/" + std::to_string(i), "expected a channel of 0-255, got " + j[i].dump());
    // Rounds to nearest by truncating after adding a half: 127.5 becomes 128, and 255 becomes
    // 255.5, then 255.
    ch[i] = static_cast<uint8_t>(v + 0.5);
  }
  c = {ch[0], ch[1], ch[2], ch[3]};
}

void FieldTraits<KeyCode>::read(KeyCode& k, const Json& j, LoadContext& ctx) {
  // The number 0 means no key; other keys must be given by name.
  if (j.is_number_integer() && j.get<int>() == 0) {
    k = KeyCode::None;
    return;
  }
  if (!j.is_string()) ctx.fail(name, j);
  auto key = keyFromName(j.get<std::string>());
  if (!key) throw ContentError(ctx.pointer, "expected a key name, got unknown key \"" + j.get<std::string>() + "\"");
  k = *key;
}

namespace {
Json refJson(const GameObject* o) {
  if (!o) return nullptr;
  return Json{{"ref", o->transform().path()}};
}

GameObject* resolvePath(const Json& j, LoadContext& ctx) {
  std::string path = j["ref"].get<std::string>();
  GameObject* o = ctx.resolve(path);
  if (!o) throw ContentError(ctx.pointer, "unresolved reference \"" + path + "\"");
  return o;
}

template <class R, class Make>
void readObjectLike(R& r, const Json& j, LoadContext& ctx, const char* label, Make make) {
  // Null clears the reference immediately, with nothing deferred.
  if (j.is_null()) {
    r = {};
    return;
  }
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) ctx.fail(label, j);
  std::string pointer = ctx.pointer;
  // The field and the context are captured by reference, so both must outlive the deferred call
  // and the field must not move. The JSON and the pointer are copied, as the caller's may be gone
  // or changed by then.
  ctx.defer([&r, j, &ctx, pointer, make]() {
    // The context's pointer has moved on to other values since; restoring it makes an unresolved
    // path report the right place.
    ctx.pointer = pointer;
    r = make(*resolvePath(j, ctx));
  });
}
}  // namespace

Json FieldTraits<Ref<GameObject>>::write(const Ref<GameObject>& r) { return refJson(r.get()); }
void FieldTraits<Ref<GameObject>>::read(Ref<GameObject>& r, const Json& j, LoadContext& ctx) {
  readObjectLike(r, j, ctx, name, [](GameObject& o) { return o.ref(); });
}

Json FieldTraits<Ref<Transform>>::write(const Ref<Transform>& r) {
  // A missing handle is written as null, the same as one never set.
  return refJson(r.get() ? &r.get()->gameObject() : nullptr);
}
void FieldTraits<Ref<Transform>>::read(Ref<Transform>& r, const Json& j, LoadContext& ctx) {
  readObjectLike(r, j, ctx, name, [](GameObject& o) { return o.nodeRef(); });
}
void FieldTraits<Ref<Transform>>::copy(Ref<Transform>& to, const Ref<Transform>& from, const CloneMap& map) {
  Transform* t = from.get();
  if (!t) {
    to = {};
    return;
  }
  auto it = map.objects.find(&t->gameObject());
  // A target inside the copied tree is swapped for its copy; one outside keeps pointing at the
  // original. Copying a crane whose field names its own hook gives a reference to the new hook,
  // while a reference to the ground is shared.
  to = it == map.objects.end() ? from : it->second->nodeRef();
}

Ref<GameObject> remapObject(const Ref<GameObject>& r, const CloneMap& map) {
  GameObject* o = r.get();
  if (!o) return {};
  auto it = map.objects.find(o);
  return it == map.objects.end() ? r : it->second->ref();
}

Component* remapComponent(Component* c, const CloneMap& map) {
  if (!c) return nullptr;
  auto it = map.components.find(c);
  return it == map.components.end() ? c : it->second;
}

// Without a component name, the first component that fits is taken. With one, the first component
// of that exact registered name decides: if it does not fit the field, the read fails and later
// ones are not tried.
Component* resolveComponentRef(const Json& j, LoadContext& ctx, const std::string& fieldTypeName,
                               const std::function<bool(Component*)>& fits) {
  // Throws when the path finds no object, so the result is never null.
  GameObject* o = resolvePath(j, ctx);
  std::string path = j["ref"].get<std::string>();
  if (!j.contains("component")) {
    for (auto& c : o->components())
      if (fits(c.get())) return c.get();
    throw ContentError(ctx.pointer, "unresolved reference: \"" + path + "\" has no " + fieldTypeName + " component");
  }
  if (!j["component"].is_string())
    throw ContentError(ctx.pointer + "/component", "expected a component type name, got " + jsonKind(j["component"]));
  std::string wanted = j["component"].get<std::string>();
  for (auto& c : o->components()) {
    if (c->typeName() != wanted) continue;
    if (!fits(c.get())) throw ContentError(ctx.pointer, "expected a " + fieldTypeName + " component, got " + wanted);
    return c.get();
  }
  throw ContentError(ctx.pointer, "unresolved reference: \"" + path + "\" has no " + wanted + " component");
}

Json writeComponentRef(const Component* c) {
  if (!c) return nullptr;
  return Json{{"ref", c->gameObject().transform().path()}, {"component", c->typeName()}};
}

std::string FieldInfo::outsideRange(const Json& value) const {
  if (!min && !max) return "";
  // Both limits are inclusive, and values that are not numbers never count as outside.
  auto outside = [&](const Json& v) { return v.is_number() && ((min && v.get<double>() < *min) || (max && v.get<double>() > *max)); };
  bool any = outside(value);
  // Looks one level into an array, so one stray number in a vector is enough for a message.
  if (value.is_array())
    for (const Json& v : value) any = any || outside(v);
  if (!any) return "";
  auto number = [](double v) {
    Json j = v;
    // Whole numbers below 1e15 print without a fraction, as 90 and not 90.0. With a range of 0 to
    // 90 deg/s, a value of 120 gives "120 is outside the range 0 to 90 deg/s of" and the field
    // name.
    return v == std::floor(v) && std::fabs(v) < 1e15 ? std::to_string(static_cast<long long>(v)) : j.dump();
  };
  return value.dump() + " is outside the range " + (min ? number(*min) : "") + " to " + (max ? number(*max) : "") +
         (unit.empty() ? "" : " " + unit) + " of " + name + (description.empty() ? "" : " (" + description + ")") +
         "; loaded as written";
}

const FieldInfo* TypeInfo::field(const std::string& n) const {
  // The result points into the vector, so it holds only while no more fields are added.
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const HandlerInfo* TypeInfo::handler(const std::string& n) const {
  for (auto& h : handlers)
    if (h.name == n) return &h;
  return nullptr;
}

Registry& Registry::instance() {
  // Created on first use, so registration can run during static initialisation whatever the order
  // of the source files.
  static Registry r;
  return r;
}

const TypeInfo* Registry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) const {
  // Matches the exact class only; a class derived from a registered one is not found.
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::names() const {
  // The map is ordered by key, so the names come out sorted.
  std::vector<std::string> out;
  for (auto& [n, t] : byName_) out.push_back(n);
  return out;
}

}  // namespace ly
