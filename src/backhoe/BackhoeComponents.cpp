/*
 * Adds the loader's component types to the one shared Registry, each under a string that repeats
 * its class name exactly, odd spellings and lower case included. A new component needs both its
 * header above, since add takes the class itself, and its own line in the function below.
 */
#include "backhoe/BackhoeComponents.h"

#include "backhoe/Cabin.h"
#include "backhoe/FrontArrow.h"
#include "backhoe/FrontBucket.h"
#include "backhoe/FrontLift.h"
#include "backhoe/LoaderIgnition.h"
#include "backhoe/MovePos.h"
#include "backhoe/MovePos2.h"
#include "backhoe/RearArron.h"
#include "backhoe/RotatePosA.h"
#include "backhoe/RotatePosB.h"
#include "backhoe/RotatePosC.h"
#include "backhoe/Ticks.h"
#include "backhoe/moveposyeni.h"
#include "host/core/Registry.h"

namespace ly {

void registerBackhoeComponents() {
  auto& registry = Registry::instance();
  registry.add<RearArron>("RearArron");
  registry.add<FrontArrow>("FrontArrow");
  registry.add<FrontBucket>("FrontBucket");
  registry.add<Ticks>("Ticks");
  registry.add<FrontLift>("FrontLift");
  registry.add<Cabin>("Cabin");
  registry.add<RotatePosA>("RotatePosA");
  registry.add<RotatePosB>("RotatePosB");
  registry.add<RotatePosC>("RotatePosC");
  registry.add<MovePos>("MovePos");
  registry.add<moveposyeni>("moveposyeni");
  registry.add<MovePos2>("MovePos2");
  registry.add<LoaderIgnition>("LoaderIgnition");
}

}  // namespace ly
