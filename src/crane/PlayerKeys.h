#pragma once
// The player's own keys: the bindings the Controls page changed, kept in the saved data as
// "field=Key" pairs and laid over every scene's key bindings record as it loads. Also what makes
// a new key clash: two bindings clash when one press would work both, a chord key counted with
// the key it is held with ("Shift + T" and "Ctrl + T" do not clash; "T" alone and "Shift + T" do),
// and the keys the game keeps for itself (driving, pause, restart, the menus) are never free.
#include <map>
#include <string>
#include <vector>

#include "host/input/Keys.h"

namespace ly {

class KeyController;

class PlayerKeys {
 public:
  using Keys = std::map<std::string, KeyCode>;

  // Reads the saved text; a pair naming no binding of the record, or no key, is left out and
  // described in `problems`.
  static Keys parse(const std::string& text, std::vector<std::string>* problems = nullptr);
  static std::string format(const Keys& keys);

  // The record's bindings, field name to key, in declaration order of `fields()`.
  static Keys of(const KeyController& record);
  static void apply(KeyController& record, const Keys& keys);
  // The bindings a player can change: every key of the record that some control reads.
  static const std::vector<std::string>& fields();

  // The bindings that `key` for `field` would work together with, given the record's other keys.
  static std::vector<std::string> clashes(const Keys& bindings, const std::string& field, KeyCode key);
  // What the game uses `key` for outside the record ("driving"), or "" when it is free.
  static std::string reservedFor(KeyCode key);
};

}  // namespace ly
