/*
 * Turns key codes into content names and back through one table indexed by the code.
 */
#include "host/input/Keys.h"

#include <array>

namespace ly {

namespace {
// The list that fills the enum fills this too, so their order matches.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",
#define LY_KEY(name) #name,
#include "host/input/KeyList.inc"
#undef LY_KEY
};
}  // namespace

std::string_view keyName(KeyCode key) {
  auto i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : std::string_view("None");
}

std::optional<KeyCode> keyFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace ly
