/*
 * Enters the shell's component types in the single shared Registry, each under a text equal to its
 * class name.
 */
#include "shell/ShellComponents.h"

#include "host/core/Registry.h"
#include "shell/DemoSpinner.h"
#include "shell/DisplaySettings.h"
#include "shell/GameManager.h"
#include "shell/HintLine.h"
#include "shell/LevelGoal.h"
#include "shell/LevelGrid.h"
#include "shell/LevelPause.h"
#include "shell/LoadLimiterSetting.h"
#include "shell/MenuManager.h"
#include "shell/MenuNavigation.h"
#include "shell/PlayChoice.h"
#include "shell/ReklamInterstitial.h"
#include "shell/Reset.h"
#include "shell/TitleCrane.h"
#include "shell/banner.h"
#include "shell/bannerx.h"
#include "shell/reklamx.h"
#include "shell/win.h"

namespace ly {

// A new shell component needs its header included above and a line here. The name is a separate
// text, so renaming a class leaves the registered name as it was until the text is changed too.
void registerShellComponents() {
  Registry& r = Registry::instance();
  r.add<DemoSpinner>("DemoSpinner");
  r.add<GameManager>("GameManager");
  r.add<HintLine>("HintLine");
  r.add<LevelGoal>("LevelGoal");
  r.add<LevelPause>("LevelPause");
  r.add<LoadLimiterSetting>("LoadLimiterSetting");
  r.add<Reset>("Reset");
  r.add<win>("win");
  r.add<MenuManager>("MenuManager");
  r.add<MenuNavigation>("MenuNavigation");
  r.add<PlayChoice>("PlayChoice");
  r.add<DisplaySettings>("DisplaySettings");
  r.add<LevelGrid>("LevelGrid");
  r.add<TitleCrane>("TitleCrane");
  // The holders that behave alike are still distinct types, so each has its own entry and its own
  // description.
  r.add<banner>("banner");
  r.add<bannerx>("bannerx");
  r.add<reklamx>("reklamx");
  r.add<ReklamInterstitial>("ReklamInterstitial");
}

}  // namespace ly
