#include "crane/KinematicP.h"

namespace ly {

void KinematicP::describe(TypeBuilder<KinematicP>& t) {
  t.field("Stan_1", &KinematicP::Stan_1).field("Stan_2", &KinematicP::Stan_2);
}

void KinematicP::aimAtEachOther(Transform& first, Transform& second) {
  first.lookAt(second.position(), first.up());
  second.lookAt(first.position(), second.up());
}

void KinematicP::onLateFrame() {
  if (Stan_1 && Stan_2) aimAtEachOther(*Stan_1, *Stan_2);
}

}  // namespace ly
