/*
 * Ties the image component's fields to content keys and converts its shape between the enumeration
 * and the names used in content. Both directions go through the table kShapes, so a shape that is
 * written can be read back. The FieldTraits specialization stands ahead of describe because C++
 * requires it to be declared before the first use that would instantiate it.
 */
#include "host/ui/Image.h"

#include "host/core/Registry.h"
#include "host/ui/NamedValues.h"

namespace ly {

template <>
struct FieldTraits<ImageShape> {
  static constexpr const char* name = "a shape: \"rectangle\", \"rounded\", \"circle\" or \"ring\"";
  static Json write(const ImageShape& s);
  static void read(ImageShape& s, const Json& j, LoadContext& ctx);
  static void copy(ImageShape& to, const ImageShape& from, const CloneMap&) { to = from; }
};

namespace {
constexpr std::pair<ImageShape, const char*> kShapes[] = {{ImageShape::Rectangle, "rectangle"},
                                                         {ImageShape::RoundedRectangle, "rounded"},
                                                         {ImageShape::Circle, "circle"},
                                                         {ImageShape::Ring, "ring"}};
}  // namespace

Json FieldTraits<ImageShape>::write(const ImageShape& s) { return writeNamedValue(kShapes, s); }
void FieldTraits<ImageShape>::read(ImageShape& s, const Json& j, LoadContext& ctx) {
  // An unknown name or a JSON value that is not a string leaves the shape as it was; the failure
  // is reported with the list of accepted names.
  if (!readNamedValue(kShapes, s, j)) ctx.fail(name, j);
}

void Image::describe(TypeBuilder<Image>& t) {
  t.about("A filled shape covering its object's rectangle.");
  t.field("color", &Image::color).about("fill colour")
      .field("shape", &Image::shape).about("rectangle, rounded, circle or ring")
      .field("cornerRadius", &Image::cornerRadius).about("corner radius of a rounded shape", "px").range(0, 1000)
      .field("ringWidth", &Image::ringWidth).about("line width of a ring", "px").range(0, 1000)
      .field("raycastTarget", &Image::raycastTarget).about("it takes pointers");
}

}  // namespace ly
