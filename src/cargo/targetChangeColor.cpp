/*
 * Paints the marker's parts on trigger events and on delivery. No tally of cargoes is kept: the
 * latest event decides the colour, which fits a yard that places one cargo per delivery. Nothing
 * is painted at creation, so the parts keep their own colours until the first event.
 */
#include "cargo/targetChangeColor.h"

#include "host/core/Registry.h"
#include "host/physics/Collider.h"

namespace ly {

Ref<targetChangeColor> targetChangeColor::Instance;

void targetChangeColor::describe(TypeBuilder<targetChangeColor>& t) {
  using C = targetChangeColor;
  t.about("Colours the finish marker green while cargo is in it, blue otherwise.")
      .field("_rend", &C::_rend).about("the marker's visible parts, each recoloured on its own material")
      .field("baseColor", &C::baseColor).about("colour with no cargo inside")
      .field("finishColor", &C::finishColor).about("colour while a cargo is inside")
      .handler("ChangeColor", &C::ChangeColor).about("every part back to the base colour");
}

void targetChangeColor::onCreate() { Instance = refAs<targetChangeColor>(); }

void targetChangeColor::paint(Color c) {
  for (const Ref<MeshRenderer>& part : _rend) part->setColor(c);
}

void targetChangeColor::onTriggerEnter(Collider& other) {
  // Other objects, the fork platform among them, leave the colour as it is.
  if (other.gameObject().compareTag("Cargo")) paint(finishColor);
}

void targetChangeColor::onTriggerLeave(Collider& other) {
  if (other.gameObject().compareTag("Cargo")) paint(baseColor);
}

// The delivery zone calls this, so the colour resets without waiting for a leave event from the
// cargo being removed.
void targetChangeColor::ChangeColor() { paint(baseColor); }

}  // namespace ly
