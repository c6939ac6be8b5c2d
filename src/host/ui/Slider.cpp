/*
 * Keeps a slider's value inside its range and turns pointer positions into values. Presses and
 * drags go through setFromPointer to setValue, which constrains the value and fires the event only
 * on a change. Creation and setValueWithoutNotify constrain it too, but stay silent.
 */
#include "host/ui/Slider.h"

#include <cmath>

#include "host/ui/RectTransform.h"
#include "host/ui/UiEventFields.h"

namespace ly {

void Slider::describe(TypeBuilder<Slider>& t) {
  t.about("A slider between two values, dragged by a pointer.");
  t.field("minValue", &Slider::minValue).about("value at the start of the track")
      .field("maxValue", &Slider::maxValue).about("value at the end of the track")
      .field("wholeNumbers", &Slider::wholeNumbers).about("the value keeps to whole numbers")
      .field("value", &Slider::value_).about("the value now")
      .field("vertical", &Slider::vertical).about("the track runs bottom to top")
      .field("springBack", &Slider::springBack).about("let go, the value returns to restValue")
      .field("restValue", &Slider::restValue).about("value it springs back to")
      .field("interactable", &Slider::interactable).about("it takes pointers")
      .field("onValueChanged", &Slider::onValueChanged).about("handlers called with the new value")
      .field("trackColor", &Slider::trackColor).about("colour of the track")
      .field("fillColor", &Slider::fillColor).about("colour of the filled part")
      .field("handleColor", &Slider::handleColor).about("colour of the handle")
      .handler("setValue", &Slider::setValue).about("set the value");
}

// The value field is bound directly to value_, past setValue, so it is brought into range here.
void Slider::onCreate() { value_ = constrain(value_); }

float Slider::constrain(float v) const {
  // The ends may be given in reverse, as for a slider that falls from 10 to 0.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through the clamp and never equal the old value in setValue, so it falls to the
  // lower end, as do infinities.
  if (!std::isfinite(v)) v = lo;
  v = clamp(v, lo, hi);
  float wholeLo = std::ceil(lo), wholeHi = std::floor(hi);
  // A range holding no whole number keeps the plain value.
  if (wholeNumbers && wholeLo <= wholeHi) v = clamp(std::round(v), wholeLo, wholeHi);
  return v;
}

void Slider::setValue(float v) {
  v = constrain(v);
  // Compared after constraining, so a drag within one whole-number step fires nothing.
  if (v == value_) return;
  value_ = v;
  onValueChanged.fire(v);
}

void Slider::setValueWithoutNotify(float v) { value_ = constrain(v); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.f;
  // Also right for reversed ends: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setFromPointer(Vec2 p) {
  RectTransform* rect = getComponent<RectTransform>();
  if (!rect) return;
  auto c = rect->screenCorners();
  // Along the bottom edge, or up the left edge for a vertical slider.
  Vec2 axis = vertical ? c[1] - c[0] : c[3] - c[0];
  float length2 = glm::dot(axis, axis);
  if (length2 <= 0.f) return;
  // Projects the pointer onto the axis, so a turned slider works and distance to the side has no
  // effect. A press 50 pixels along a 200 pixel edge gives 0.25, or 2.5 in a range of 0 to 10.
  float t = clamp01(glm::dot(p - c[0], axis) / length2);
  setValue(minValue + (maxValue - minValue) * t);
}

void Slider::onPointerDown(const PointerEvent& e) {
  if (interactable) setFromPointer(e.position);
}

void Slider::onPointerDrag(const PointerEvent& e) {
  if (interactable) setFromPointer(e.position);
}

void Slider::onPointerUp(const PointerEvent&) {
  if (interactable && springBack) setValue(restValue);
}

}  // namespace ly
