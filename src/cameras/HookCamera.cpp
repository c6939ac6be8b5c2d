/*
 * Places a camera under the boom tip, aims it at the hook, and measures what lies below. The
 * Camera component's enabled flag gates all of it: while it is off the read-out panel is hidden
 * and nothing is placed or cast. One series of downward casts yields both the height and the point
 * the load hangs at, and the pad distance is taken from that point, so the casts have to come
 * first.
 */
#include "cameras/HookCamera.h"

#include <cmath>
#include <cstdio>

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/FixedJoint.h"
#include "host/physics/PhysicsWorld.h"
#include "host/render/Camera.h"
#include "host/ui/Text.h"

namespace ly {

namespace {
constexpr float kFarthestLook = 200.f;  // m
// Pieces of the hook and its load a downward look may pass through before it meets the ground.
constexpr int kMostPassed = 6;
}  // namespace

bool HookCamera::rendering() const {
  const Camera* camera = getComponent<Camera>();
  return camera && camera->enabled();
}

void HookCamera::onLateFrame() {
  const bool live = rendering();
  if (GameObject* panel = readout.get(); panel && panel->activeSelf() != live) panel->setActive(live);
  if (!live) return;
  const Vec3 top = boomTip->position() - kUp * below;
  transform().setPosition(top);
  Vec3 ahead = boom->forward() * -1.f;  // the boom runs along its pivot's -Z
  ahead.y = 0.f;
  // With the boom almost vertical nothing level is left of its direction, and normalizing a
  // near-zero vector gives no usable up vector for lookAt; the world's forward stands in.
  if (glm::length(ahead) < 1e-3f) ahead = kForward;
  transform().lookAt(hook->position(), glm::normalize(ahead));

  // Down from the hook, passing through the hook block and what is tied under it.
  const RigidBody* hookBody = hook->gameObject().getComponent<RigidBody>();
  Vec3 from = hook->position();
  Vec3 load = from;  // what hangs under the hook, or the hook itself
  // Reset before the casts, so -1 remains when nothing is hit within kFarthestLook or when all
  // kMostPassed hits were the hook or things tied to it.
  hookHeight = -1.f;
  RaycastHit hit;
  for (int i = 0; i < kMostPassed && raycast(world(), from, -kUp, kFarthestLook, hit); ++i) {
    const FixedJoint* tie = hit.rigidBody ? hit.rigidBody->getComponent<FixedJoint>() : nullptr;
    // The joint sits on the load and names the hook's body. Something fastened to the load instead
    // of the hook does not match, and ends the search as the thing below.
    const bool tied = tie && tie->connectedBody.get() == hookBody;
    // The centre of mass, not the point hit, so the pad distance does not depend on where the ray
    // meets the load.
    if (tied) load = hit.rigidBody->worldCenterOfMass();
    if (!tied && hit.rigidBody != hookBody) {
      // Measured from the hook, not from the last cast's start: a hook at 12 m over ground at 2 m
      // reads 10.0 whatever the load between them.
      hookHeight = hook->position().y - hit.point.y;
      break;
    }
    // Restarts 1 cm below the hit, so the next cast does not meet the same surface again.
    from = hit.point - kUp * 0.01f;
  }
  char line[64];
  if (hookHeight >= 0.f)
    std::snprintf(line, sizeof line, "Hook %.1f m up", static_cast<double>(hookHeight));
  else
    std::snprintf(line, sizeof line, "Hook: nothing below");
  textHeight->text = line;

  padDistance = -1.f;
  if (Transform* pad = targetPad.get()) {
    const Vec3 gap = pad->position() - load;
    // Height is left out: a gap of (3, -8, 4) gives 5 m.
    padDistance = std::hypot(gap.x, gap.z);
    std::snprintf(line, sizeof line, "Pad %.1f m", static_cast<double>(padDistance));
    textPad->text = line;
  }
  if (Text* padText = textPad.get()) padText->setEnabled(targetPad.get() != nullptr);
}

void HookCamera::describe(TypeBuilder<HookCamera>& t) {
  t.about("The hook camera: under the boom tip, looking down at the hook, with the hook's height and the distance to the pad.");
  using C = HookCamera;
  t.field("boomTip", &C::boomTip).about("the boom tip the camera hangs under")
      .field("hook", &C::hook).about("the hook block it looks at")
      .field("boom", &C::boom).about("the boom's pivot; its far end is the top of the screen")
      .field("below", &C::below).about("how far under the boom tip the camera hangs", "m").range(0, 5)
      .field("targetPad", &C::targetPad).about("optional: the pad the load is to be set down on")
      .field("readout", &C::readout).about("the read-outs, shown while this camera renders")
      .field("textHeight", &C::textHeight).about("shows the hook's height above what is under it")
      .field("textPad", &C::textPad).about("shows the load's distance to the pad; hidden without one")
      .field("hookHeight", &C::hookHeight).about("the hook's height above what is under it; -1 when nothing is", "m").runtime()
      .field("padDistance", &C::padDistance).about("level distance from the load to the pad; -1 without a pad", "m").runtime();
}

}  // namespace ly
