#pragma once
// The on-screen steering wheel: a finger pressed on the wheel graphic and dragged round its
// centre turns it, up to a stop each way; let go, it springs back to straight. Its value steers
// the car it sits on. While no finger holds it, the "Horizontal" axis (keys, stick) turns it.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

namespace ly {

class SteeringWheel : public Component {
 public:
  Ref<Image> UI_Element;  // the wheel graphic: takes the pointer events and is turned

 private:
  Ref<RectTransform> rectT;
  Vec2 centerPoint{0.f};  // the graphic's centre on the screen, pixels

 public:
  float maximumSteeringAngle = 200.f;  // degrees each way
  float wheelReleasedSpeed = 200.f;    // degrees per second back to straight when let go

 private:
  float wheelAngle = 0.f;      // degrees, positive clockwise on the screen
  float wheelPrevAngle = 0.f;  // finger angle at the last pointer event
  bool wheelBeingHeld = false;

 public:
  // -1 full left to 1 full right.
  float GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }
  float GetAngle() const { return wheelAngle; }

  void PressEvent(const PointerEvent& e);
  void DragEvent(const PointerEvent& e);
  void ReleaseEvent(const PointerEvent& e);

  void onFirstFrame() override;
  void onFrame() override;

  static void describe(TypeBuilder<SteeringWheel>& t);

 private:
  void UpdateRect();
  // Unsigned angle, degrees, between the screen's up and the finger seen from the centre.
  float fingerAngle(Vec2 screenPoint) const;
  // The centre is measured again when the screen has changed size since it was measured.
  void measureIfScreenChanged();
  Vec2 measuredScreen_{0.f};
};

}  // namespace ly
