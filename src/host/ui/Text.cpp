#include "host/ui/Text.h"

#include "host/ui/NamedValues.h"

namespace ly {

namespace {
constexpr std::pair<HorizontalAlign, const char*> kHorizontal[] = {
    {HorizontalAlign::Left, "left"}, {HorizontalAlign::Center, "center"}, {HorizontalAlign::Right, "right"}};
constexpr std::pair<VerticalAlign, const char*> kVertical[] = {
    {VerticalAlign::Top, "top"}, {VerticalAlign::Middle, "middle"}, {VerticalAlign::Bottom, "bottom"}};
}  // namespace

Json FieldTraits<HorizontalAlign>::write(const HorizontalAlign& a) { return writeNamedValue(kHorizontal, a); }
void FieldTraits<HorizontalAlign>::read(HorizontalAlign& a, const Json& j, LoadContext& ctx) {
  if (!readNamedValue(kHorizontal, a, j)) ctx.fail(name, j);
}
Json FieldTraits<VerticalAlign>::write(const VerticalAlign& a) { return writeNamedValue(kVertical, a); }
void FieldTraits<VerticalAlign>::read(VerticalAlign& a, const Json& j, LoadContext& ctx) {
  if (!readNamedValue(kVertical, a, j)) ctx.fail(name, j);
}

void Text::describe(TypeBuilder<Text>& t) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("align", &Text::align)
      .field("verticalAlign", &Text::verticalAlign)
      .field("bold", &Text::bold)
      .field("wrap", &Text::wrap)
      .field("raycastTarget", &Text::raycastTarget);
}

}  // namespace ly
