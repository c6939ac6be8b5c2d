/*
 * Builds a hint by looking up each braced name among the described fields of a component, so one
 * routine serves any record that holds keys. The first frame picks that component, hintText
 * replaces the names and capName shortens each key, and the result goes to the Text on the same
 * object. Nothing here refreshes the text after that first frame.
 */
#include "crane/KeyHint.h"

#include <stdexcept>
#include <utility>

#include "crane/KeyController.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/ui/Text.h"

namespace ly {

void KeyHint::describe(TypeBuilder<KeyHint>& t) {
  t.about("A button's key hint, filled from the key bindings record with the keys that do what the button does.")
      .field("keyControllerScript", &KeyHint::keyControllerScript)
      .about("the key bindings record (optional: the scene's first one)")
      .field("keySource", &KeyHint::keySource)
      .about("a component whose own key fields the format names, instead of the key bindings record")
      .field("format", &KeyHint::format)
      .about("the hint, with the record's fields in braces: \"{arrow_AB} + {arrowForward_A}\"; empty leaves the text");
}

void KeyHint::onFirstFrame() {
  if (format.empty()) return;
  // keySource wins over keyControllerScript, and the world is searched only when neither is set.
  const Component* keys = keySource.get();
  if (!keys) keys = keyControllerScript.get();
  if (!keys)
    for (KeyController* k : world().active<KeyController>()) {
      keys = k;
      break;
    }
  if (!keys) throw MissingReference("KeyHint: the scene has no key bindings record (KeyController)");
  Text* label = getComponent<Text>();
  if (!label) throw MissingReference("KeyHint: no Text on " + gameObject().name());
  label->text = hintText(format, *keys);
}

std::string KeyHint::hintText(const std::string& format, const Component& keys) {
  std::string text;
  size_t at = 0;
  while (at < format.size()) {
    size_t open = format.find('{', at);
    if (open == std::string::npos) {
      text += format.substr(at);
      break;
    }
    size_t close = format.find('}', open);
    if (close == std::string::npos) throw std::runtime_error("KeyHint format \"" + format + "\" has an unclosed {");
    text += format.substr(at, open - at);
    std::string name = format.substr(open + 1, close - open - 1);
    const FieldInfo* field = keys.type() ? keys.type()->field(name) : nullptr;
    // The type check matters as much as the name: a field of another type holds no key name for
    // keyFromName to read.
    if (!field || field->typeLabel != FieldTraits<KeyCode>::name)
      throw std::runtime_error("KeyHint format \"" + format + "\" names no key of " +
                               (keys.type() ? keys.type()->name : std::string("its component")) + ": \"" + name + "\"");
    std::optional<KeyCode> key = keyFromName(field->get(keys).get<std::string>());
    // One unbound key empties the whole hint, so a half-filled "Shift + " is never returned.
    if (!key || *key == KeyCode::None) return "";
    text += capName(*key);
    // In "{arrow_AB} + {arrowForward_A}" the first name closes at index 9, so the search resumes
    // at 10 and copies " + " before the brace at 13.
    at = close + 1;
  }
  return text;
}

std::string KeyHint::capName(KeyCode key) {
  static const std::pair<KeyCode, const char*> kCaps[] = {
      {KeyCode::LeftShift, "Shift"},  {KeyCode::RightShift, "Shift"}, {KeyCode::LeftControl, "Ctrl"},
      {KeyCode::RightControl, "Ctrl"}, {KeyCode::LeftAlt, "Alt"},     {KeyCode::RightAlt, "Alt"},
      {KeyCode::PageUp, "PgUp"},      {KeyCode::PageDown, "PgDn"},    {KeyCode::Escape, "Esc"},
      {KeyCode::Minus, "-"},          {KeyCode::Equals, "="},         {KeyCode::UpArrow, "↑"},
      {KeyCode::DownArrow, "↓"},      {KeyCode::LeftArrow, "←"},      {KeyCode::RightArrow, "→"},
  };
  for (auto& [k, cap] : kCaps)
    if (k == key) return cap;
  std::string name(keyName(key));
  // Cuts the five letters of "Alpha", so "Alpha1" gives "1".
  if (name.rfind("Alpha", 0) == 0) return name.substr(5);
  return name;
}

}  // namespace ly
