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
      .field("matLineRen", &Props::matLineRen).about("material of the sling lines")
      .field("butonac", &Props::butonac).about("the on-screen Tie button for this cargo")
      .handler("bagla", &Props::bagla).about("button: tie the cargo to the hook (bagla)")
      .handler("kes", &Props::kes).about("button: cut it loose (kes)");
}

void Props::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(kHookTag)) return;
  imageHook->setEnabled(true);
  butonac->setActive(true);
  onKey = true;
}

void Props::onTriggerLeave(Collider& other) {
  if (!other.gameObject().compareTag(kHookTag)) return;
  imageHook->setEnabled(false);
  butonac->setActive(false);
  onKey = false;
}

void Props::bagla() {
  auto& joint = gameObject().addComponent<FixedJoint>();
  joint.setConnectedBody(hookCraneR);
  imageHook->setEnabled(false);
  butonac->setActive(false);
  cargoCapture_Bool = false;
  lineHook_Bool = true;
}

void Props::kes() {
  if (FixedJoint* joint = gameObject().getComponent<FixedJoint>()) world().destroy(*joint);
  lineHook_Bool = false;
  LineHookOf();
  cargoCapture_Bool = true;
}

void Props::onFrame() {
  if (lineHook_Bool) LineHook();
  bool keyPressed = world().input().pressed(keyControllerScript->cargoCapture);
  if (keyPressed && cargoCapture_Bool && onKey) {
    bagla();
    return;
  }
  if (keyPressed && !cargoCapture_Bool && onKey) kes();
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
