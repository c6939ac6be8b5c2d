/*
 * Turns a stored preference text into a switch state by exact comparison, so a text such as "1" or
 * "True" changes nothing.
 */
#include "shell/PreferenceSwitch.h"

#include "host/ui/Switch.h"

namespace ly {

void restoreSwitch(Switch& target, const Preferences& prefs, const StringPreference& key) {
  // With nothing stored, the default "true" makes this first test succeed, so the second test's
  // default never decides the result.
  if (prefs.getString(key.key, "true") == "true")
    target.setOn(true);
  else if (prefs.getString(key.key, "false") == "false")
    target.setOn(false);
}

}  // namespace ly
