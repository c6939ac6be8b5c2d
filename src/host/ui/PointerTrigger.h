#pragma once
// Passes the pointer events of its object (down, up, drag, drag begin) on to bound handlers and
// code listeners, each with the pointer's screen position and delta. Components on the same
// object get the same events through their own pointer hooks.
#include "host/core/Describe.h"
#include "host/ui/UiEvent.h"

namespace ly {

class PointerTrigger : public Component {
 public:
  UiEvent<PointerEvent> onDown;
  UiEvent<PointerEvent> onUp;
  UiEvent<PointerEvent> onDrag;
  UiEvent<PointerEvent> onDragBegin;

  static void describe(TypeBuilder<PointerTrigger>& t);

  void onPointerDown(const PointerEvent& e) override { onDown.fire(e); }
  void onPointerUp(const PointerEvent& e) override { onUp.fire(e); }
  void onPointerDrag(const PointerEvent& e) override { onDrag.fire(e); }
  void onPointerDragBegin(const PointerEvent& e) override { onDragBegin.fire(e); }
};

}  // namespace ly
