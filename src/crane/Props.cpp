#include "crane/Props.h"

#include "crane/KeyController.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/FixedJoint.h"
#include "host/physics/RigidBody.h"
#include "host/render/MaterialField.h"
#include "host/render/Polyline.h"
#include "host/ui/Image.h"

namespace ly {

namespace {
constexpr const char* kHookTag = "Hook";

// The hook on its rope, not stowed on the truck.
bool isHangingHook(Collider& c) {
  if (!c.gameObject().compareTag(kHookTag)) return false;
  const RigidBody* body = c.attachedRigidBody();
  return body && !body->isKinematic;
}
constexpr float kSlingWidth = 0.015f;  // metres
}  // namespace

void Props::describe(TypeBuilder<Props>& t) {
  t.about("A cargo piece the crane can tie to its hook and lift, with its sling harness and the Tie button.");
  t.field("keyControllerScript", &Props::keyControllerScript).about("the key bindings record (cargo key)")
      .field("imageHook", &Props::imageHook).about("the HUD icon shown while the hook is over this cargo")
      .field("cargoCapture_Bool", &Props::cargoCapture_Bool).about("the cargo is free (not tied)")
      .field("onKey", &Props::onKey).about("the hook is inside the trigger volume").runtime()
      .field("hookCraneR", &Props::hookCraneR).about("the hook's body the cargo is tied to")
      .field("pointHook", &Props::pointHook).about("the object carrying the sling lines while tied")
      .field("pointHookCargo", &Props::pointHookCargo).about("where on the hook the slings meet")
      .field("pointCargo1", &Props::pointCargo1).about("sling corner 1 on the cargo")
      .field("pointCargo2", &Props::pointCargo2).about("sling corner 2")
      .field("pointCargo3", &Props::pointCargo3).about("sling corner 3")
      .field("pointCargo4", &Props::pointCargo4).about("sling corner 4")
      .field("lineHook_Bool", &Props::lineHook_Bool).about("tied: the slings are drawn").runtime()
      .field("hookLeftWhileTied", &Props::hookLeftWhileTied_)
          .about("the tied hook sits above the trigger volume on its slings; let go, it is no longer over the load")
          .runtime()
      .field("matLineRen", &Props::matLineRen).about("material of the sling lines")
      .field("butonac", &Props::butonac).about("the on-screen Tie button for this cargo")
      .field("slingRise", &Props::slingRise)
          .about("height of the hook's sling point above the middle of the corners once tied; the trigger volume must reach the hook there", "m")
          .range(0.1f, 10.f)
      .handler("bagla", &Props::bagla).about("button: tie the cargo to the hook (bagla)")
      .handler("kes", &Props::kes).about("button: cut it loose (kes)");
}

// Another load hung on this hook when this frame began: one tied in this frame does not count, so
// one press ties every free load the hook is over; one let go in this frame does, so the press that
// lets a load go over this one does not tie this one as well.
bool Props::hookCarriesOtherLoad() const {
  const int64_t frame = world().time().frameCount;
  for (Props* other : world().active<Props>()) {
    if (other == this || other->hookCraneR.get() != hookCraneR.get()) continue;
    if ((!other->cargoCapture_Bool && other->tiedFrame_ != frame) || other->releasedFrame_ == frame) return true;
  }
  return false;
}

void Props::offerTie(bool offered) {
  imageHook->setEnabled(offered);
  butonac->setActive(offered);
  offerWithheld_ = false;
}

void Props::hookArrived() {
  onKey = true;
  if (hookCarriesOtherLoad())
    offerWithheld_ = true;
  else
    offerTie(true);
}

void Props::hookGone() {
  offerTie(false);
  onKey = false;
}

void Props::onTriggerEnter(Collider& other) {
  if (!isHangingHook(other)) return;
  if (!cargoCapture_Bool) {
    hookLeftWhileTied_ = false;
    return;
  }
  hookArrived();
}

// A hook let out while it is already inside the volume arrives now; one stowed inside it leaves.
void Props::onTriggerStay(Collider& other) {
  if (!other.gameObject().compareTag(kHookTag)) return;
  const bool hanging = isHangingHook(other);
  if (hanging && !onKey && cargoCapture_Bool) hookArrived();
  if (!hanging && onKey) hookGone();
  if (!hanging || !onKey || !cargoCapture_Bool) return;
  const bool carrying = hookCarriesOtherLoad();
  if (carrying && butonac->activeSelf()) {
    offerTie(false);
    offerWithheld_ = true;
  } else if (!carrying && offerWithheld_) {
    offerTie(true);
  }
}

void Props::onTriggerLeave(Collider& other) {
  if (!other.gameObject().compareTag(kHookTag)) return;
  if (!cargoCapture_Bool)
    hookLeftWhileTied_ = true;
  else
    hookGone();
}

void Props::rigHookOverLoad() {
  RigidBody& hookBody = *hookCraneR;
  Transform& hookNode = hookBody.transform();
  const Vec3 corners[] = {pointCargo1->position(), pointCargo2->position(), pointCargo3->position(),
                          pointCargo4->position()};
  const Vec3 middle = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
  const Vec3 loadUp = transform().up();
  // Turned only as far as it takes to stand the hook on the load's up axis, so its heading stays.
  const Quat upright = Quat(hookNode.up(), loadUp) * hookNode.rotation();
  const Quat turn = upright * glm::inverse(hookNode.rotation());
  const Vec3 fromPoint = hookNode.position() - pointHookCargo->position();
  hookNode.setRotation(upright);
  hookNode.setPosition(middle + loadUp * slingRise + turn * fromPoint);
  hookBody.setVelocity(Vec3(0.f));
  hookBody.setAngularVelocity(Vec3(0.f));
}

void Props::bagla() {
  rigHookOverLoad();
  auto& joint = gameObject().addComponent<FixedJoint>();
  joint.setConnectedBody(hookCraneR);
  imageHook->setEnabled(false);
  butonac->setActive(false);
  cargoCapture_Bool = false;
  tiedFrame_ = world().time().frameCount;
  lineHook_Bool = true;
}

void Props::kes() {
  if (FixedJoint* joint = gameObject().getComponent<FixedJoint>()) world().destroy(*joint);
  lineHook_Bool = false;
  LineHookOf();
  cargoCapture_Bool = true;
  releasedFrame_ = world().time().frameCount;
  if (hookLeftWhileTied_) onKey = false;
  hookLeftWhileTied_ = false;
}

void Props::onFrame() {
  if (lineHook_Bool) LineHook();
  // The cargo key is read only while the hook is over this load: the rest of a yard full of
  // crates does nothing here, and a crate placed without the key record is fine until the hook comes.
  if (!onKey || !world().input().pressed(keyControllerScript->cargoCapture)) return;
  if (cargoCapture_Bool) {
    if (!hookCarriesOtherLoad()) bagla();
  } else {
    kes();
  }
}

void Props::LineHook() {
  Polyline* line = pointHook->getComponent<Polyline>();
  if (!line) line = &pointHook->addComponent<Polyline>();
  line->startWidth = kSlingWidth;
  line->endWidth = kSlingWidth;
  // One line from the hook to each corner and back.
  Vec3 hook = pointHookCargo->position();
  line->points = {hook, pointCargo1->position(), hook, pointCargo2->position(),
                  hook, pointCargo3->position(), hook, pointCargo4->position()};
  line->material = matLineRen;
}

void Props::LineHookOf() {
  if (Polyline* line = pointHook->getComponent<Polyline>()) world().destroy(*line);
}

}  // namespace ly
