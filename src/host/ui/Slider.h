#pragma once
// A slider between `minValue` and `maxValue`, drawn by the canvas as a track with a handle; the
// pointer sets the value along the rectangle's long axis. With `wholeNumbers` the value snaps to
// whole numbers (the forklift's three-position lever is -1, 0, 1). With `springBack` the value
// returns to `restValue` when the pointer lets go. `onValueChanged` fires once per change.
#include "host/core/Color.h"
#include "host/core/Describe.h"
#include "host/ui/UiEvent.h"

namespace ly {

class Slider : public Component {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool vertical = false;
  bool springBack = false;
  float restValue = 0.f;
  bool interactable = true;
  UiEvent<float> onValueChanged;
  Color trackColor{60, 60, 60, 220};
  Color fillColor{255, 193, 7, 255};
  Color handleColor{255, 255, 255, 255};

  static void describe(TypeBuilder<Slider>& t);
  void onCreate() override;

  float value() const { return value_; }
  // Clamped to the range and, with whole numbers, rounded; fires the event when it changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // Where the value lies in the range, 0 to 1.
  float normalizedValue() const;

  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 private:
  float constrain(float v) const;
  void setFromPointer(Vec2 screenPoint);
  float value_ = 0.f;
};

}  // namespace ly
