/*
 * Holds the preferences in memory and carries changes to the save database in batches. Setters and
 * remove() change the values and note the key as pending; flush() then compares each pending key
 * with the values to decide between storing and deleting. Only the key is noted, so several
 * changes to one preference between flushes cost one write of its latest state.
 */
#include "host/store/Preferences.h"

#include <limits>

#include "host/core/Log.h"
#include "host/store/SaveDatabase.h"

namespace ly {

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (auto* text = std::get_if<std::string>(&it->second)) return *text;
  return std::string(fallback);
}

int32_t Preferences::getInt(std::string_view key, int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* number = std::get_if<int32_t>(&it->second)) return *number;
  return fallback;
}

void Preferences::setString(std::string_view key, std::string value) {
  values_.insert_or_assign(std::string(key), Value(std::move(value)));
  changed(key);
}

void Preferences::setInt(std::string_view key, int32_t value) {
  values_.insert_or_assign(std::string(key), Value(value));
  changed(key);
}

// True for a value of either kind, even one that the getter for the other kind would answer with
// its fallback.
bool Preferences::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::remove(std::string_view key) {
  auto it = values_.find(key);
  // Removing an absent key leaves nothing pending.
  if (it == values_.end()) return;
  values_.erase(it);
  changed(key);
}

void Preferences::changed(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool Preferences::flush() {
  if (dirty_.empty()) return true;
  bool saved = db_.write("preferences", [&] {
    SaveStatement store(db_, "INSERT OR REPLACE INTO preferences(key, value) VALUES(?1, ?2)");
    // Both statements are prepared once and reused for every key, since run() resets them and
    // clears their bindings.
    SaveStatement erase(db_, "DELETE FROM preferences WHERE key = ?1");
    for (const std::string& key : dirty_) {
      auto it = values_.find(key);
      // Pending but without a value means removed: a key set to 3 and then removed before the
      // flush ends up here.
      if (it == values_.end()) {
        erase.bind(1, key).run();
      } else if (auto* text = std::get_if<std::string>(&it->second)) {
        store.bind(1, key).bind(2, *text).run();
      } else {
        store.bind(1, key).bind(2, static_cast<int64_t>(std::get<int32_t>(it->second))).run();
      }
    }
  });
  // Cleared only after the commit, so a failed flush is tried again in full.
  if (saved) dirty_.clear();
  return saved;
}

void Preferences::load() {
  values_.clear();
  // Changes not yet flushed are dropped along with the old values.
  dirty_.clear();
  SaveStatement rows(db_, "SELECT key, value FROM preferences");
  while (rows.step()) {
    std::string key = rows.text(0);
    auto value = rows.value(1);
    if (value && std::holds_alternative<std::string>(*value)) {
      values_.emplace(key, Value(std::get<std::string>(*value)));
      continue;
    }
    // Text was handled above, so a value still present is a whole number. 2147483647 is the
    // largest accepted; 2147483648 falls through to the warning.
    if (value && std::get<int64_t>(*value) >= std::numeric_limits<int32_t>::min() &&
        std::get<int64_t>(*value) <= std::numeric_limits<int32_t>::max()) {
      values_.emplace(key, Value(static_cast<int32_t>(std::get<int64_t>(*value))));
      continue;
    }
    // The key is not marked as pending, so its row stays in the file until the preference is set
    // or the file is changed elsewhere.
    Log::warning("store", db_.file().string() + ": preference \"" + key +
                              "\" holds neither text nor a 32-bit whole number; it reads as its default");
  }
}

}  // namespace ly
