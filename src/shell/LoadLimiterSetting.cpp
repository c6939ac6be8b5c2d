/*
 * Copies the saved number into the switch on the first frame and writes 1 or 0 back when the
 * switch's handler runs, keeping no copy of its own.
 */
#include "shell/LoadLimiterSetting.h"

#include "host/core/Registry.h"
#include "host/store/PreferenceKeys.h"
#include "host/store/SaveStore.h"
#include "host/ui/Switch.h"

namespace ly {

void LoadLimiterSetting::onFirstFrame() {
  // Any nonzero number counts as on. Setting without notifying keeps the restore from running
  // limiterOn and saving the value again.
  limiterSwitch->setOnWithoutNotify(preferences(world()).get(pref::loadLimiter) != 0);
}

void LoadLimiterSetting::limiterOn(bool on) { preferences(world()).set(pref::loadLimiter, on ? 1 : 0); }

void LoadLimiterSetting::describe(TypeBuilder<LoadLimiterSetting>& t) {
  t.about("The settings' load limiter switch: restores the saved choice and saves the player's change.");
  t.field("limiterSwitch", &LoadLimiterSetting::limiterSwitch).about("the switch that shows the choice");
  t.handler("limiterOn", &LoadLimiterSetting::limiterOn).about("switch value changed: save the load limiter on or off");
}

}  // namespace ly
