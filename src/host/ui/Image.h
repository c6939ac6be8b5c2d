#pragma once
// A filled shape on the canvas covering its object's rectangle: a plain or rounded rectangle, a
// circle (a pill in a non-square rectangle) or a ring. Turn it through its node, tint it with
// `color`, hide it by disabling the component. Images take pointers unless `raycastTarget` is off.
#include <string>

#include "host/core/Color.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring };

class Image : public Component {
 public:
  Color color{255, 255, 255, 255};
  ImageShape shape = ImageShape::Rectangle;
  // Corner radius of a rounded rectangle, canvas units.
  float cornerRadius = 8.f;
  // Width of a ring's band, canvas units.
  float ringWidth = 6.f;
  bool raycastTarget = true;

  static void describe(TypeBuilder<Image>& t);
};

}  // namespace ly
