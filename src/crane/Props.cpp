#include "crane/Props.h"

#include "crane/KeyController.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/FixedJoint.h"
#include "host/physics/RigidBody.h"
#include "host/render/Polyline.h"
#include "host/ui/Image.h"

namespace ly {

namespace {
constexpr const char* kHookTag = "Hook";
constexpr float kSlingWidth = 0.015f;  // metres
}  // namespace

void Props::describe(TypeBuilder<Props>& t) {
  t.field("keyControllerScript", &Props::keyControllerScript)
      .field("imageHook", &Props::imageHook)
      .field("cargoCapture_Bool", &Props::cargoCapture_Bool)
      .field("onKey", &Props::onKey)
      .field("hookCraneR", &Props::hookCraneR)
      .field("pointHook", &Props::pointHook)
      .field("pointHookCargo", &Props::pointHookCargo)
      .field("pointCargo1", &Props::pointCargo1)
      .field("pointCargo2", &Props::pointCargo2)
      .field("pointCargo3", &Props::pointCargo3)
      .field("pointCargo4", &Props::pointCargo4)
      .field("lineHook_Bool", &Props::lineHook_Bool)
      .field("matLineRen", &Props::matLineRen)
      .field("butonac", &Props::butonac)
      .handler("bagla", &Props::bagla)
      .handler("kes", &Props::kes);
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
