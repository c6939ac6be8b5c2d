#include "host/store/DisplayPreferences.h"

#include "host/render/Display.h"
#include "host/render/Quality.h"
#include "host/store/Preferences.h"

namespace ly {

namespace {
int storedQuality(const Preferences& prefs) {
  int level = prefs.get(pref::qualityLevel);
  return level >= 0 && level < Quality::count() ? level : Quality::defaultLevel();
}
}  // namespace

void restoreDisplayPreferences(const Preferences& prefs) {
  if (prefs.has(pref::qualityLevel.key)) Quality::setLevel(storedQuality(prefs), true);
  if (prefs.has(pref::fullscreen.key)) Display::setFullscreen(prefs.get(pref::fullscreen) == "true");
  if (prefs.has(pref::resolutionPercent.key)) Display::setResolutionPercent(prefs.get(pref::resolutionPercent));
}

void storeDisplayPreferences(Preferences& prefs) {
  // A level measured on a first start is kept even when it is the default, so it is not measured again.
  if (Quality::level() != storedQuality(prefs) || (Quality::measured() && !prefs.has(pref::qualityLevel.key)))
    prefs.set(pref::qualityLevel, Quality::level());
  if (Display::fullscreen() != (prefs.get(pref::fullscreen) == "true"))
    prefs.set(pref::fullscreen, Display::fullscreen() ? "true" : "false");
  if (Display::resolutionPercent() != prefs.get(pref::resolutionPercent))
    prefs.set(pref::resolutionPercent, Display::resolutionPercent());
}

}  // namespace ly
