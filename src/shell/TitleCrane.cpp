/*
 * Records the turret's and boom's starting angles on the first frame, then sets both each frame as
 * that start plus a sine of game time. The late frame afterwards straightens the rope.
 */
#include "shell/TitleCrane.h"

#include <cmath>

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void TitleCrane::describe(TypeBuilder<TitleCrane>& t) {
  t.about("The title screen's crane: slews and luffs slowly either side of its pose, its rope kept plumb.")
      .field("turret", &TitleCrane::turret)
      .about("node slewed about its vertical axis")
      .field("boom", &TitleCrane::boom)
      .about("node luffed about its local x axis")
      .field("rope", &TitleCrane::rope)
      .about("node kept upright under the boom tip (optional)")
      .field("slewDegrees", &TitleCrane::slewDegrees)
      .about("slew either side of the scene's pose", "deg").range(0, 180)
      .field("luffDegrees", &TitleCrane::luffDegrees)
      .about("luff either side of the scene's pose", "deg").range(0, 90)
      .field("periodSeconds", &TitleCrane::periodSeconds)
      .about("time of one swing there and back", "s").range(1, 600);
}

// Later angles are offsets from these stored ones, not from the current pose, so the motion cannot
// drift.
void TitleCrane::onFirstFrame() {
  turretStart_ = turret->localEuler();
  boomStart_ = boom->localEuler();
}

void TitleCrane::onFrame() {
  if (periodSeconds <= 0.f) return;
  // One period is a full turn of the phase. With 30 s and 40 degrees the turret is 40 degrees out
  // at 7.5 s, back at its start at 15 s and 40 degrees the other way at 22.5 s. The boom runs at
  // twice that rate, so it peaks at 3.75 s.
  float phase = static_cast<float>(world().time().time) * 6.2831853f / periodSeconds;
  turret->setLocalEuler(turretStart_ + Vec3(0.f, slewDegrees * std::sin(phase), 0.f));
  // The boom rises while the turret swings out and dips as it comes back.
  boom->setLocalEuler(boomStart_ + Vec3(luffDegrees * std::sin(2.f * phase), 0.f, 0.f));
}

}  // namespace ly

namespace ly {

// Sets the world rotation to identity once onFrame has moved the turret and boom, which cancels
// the tilt they pass down to the rope.
void TitleCrane::onLateFrame() {
  if (Transform* r = rope.get()) r->setRotation(Quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace ly
