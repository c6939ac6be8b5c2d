#include "shell/ShellComponents.h"

#include "host/core/Registry.h"
#include "shell/DemoSpinner.h"

namespace ly {

void registerShellComponents() { Registry::instance().add<DemoSpinner>("DemoSpinner"); }

}  // namespace ly
