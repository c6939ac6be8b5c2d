#pragma once
// The game's key codes, named as in content files ("Q", "PageUp", "LeftShift", "Alpha1"); 0 is no key.
#include <optional>
#include <string>
#include <string_view>

namespace ly {

enum class KeyCode : int {
  None = 0,
#define LY_KEY(name) name,
#include "host/input/KeyList.inc"
#undef LY_KEY
  Count
};

// The key's content name, "None" for KeyCode::None.
std::string_view keyName(KeyCode key);
// Parses a content name; nullopt when it names no key.
std::optional<KeyCode> keyFromName(std::string_view name);

}  // namespace ly
