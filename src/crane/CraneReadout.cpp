/*
 * Derives the slew, boom and hook figures from the crane's transforms and writes them as four
 * texts in each late frame. Only the turret's heading is remembered, taken on the first frame, so
 * the slew starts at zero wherever the turret stood. The boom's length and angle both come from
 * the line between the luffing pivot and the tip, and are worked out afresh each time.
 */
#include "crane/CraneReadout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "crane/CraneController.h"
#include "host/core/GameObject.h"
#include "host/core/Registry.h"
#include "host/physics/RigidBody.h"
#include "host/ui/Text.h"

namespace ly {

void CraneReadout::describe(TypeBuilder<CraneReadout>& t) {
  t.about("The crane's slew, boom length and angle, hook height and rope, in degrees and metres.");
  t.field("crane", &CraneReadout::crane).about("the crane read out")
      .field("slewText", &CraneReadout::slewText).about("shows the slew in degrees")
      .field("boomText", &CraneReadout::boomText).about("shows the boom's length in metres")
      .field("angleText", &CraneReadout::angleText).about("shows the boom's angle in degrees")
      .field("hookText", &CraneReadout::hookText).about("shows the hook's height and the rope paid out in metres");
}

namespace {
// The local rotation is relative to the parent, so a turn of the whole truck does not count as
// slew.
float headingOnCarrier(const CraneController& crane) { return quatToEuler(crane.rotationCrane->localRotation()).y; }
}  // namespace

void CraneReadout::onFirstFrame() { startYaw_ = headingOnCarrier(*crane); }

// A turn to the right counts down, as on the slew dial.
float CraneReadout::slewDegrees() const {
  // Brings the difference into -180 to 180 even when the Euler yaw wraps. A start of 10 and a
  // heading of 350 give -340 + 540 = 200, less 180 = 20 degrees. The 540 also keeps the sum
  // positive, since fmod would keep a minus sign.
  const float turned = std::fmod(startYaw_ - headingOnCarrier(*crane) + 540.f, 360.f) - 180.f;
  // Half a turn either way is the same heading, so it gets one sign.
  return turned == -180.f ? 180.f : turned;
}

float CraneReadout::boomDegrees() const {
  const Vec3 boom = crane->arrowToHook->transform().position() - crane->arrow0->position();
  const float length = glm::length(boom);
  // A rise of 3 m on a 6 m boom gives asin(0.5) = 30 degrees. Without the length test, pivot and
  // tip at one point would divide by zero.
  return length > 1e-4f ? glm::degrees(std::asin(boom.y / length)) : 0.f;
}

float CraneReadout::boomLength() const {
  return glm::distance(crane->arrowToHook->transform().position(), crane->arrow0->position());
}

namespace {
// Whole degrees without a minus sign on a reading that rounds to zero.
double wholeDegrees(float degrees) { return std::round(degrees) + 0.0; }
}  // namespace

void CraneReadout::onLateFrame() {
  char line[64];
  std::snprintf(line, sizeof line, "SLEW %.0f\u00b0", wholeDegrees(slewDegrees()));
  slewText->text = line;
  std::snprintf(line, sizeof line, "BOOM %.1f m", static_cast<double>(boomLength()));
  boomText->text = line;
  std::snprintf(line, sizeof line, "ANGLE %.0f\u00b0", wholeDegrees(boomDegrees()));
  angleText->text = line;
  // The hook's height is its world y, so it counts from the world's zero and not from the ground
  // below it. A negative rope limit reads as 0.0.
  std::snprintf(line, sizeof line, "HOOK %.1f m  ROPE %.1f m",
                static_cast<double>(crane->hook->transform().position().y),
                static_cast<double>(std::max(0.f, crane->limitHook)));
  hookText->text = line;
}

}  // namespace ly
