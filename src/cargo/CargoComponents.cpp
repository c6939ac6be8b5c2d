/*
 * Enters the cargo and mission component classes in the shared Registry, each under a string equal
 * to its class name. It creates no components itself; another class needs its include above and
 * one more add in the function.
 */
#include "cargo/CargoComponents.h"

#include "cargo/ForkController.h"
#include "cargo/ForkliftGoal.h"
#include "cargo/MovingPlatform.h"
#include "cargo/SpawnCargoRandom.h"
#include "cargo/StartTimerDown.h"
#include "cargo/TimerScript.h"
#include "cargo/arrowDirection.h"
#include "cargo/cargoFinish.h"
#include "cargo/counters.h"
#include "cargo/kargosistem.h"
#include "cargo/kargosistem1.h"
#include "cargo/LeverKeys.h"
#include "cargo/targetChangeColor.h"
#include "cargo/timer.h"
#include "host/core/Registry.h"

namespace ly {

void registerCargoComponents() {
  Registry& r = Registry::instance();
  // The string is separate from the type, so renaming a class does not change its registered name.
  r.add<kargosistem>("kargosistem");
  r.add<kargosistem1>("kargosistem1");
  r.add<ForkController>("ForkController");
  r.add<MovingPlatform>("MovingPlatform");
  r.add<SpawnCargoRandom>("SpawnCargoRandom");
  r.add<StartTimerDown>("StartTimerDown");
  r.add<arrowDirection>("arrowDirection");
  r.add<targetChangeColor>("targetChangeColor");
  r.add<cargoFinish>("cargoFinish");
  r.add<TimerScript>("TimerScript");
  r.add<timer>("timer");
  r.add<counters>("counters");
  r.add<LeverKeys>("LeverKeys");
  r.add<ForkliftGoal>("ForkliftGoal");
}

}  // namespace ly
