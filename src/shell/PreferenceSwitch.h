#pragma once
// The sound and music switches' restore, shared by the menu and the levels' game manager.
#include "host/store/Preferences.h"

namespace ly {

class Switch;

// A stored "true" (or nothing stored) turns the switch on, a stored "false" turns it off, any
// other text leaves it as the scene set it. Turning it fires its value-changed event, so a
// subscribed handler may write the same value back.
void restoreSwitch(Switch& target, const Preferences& prefs, const StringPreference& key);

}  // namespace ly
