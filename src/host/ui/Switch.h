#pragma once
// An on/off switch: a pill-shaped track with a knob, drawn by the canvas. A press flips it.
// `onValueChanged` fires once for every change of state (from a press or from code), never when
// the switch is set to the state it already has.
#include "host/core/Color.h"
#include "host/core/Describe.h"
#include "host/ui/UiEvent.h"

namespace ly {

class Switch : public Component {
 public:
  UiEvent<bool> onValueChanged;
  bool interactable = true;
  Color onColor{76, 175, 80, 255};
  Color offColor{120, 120, 120, 255};
  Color knobColor{255, 255, 255, 255};

  static void describe(TypeBuilder<Switch>& t);

  bool isOn() const { return isOn_; }
  void setOn(bool on);
  // Sets the state without firing the event (restoring a saved state quietly).
  void setOnWithoutNotify(bool on) { isOn_ = on; }

  void onPointerDown(const PointerEvent& e) override;

 private:
  bool isOn_ = true;
};

}  // namespace ly
