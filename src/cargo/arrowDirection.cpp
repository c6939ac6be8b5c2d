/*
 * Picks the arrow's target afresh each frame from the tag that isFinish selects, then turns to
 * face it. The pick-up trigger and the delivery zone flip that flag through Instance, so a change
 * shows at the arrow's next frame.
 */
#include "cargo/arrowDirection.h"

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

Ref<arrowDirection> arrowDirection::Instance;

void arrowDirection::describe(TypeBuilder<arrowDirection>& t) {
  using C = arrowDirection;
  t.about("The forklift's guide arrow, turning toward the cargo or the finish marker.")
      .field("isFinish", &C::isFinish).about("point at the finish marker (true) or at the cargo (false)")
      .field("target", &C::target).about("what the arrow points at now; the scene gives the first one");
}

void arrowDirection::onCreate() {
  Instance = refAs<arrowDirection>();
  hadTarget_ = static_cast<bool>(target);
}

void arrowDirection::onFrame() {
  const Transform* current = target.get();
  if (current && !current->gameObject().destroyed()) {
    hadTarget_ = true;
  } else if (!hadTarget_) {
    // Reached when the scene gave no target and none has been set since.
    return;
  }
  GameObject* wanted = world().findWithTag(isFinish ? "Finish" : "Cargo");
  // With nothing to find, the old target and rotation stay, and the search repeats next frame.
  if (!wanted) return;
  target = wanted->nodeRef();
  transform().lookAt(target->position(), kUp);
}

}  // namespace ly
