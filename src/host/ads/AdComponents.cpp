/*
 * Adds the house advert view to the registry as "HouseAdView".
 */
#include "host/ads/AdComponents.h"

#include "host/ads/HouseAdView.h"
#include "host/core/Registry.h"

namespace ly {

void registerAdComponents() { Registry::instance().add<HouseAdView>("HouseAdView"); }

}  // namespace ly
