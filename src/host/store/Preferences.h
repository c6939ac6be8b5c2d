#pragma once
// Preferences: strings and 32-bit integers under string keys. Values live in memory; flush()
// writes the changes since the last flush in one transaction. The host flushes on its own at every
// scene change and when the game quits.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "host/store/PreferenceKeys.h"

namespace ly {

class SaveDatabase;

class Preferences {
 public:
  using Value = std::variant<int32_t, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  explicit Preferences(SaveDatabase& db) : db_(db) {}

  // The stored value, or `fallback` when the key is absent or holds the other kind of value.
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  int32_t getInt(std::string_view key, int32_t fallback = 0) const;
  void setString(std::string_view key, std::string value);
  void setInt(std::string_view key, int32_t value);
  bool has(std::string_view key) const;
  void remove(std::string_view key);
  // Writes every change since the last flush; false (and logged) when it could not be saved, in
  // which case the changes stay pending for the next flush.
  bool flush();
  bool hasUnsavedChanges() const { return !dirty_.empty(); }

  // The game's declared keys, with their declared defaults.
  std::string get(const StringPreference& p) const { return getString(p.key, p.defaultValue); }
  int32_t get(const IntPreference& p) const { return getInt(p.key, p.defaultValue); }
  void set(const StringPreference& p, std::string value) { setString(p.key, std::move(value)); }
  void set(const IntPreference& p, int32_t value) { setInt(p.key, value); }

  // Every value in memory, as a run starts with them.
  const Values& values() const { return values_; }

  // Replaces the values in memory with the database's; store internals.
  void load();

 private:
  void changed(std::string_view key);

  SaveDatabase& db_;
  Values values_;
  std::set<std::string, std::less<>> dirty_;
};

}  // namespace ly
