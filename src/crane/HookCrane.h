#pragma once
// On the crane's hook: turns the crane's rope payout into the limit of the hook's rope joint.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class CraneController;

class HookCrane : public Component {
 public:
  Ref<CraneController> craneControllerScript;

  static void describe(TypeBuilder<HookCrane>& t);

  // Applies the crane's limitHook to the rope joint; a stowed hook has no joint and stays put.
  void UpDownHook();
  // A slight lift on the hanging hook, in world space.
  void Imp();
};

}  // namespace ly
