#pragma once
// The graphics quality level and the display settings in the saved preferences: read when the
// save file opens, written back before every flush when they differ from what is stored (a key
// never stored counts as its default, so a first run with the defaults writes nothing, except a
// quality level measured for the machine, which is always kept).
namespace ly {

class Preferences;

void restoreDisplayPreferences(const Preferences& prefs);
void storeDisplayPreferences(Preferences& prefs);

}  // namespace ly
