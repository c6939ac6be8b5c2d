/*
 * Declares the polyline's fields for content; the material field relies on the FieldTraits from
 * MaterialField.h.
 */
#include "host/render/Polyline.h"

#include "host/render/MaterialField.h"

namespace ly {

void Polyline::describe(TypeBuilder<Polyline>& t) {
  t.about("A line through points, drawn as a camera-facing ribbon (ropes, slings).");
  // The widths and the multiplier have separate ranges, so their product can reach 10 * 100 = 1000
  // m.
  t.field("points", &Polyline::points).about("the points, in world space", "m")
      .field("startWidth", &Polyline::startWidth).about("width at the first point", "m").range(0, 10)
      .field("endWidth", &Polyline::endWidth).about("width at the last point", "m").range(0, 10)
      .field("widthMultiplier", &Polyline::widthMultiplier).about("scales both widths").range(0, 100)
      .field("color", &Polyline::color).about("colour when no material is set")
      .field("material", &Polyline::material).about("a named material");
}

}  // namespace ly
