#include "cargo/LeverKeys.h"

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void LeverKeys::describe(TypeBuilder<LeverKeys>& t) {
  using C = LeverKeys;
  t.about("Keys that hold a three-position lever up or down, as a finger on it would.")
      .field("lever", &C::lever).about("the lever (a slider from -1 to +1)")
      .field("raiseKey", &C::raiseKey).about("held: the lever at +1")
      .field("lowerKey", &C::lowerKey).about("held: the lever at -1");
}

void LeverKeys::onFrame() {
  const Input& input = world().input();
  const bool raise = input.held(raiseKey), lower = input.held(lowerKey);
  if (raise != lower) {
    lever->setValue(raise ? 1.f : -1.f);
  } else if (input.released(raiseKey) || input.released(lowerKey) || (raise && lower)) {
    // Only a key let go moves it back: a finger holding the lever keeps it where it is.
    lever->setValue(lever->restValue);
  }
}

}  // namespace ly
