/*
 * Binds the four pointer events to content keys, so that handlers can be attached in content. The
 * firing itself sits in the class's pointer hooks, which pass the event on unchanged.
 */
#include "host/ui/PointerTrigger.h"

#include "host/ui/UiEventFields.h"

namespace ly {

void PointerTrigger::describe(TypeBuilder<PointerTrigger>& t) {
  t.about("Pointer events on a UI object: down, up, drag and drag-begin bindings.");
  t.field("onDown", &PointerTrigger::onDown).about("handlers called when a pointer goes down on it")
      .field("onUp", &PointerTrigger::onUp).about("handlers called when it lets go")
      .field("onDrag", &PointerTrigger::onDrag).about("handlers called as it drags, with the movement")
      .field("onDragBegin", &PointerTrigger::onDragBegin).about("handlers called when a drag starts");
}

}  // namespace ly
