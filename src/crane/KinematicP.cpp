/*
 * Re-aims two cylinder halves at each other in each late frame, using the positions they have by
 * then.
 */
#include "crane/KinematicP.h"

#include "host/core/Registry.h"

namespace ly {

void KinematicP::describe(TypeBuilder<KinematicP>& t) {
  t.about("A hydraulic cylinder's two halves, kept aimed at each other after everything has moved.");
  t.field("Stan_1", &KinematicP::Stan_1).about("first half of the cylinder").field("Stan_2", &KinematicP::Stan_2).about("second half");
}

void KinematicP::aimAtEachOther(Transform& first, Transform& second) {
  first.lookAt(second.position(), first.up());
  second.lookAt(first.position(), second.up());
}

void KinematicP::onLateFrame() {
  // Does nothing until both halves are assigned, since each needs the other's position.
  if (Stan_1 && Stan_2) aimAtEachOther(*Stan_1, *Stan_2);
}

}  // namespace ly
