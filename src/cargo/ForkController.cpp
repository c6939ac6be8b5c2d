/*
 * Raises and lowers a fork carriage and a mast in fixed physics steps. Each step first decides
 * whether the mast goes along, then brings both parts back within their markers' limits, and last
 * turns lever and keys into travel. The decision is kept in mastMoveTrue, which moveFork reads, so
 * it must be made before moveFork is called.
 */
#include "cargo/ForkController.h"

#include <algorithm>

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void ForkController::describe(TypeBuilder<ForkController>& t) {
  using C = ForkController;
  t.about("The forklift's lift: the fork carriage and the inner mast, worked by the lever or Page Up / Page Down.")
      .field("fork", &C::fork).about("the fork carriage, moved along its own up axis")
      .field("mast", &C::mast).about("the inner mast, taken along once the carriage is above the mast marker")
      .field("pos1", &C::pos1).about("marker whose local height is the lowest place of the carriage and the mast")
      .field("pos2", &C::pos2).about("marker whose local height is the highest place of the carriage")
      .field("mastPos", &C::mastPos)
          .about("marker: local height the mast's top limit, local z the mast's depth, world height where the mast starts to go along")
      .field("_forkSlide", &C::_forkSlide).about("the lift lever; its values -1 (lower), 0 (hold), +1 (raise) count")
      .field("speedTranslate", &C::speedTranslate).about("lift speed", "m/s").range(0, 10)
      .field("mastMoveTrue", &C::mastMoveTrue).about("the mast moves with the carriage in this physics step").runtime();
}

void ForkController::onPhysicsStep() {
  // The carriage's local height against the marker's world height, as the lift was built.
  mastMoveTrue = fork->localPosition().y > mastPos->position().y;

  // Limits first, so a part may stand one step's travel past them until the next step.
  Vec3 f = fork->localPosition();
  // std::clamp needs its upper bound no lower than its lower one. The max ensures that: with pos2
  // below pos1 the carriage is simply held at pos1's height.
  f.y = std::clamp(f.y, pos1->localPosition().y, std::max(pos1->localPosition().y, pos2->localPosition().y));
  fork->setLocalPosition(f);
  Vec3 m = mast->localPosition();
  m.y = std::clamp(m.y, pos1->localPosition().y, std::max(pos1->localPosition().y, mastPos->localPosition().y));
  // Depth is set anew each step, so the mast cannot drift forward or back.
  m.z = mastPos->localPosition().z;
  mast->setLocalPosition(m);

  const Input& input = world().input();
  const bool pageUp = input.held(KeyCode::PageUp);
  const bool pageDown = input.held(KeyCode::PageDown);
  const float lever = _forkSlide->value();
  // A lever at either end wins over the opposite key: at 1 with Page Down held, up is true and
  // down false. Between the ends both keys can be true together.
  const bool up = ((pageUp && lever != -1.f) || lever == 1.f) && lever != 0.f;
  const bool down = ((pageDown || lever == -1.f) && lever != 1.f) && lever != 0.f;
  moveFork(up, down);
}

void ForkController::moveFork(bool up, bool down) {
  // Travel per physics step: 0.5 m/s with a 0.02 s step is 1 cm.
  const float travel = speedTranslate * world().time().fixedDelta;
  if (up) {
    fork->translate({0.f, travel, 0.f}, Space::Self);
    if (mastMoveTrue) mast->translate({0.f, travel, 0.f}, Space::Self);
  }
  // Not an else: with both directions set, the second move cancels the first and the parts stay
  // where they were.
  if (down) {
    fork->translate({0.f, -travel, 0.f}, Space::Self);
    if (mastMoveTrue) mast->translate({0.f, -travel, 0.f}, Space::Self);
  }
}

}  // namespace ly
