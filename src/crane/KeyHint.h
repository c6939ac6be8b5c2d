#pragma once
// A button's key hint, filled from the scene's key bindings record so that it names the key that
// does what the button does, however the scene binds it. `format` names the record's fields in
// braces: "{rotationCraneLeft}", "{arrow_AB} + {arrowForward_A}", "{supportsFL_AB}-{supportsBR_AB}
// + {supportsFL_A}". A machine that keeps its keys on its own components (the backhoe loader's
// arms) points `keySource` at the one holding them and names its key fields: "{KeyAB_Arrow2} +
// {KeyFOR_Arrow2}". Before the first frame the Text on the same object shows it, each key by its
// short name ("Shift", "Ctrl", "PgDn", "1"); a format naming an unbound key shows nothing, since
// the control then has no key. An empty format leaves the text as the content wrote it.
#include <string>

#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class KeyController;

class KeyHint : public Component {
 public:
  Ref<KeyController> keyControllerScript;  // optional: the scene's first key bindings record
  Ref<Component> keySource;                // optional: a component whose key fields the format names
  std::string format;

  static void describe(TypeBuilder<KeyHint>& t);
  void onFirstFrame() override;

  // The format with each {field} of `keys` replaced by its key's short name; empty when one of
  // them is bound to no key. Throws naming a field that is not a key field of `keys`.
  static std::string hintText(const std::string& format, const Component& keys);
  // The name a key has on a key cap: "Shift" for LeftShift, "1" for Alpha1, "PgDn", "Esc".
  static std::string capName(KeyCode key);
};

}  // namespace ly
