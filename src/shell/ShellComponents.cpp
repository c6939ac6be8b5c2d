#include "shell/ShellComponents.h"

#include "host/core/Registry.h"
#include "shell/DemoSpinner.h"
#include "shell/GameManager.h"
#include "shell/Reset.h"
#include "shell/win.h"

namespace ly {

void registerShellComponents() {
  Registry& r = Registry::instance();
  r.add<DemoSpinner>("DemoSpinner");
  r.add<GameManager>("GameManager");
  r.add<Reset>("Reset");
  r.add<win>("win");
}

}  // namespace ly
