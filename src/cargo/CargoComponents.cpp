#include "cargo/CargoComponents.h"

#include "cargo/kargosistem.h"
#include "cargo/kargosistem1.h"
#include "host/core/Registry.h"

namespace ly {

void registerCargoComponents() {
  Registry& r = Registry::instance();
  r.add<kargosistem>("kargosistem");
  r.add<kargosistem1>("kargosistem1");
}

}  // namespace ly
