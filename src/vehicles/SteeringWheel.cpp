/*
 * Turns pointer events on a wheel graphic into a steering angle and rotates the graphic to match.
 * The first frame hooks the press, drag and release handlers to the graphic and measures its
 * centre; a drag then adds the change in finger angle since the previous event to wheelAngle. The
 * per-frame step moves the angle by itself only while nothing is held, and it alone writes the
 * rotation to the graphic. A press must come before a drag, since it sets the angle the first drag
 * is measured from.
 */
#include "vehicles/SteeringWheel.h"

#include "host/core/Log.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/ui/PointerTrigger.h"
#include "host/ui/UiEventFields.h"
#include "host/ui/UiSystem.h"

namespace ly {

namespace {
// A finger this near the centre (pixels) gives no usable angle: it turns nothing.
constexpr float kDeadRadius = 20.f;
}  // namespace

void SteeringWheel::onFirstFrame() {
  RectTransform* rect = UI_Element->getComponent<RectTransform>();
  if (!rect) throw MissingReference(UI_Element->gameObject().name() + " has no RectTransform");
  rectT = rect->refAs<RectTransform>();
  PointerTrigger* trigger = UI_Element->getComponent<PointerTrigger>();
  if (!trigger) trigger = &UI_Element->gameObject().addComponent<PointerTrigger>();
  trigger->onDown.listen(*this, [this](const PointerEvent& e) { PressEvent(e); });
  trigger->onDrag.listen(*this, [this](const PointerEvent& e) { DragEvent(e); });
  trigger->onUp.listen(*this, [this](const PointerEvent& e) { ReleaseEvent(e); });
  UpdateRect();
}

void SteeringWheel::UpdateRect() {
  const auto corners = rectT->screenCorners();
  centerPoint = (corners[0] + corners[2]) * 0.5f;
  measuredScreen_ = world().system<UiSystem>().screenSize();
}

void SteeringWheel::measureIfScreenChanged() {
  if (world().system<UiSystem>().screenSize() != measuredScreen_) UpdateRect();
}

float SteeringWheel::fingerAngle(Vec2 screenPoint) const { return angleBetween(Vec2(0.f, 1.f), screenPoint - centerPoint); }

void SteeringWheel::PressEvent(const PointerEvent& e) {
  // Measured only at the press, so the centre stays put for the whole drag.
  measureIfScreenChanged();
  wheelBeingHeld = true;
  wheelPrevAngle = fingerAngle(e.position);
  Log::info("vehicles", "tach");
}

void SteeringWheel::DragEvent(const PointerEvent& e) {
  const float a = fingerAngle(e.position);
  if (glm::length(e.position - centerPoint) > kDeadRadius) {
    // The angle from the top grows clockwise on the right half and anticlockwise on the left.
    const float d = a - wheelPrevAngle;
    // Clockwise from 30 to 50 degrees on the right, d = 20 is added; on the left the unsigned
    // angle falls from 100 to 80, so d = -20 is subtracted and the wheel again gains 20.
    if (e.position.x > centerPoint.x)
      wheelAngle += d;
    else
      wheelAngle -= d;
  }
  wheelAngle = clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
  // Also updated inside the dead radius, so the wheel does not jump by the skipped motion when the
  // finger leaves it.
  wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(const PointerEvent& e) {
  DragEvent(e);
  wheelBeingHeld = false;
}

void SteeringWheel::onFrame() {
  if (!wheelBeingHeld) {
    const float step = wheelReleasedSpeed * world().time().delta;
    const float keys = clamp(world().input().virtualAxis("Horizontal"), -1.f, 1.f);
    if (keys != 0.f) {
      // An axis at 0.5 with a 200 degree stop aims for 100; at 200 degrees per second a 0.02 s
      // frame moves at most 4 degrees toward it.
      wheelAngle = stepToward(wheelAngle, keys * maximumSteeringAngle, std::fabs(step));
    } else if (!approximately(wheelAngle, 0.f)) {
      // A step larger than what is left would overshoot, so the wheel lands on zero instead.
      if (std::fabs(step) > std::fabs(wheelAngle))
        wheelAngle = 0.f;
      else if (wheelAngle > 0.f)
        wheelAngle -= step;
      else
        wheelAngle += step;
    }
  }
  UI_Element->transform().setLocalEuler({0.f, 0.f, -wheelAngle});
}

void SteeringWheel::describe(TypeBuilder<SteeringWheel>& t) {
  t.about("The on-screen steering wheel: dragged round its centre, it turns up to a stop each way and springs back.");
  t.field("UI_Element", &SteeringWheel::UI_Element).about("the wheel graphic, on a screen-space canvas")
      .field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle).about("turn at the stop each way", "deg").range(1, 3600)
      .field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed).about("speed back to straight when let go", "deg/s").range(0, 100000)
      .field("wheelAngle", &SteeringWheel::wheelAngle).about("current turn, clockwise on the screen", "deg").runtime()
      .handler("PressEvent", &SteeringWheel::PressEvent).about("pointer down on the graphic")
      .handler("DragEvent", &SteeringWheel::DragEvent).about("pointer dragged on the graphic")
      .handler("ReleaseEvent", &SteeringWheel::ReleaseEvent).about("pointer up from the graphic");
}

}  // namespace ly
