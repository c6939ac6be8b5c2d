/*
 * Ties the label's fields to content keys and converts its two alignments between enumerations and
 * names. Each alignment has its own FieldTraits specialization and name table, and both use the
 * shared table search for reading and writing. The specializations must be declared before
 * describe, the first place that could instantiate them.
 */
#include "host/ui/Text.h"

#include "host/core/Registry.h"
#include "host/ui/NamedValues.h"

namespace ly {

template <>
struct FieldTraits<HorizontalAlign> {
  // Passed to ctx.fail as the list of accepted names. Nothing links it to kHorizontal, so a new
  // alignment has to be added in both places.
  static constexpr const char* name = "\"left\", \"center\" or \"right\"";
  static Json write(const HorizontalAlign& a);
  static void read(HorizontalAlign& a, const Json& j, LoadContext& ctx);
  static void copy(HorizontalAlign& to, const HorizontalAlign& from, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<VerticalAlign> {
  // Has to be kept in step with kVertical by hand in the same way.
  static constexpr const char* name = "\"top\", \"middle\" or \"bottom\"";
  static Json write(const VerticalAlign& a);
  static void read(VerticalAlign& a, const Json& j, LoadContext& ctx);
  static void copy(VerticalAlign& to, const VerticalAlign& from, const CloneMap&) { to = from; }
};

namespace {
constexpr std::pair<HorizontalAlign, const char*> kHorizontal[] = {
    {HorizontalAlign::Left, "left"}, {HorizontalAlign::Center, "center"}, {HorizontalAlign::Right, "right"}};
constexpr std::pair<VerticalAlign, const char*> kVertical[] = {
    {VerticalAlign::Top, "top"}, {VerticalAlign::Middle, "middle"}, {VerticalAlign::Bottom, "bottom"}};
}  // namespace

Json FieldTraits<HorizontalAlign>::write(const HorizontalAlign& a) { return writeNamedValue(kHorizontal, a); }
void FieldTraits<HorizontalAlign>::read(HorizontalAlign& a, const Json& j, LoadContext& ctx) {
  // A misspelt name keeps the alignment the label already had, which is centred for a new one.
  if (!readNamedValue(kHorizontal, a, j)) ctx.fail(name, j);
}
Json FieldTraits<VerticalAlign>::write(const VerticalAlign& a) { return writeNamedValue(kVertical, a); }
void FieldTraits<VerticalAlign>::read(VerticalAlign& a, const Json& j, LoadContext& ctx) {
  // The vertical names have their own table: "middle" is accepted here, while "center" is reported
  // as a failure.
  if (!readNamedValue(kVertical, a, j)) ctx.fail(name, j);
}

void Text::describe(TypeBuilder<Text>& t) {
  t.about("A text label.");
  t.field("text", &Text::text).about("the words shown")
      .field("fontSize", &Text::fontSize).about("font size at the reference resolution", "px").range(1, 400)
      .field("color", &Text::color).about("text colour")
      .field("align", &Text::align).about("horizontal alignment")
      .field("verticalAlign", &Text::verticalAlign).about("vertical alignment")
      .field("bold", &Text::bold).about("bold face")
      .field("wrap", &Text::wrap).about("wrap at spaces inside the rectangle")
      .field("raycastTarget", &Text::raycastTarget).about("it takes pointers");
}

}  // namespace ly
