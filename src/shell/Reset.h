#pragma once
// Reloads the running scene when R goes down; the reloaded scene's game manager unpauses it.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class Reset : public Component {
 public:
  static void describe(TypeBuilder<Reset>& t);
  void onFrame() override;
};

}  // namespace ly
