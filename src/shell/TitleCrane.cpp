#include "shell/TitleCrane.h"

#include <cmath>

#include "host/core/World.h"

namespace ly {

void TitleCrane::describe(TypeBuilder<TitleCrane>& t) {
  t.field("turret", &TitleCrane::turret)
      .field("boom", &TitleCrane::boom)
      .field("rope", &TitleCrane::rope)
      .field("slewDegrees", &TitleCrane::slewDegrees)
      .field("luffDegrees", &TitleCrane::luffDegrees)
      .field("periodSeconds", &TitleCrane::periodSeconds);
}

void TitleCrane::onFirstFrame() {
  turretStart_ = turret->localEuler();
  boomStart_ = boom->localEuler();
}

void TitleCrane::onFrame() {
  if (periodSeconds <= 0.f) return;
  float phase = static_cast<float>(world().time().time) * 6.2831853f / periodSeconds;
  turret->setLocalEuler(turretStart_ + Vec3(0.f, slewDegrees * std::sin(phase), 0.f));
  // The boom rises while the turret swings out and dips as it comes back.
  boom->setLocalEuler(boomStart_ + Vec3(luffDegrees * std::sin(2.f * phase), 0.f, 0.f));
}

}  // namespace ly

namespace ly {

void TitleCrane::onLateFrame() {
  if (Transform* r = rope.get()) r->setRotation(Quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace ly
