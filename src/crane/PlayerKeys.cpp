/*
 * Works on key bindings as a map from field name to key, with the record's type registration as
 * the one source of valid names. Saved text goes through parse into that map and apply writes it
 * onto a record; of reads a record back into a map and format turns a map into text. The clash
 * check expands a binding into the sets of keys held together to work it, then compares those
 * sets. The name endings _A, _B and _AB alone decide which fields form a chord, so renaming a
 * field in the record changes both saved text and clash results.
 */
#include "crane/PlayerKeys.h"

#include <algorithm>
#include <set>

#include "crane/KeyController.h"
#include "host/core/Registry.h"

namespace ly {

namespace {

// The suffix must be strictly shorter than the name, so a field called just "_AB" does not count
// as a chord key.
bool endsWith(const std::string& s, const char* suffix) {
  std::string end(suffix);
  return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The chord key a direction key is held with ("arrowForward_A" -> "arrow_AB"), "" for none.
std::string chordOf(const std::string& field, const std::vector<std::string>& fields) {
  if (!endsWith(field, "_A") && !endsWith(field, "_B")) return "";
  // Dropping the three characters of "_AB" leaves the shared prefix: "arrow_AB" gives "arrow",
  // which starts "arrowForward_A". The first match in field order wins.
  for (const std::string& f : fields)
    if (endsWith(f, "_AB") && field.rfind(f.substr(0, f.size() - 3), 0) == 0) return f;
  return "";
}

using Press = std::set<KeyCode>;

// The presses that work a binding: its key, with its chord key when it has one; a chord key's are
// those of its direction keys.
std::vector<Press> presses(const PlayerKeys::Keys& keys, const std::string& field) {
  const std::vector<std::string>& fields = PlayerKeys::fields();
  auto key = [&](const std::string& f) {
    auto it = keys.find(f);
    return it == keys.end() ? KeyCode::None : it->second;
  };
  std::vector<Press> out;
  // A pair with either half unbound adds nothing, so a half-bound chord yields no press and cannot
  // clash.
  auto add = [&](KeyCode a, KeyCode b) {
    if (a != KeyCode::None && b != KeyCode::None) out.push_back({a, b});
  };
  if (endsWith(field, "_AB")) {
    for (const std::string& d : fields)
      if (d != field && chordOf(d, fields) == field) add(key(d), key(field));
  } else if (std::string chord = chordOf(field, fields); !chord.empty()) {
    add(key(field), key(chord));
  } else if (key(field) != KeyCode::None) {
    out.push_back({key(field)});
  }
  return out;
}

// A key field set outside any file: nothing to resolve or defer.
class DirectSet : public LoadContext {
 public:
  GameObject* resolve(const std::string&) override { return nullptr; }
  // No load is in progress to wait for, so deferred work runs at once, before the setter returns.
  void defer(std::function<void()> fn) override { fn(); }
};

// std::includes needs sorted ranges, which std::set provides. Equal sets count as within each
// other.
bool within(const Press& a, const Press& b) { return std::includes(b.begin(), b.end(), a.begin(), a.end()); }

}  // namespace

const std::vector<std::string>& PlayerKeys::fields() {
  // Read from the record's registration once it is registered.
  static std::vector<std::string> names;
  // An empty list is not final: a call made before the record is registered returns no names, and
  // the next call looks again.
  if (names.empty())
    if (const TypeInfo* type = Registry::instance().find("KeyController"))
      for (const FieldInfo& f : type->fields)
        // The hook's own turn keys have no reader: there is nothing for the player to bind.
        if (f.typeLabel == FieldTraits<KeyCode>::name && f.name.rfind("rotationHook", 0) != 0) names.push_back(f.name);
  return names;
}

PlayerKeys::Keys PlayerKeys::parse(const std::string& text, std::vector<std::string>* problems) {
  Keys keys;
  const std::vector<std::string>& known = fields();
  size_t at = 0;
  while (at < text.size()) {
    size_t comma = text.find(',', at);
    std::string pair = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    at = comma == std::string::npos ? text.size() : comma + 1;
    if (pair.empty()) continue;
    size_t equals = pair.find('=');
    std::string field = pair.substr(0, equals);
    auto key = equals == std::string::npos ? std::nullopt : keyFromName(pair.substr(equals + 1));
    if (std::find(known.begin(), known.end(), field) == known.end() || !key) {
      if (problems) problems->push_back("\"" + pair + "\" names no binding and key");
      continue;
    }
    // A repeated field overwrites the earlier one: "a=K,a=L" with a known field keeps L.
    keys[field] = *key;
  }
  return keys;
}

std::string PlayerKeys::format(const Keys& keys) {
  std::string text;
  for (auto& [field, key] : keys) text += (text.empty() ? "" : ",") + field + "=" + std::string(keyName(key));
  return text;
}

PlayerKeys::Keys PlayerKeys::of(const KeyController& record) {
  Keys keys;
  for (const std::string& f : fields())
    if (auto key = keyFromName(record.type()->field(f)->get(record).get<std::string>())) keys[f] = *key;
  return keys;
}

// Bindings missing from the map keep the record's current key, and names the record lacks are
// skipped.
void PlayerKeys::apply(KeyController& record, const Keys& keys) {
  DirectSet context;
  for (auto& [field, key] : keys)
    if (const FieldInfo* f = record.type()->field(field)) f->set(record, Json(std::string(keyName(key))), context);
}

std::vector<std::string> PlayerKeys::clashes(const Keys& bindings, const std::string& field, KeyCode key) {
  Keys proposed = bindings;
  proposed[field] = key;
  const std::vector<std::string>& all = fields();
  std::vector<Press> mine = presses(proposed, field);
  // A chord key is its own chord here, which lets the test below exempt its direction keys. Two
  // directions sharing a chord are still compared, and clash if given the same key.
  std::string myChord = endsWith(field, "_AB") ? field : chordOf(field, all);
  std::vector<std::string> out;
  for (const std::string& other : all) {
    if (other == field) continue;
    // A chord key and its own direction keys work together by design.
    if ((other == myChord || chordOf(other, all) == field) && !myChord.empty()) continue;
    bool clash = false;
    for (const Press& a : mine)
      for (const Press& b : presses(proposed, other))
        if (within(a, b) || within(b, a)) clash = true;
    if (clash) out.push_back(other);
  }
  return out;
}

// The clash check does not consult this table, so a caller has to ask both before taking a key as
// free.
std::string PlayerKeys::reservedFor(KeyCode key) {
  static const std::pair<KeyCode, const char*> kGameKeys[] = {
      {KeyCode::W, "driving"},          {KeyCode::A, "steering"},          {KeyCode::S, "driving"},
      {KeyCode::D, "steering"},         {KeyCode::UpArrow, "driving"},     {KeyCode::DownArrow, "driving"},
      {KeyCode::LeftArrow, "steering"}, {KeyCode::RightArrow, "steering"}, {KeyCode::Escape, "pause and freeing the mouse"},
      {KeyCode::R, "restarting a level"}, {KeyCode::F1, "the help list"},  {KeyCode::M, "the main menu"},
      {KeyCode::V, "the free camera"},  {KeyCode::B, "the pickup"},        {KeyCode::F11, "fullscreen"},
      {KeyCode::F12, "screenshots"},    {KeyCode::Mouse0, "the mouse"},    {KeyCode::Mouse1, "the mouse"},
      {KeyCode::Mouse2, "the mouse"},
  };
  for (auto& [k, what] : kGameKeys)
    if (k == key) return what;
  return "";
}

}  // namespace ly
