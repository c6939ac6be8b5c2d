#include "host/ui/Image.h"

#include "host/ui/NamedValues.h"

namespace ly {

namespace {
constexpr std::pair<ImageShape, const char*> kShapes[] = {{ImageShape::Rectangle, "rectangle"},
                                                         {ImageShape::RoundedRectangle, "rounded"},
                                                         {ImageShape::Circle, "circle"},
                                                         {ImageShape::Ring, "ring"}};
}  // namespace

Json FieldTraits<ImageShape>::write(const ImageShape& s) { return writeNamedValue(kShapes, s); }
void FieldTraits<ImageShape>::read(ImageShape& s, const Json& j, LoadContext& ctx) {
  if (!readNamedValue(kShapes, s, j)) ctx.fail(name, j);
}

void Image::describe(TypeBuilder<Image>& t) {
  t.field("color", &Image::color)
      .field("shape", &Image::shape)
      .field("cornerRadius", &Image::cornerRadius)
      .field("ringWidth", &Image::ringWidth)
      .field("raycastTarget", &Image::raycastTarget);
}

}  // namespace ly
