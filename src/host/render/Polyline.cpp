#include "host/render/Polyline.h"

namespace ly {

void Polyline::describe(TypeBuilder<Polyline>& t) {
  t.field("points", &Polyline::points)
      .field("startWidth", &Polyline::startWidth)
      .field("endWidth", &Polyline::endWidth)
      .field("widthMultiplier", &Polyline::widthMultiplier)
      .field("color", &Polyline::color)
      .field("material", &Polyline::material);
}

}  // namespace ly
