#include "host/ui/PointerTrigger.h"

namespace ly {

void PointerTrigger::describe(TypeBuilder<PointerTrigger>& t) {
  t.field("onDown", &PointerTrigger::onDown)
      .field("onUp", &PointerTrigger::onUp)
      .field("onDrag", &PointerTrigger::onDrag)
      .field("onDragBegin", &PointerTrigger::onDragBegin);
}

}  // namespace ly
