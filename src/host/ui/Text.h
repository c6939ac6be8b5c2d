#pragma once
// A text label in its object's rectangle, drawn with the game's TTF font (UTF-8, so "Çalıştı" and
// "Kargo Bırakıldı" show as written). Lines break at '\n', and with `wrap` on also at the spaces
// where they would run past the rectangle's width; `fontSize` is the line height's em in canvas
// units. Labels do not take pointers unless `raycastTarget` is on.
#include <string>

#include "host/core/Color.h"
#include "host/core/Component.h"
#include "host/core/Registry.h"

namespace ly {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

template <>
struct FieldTraits<HorizontalAlign> {
  static constexpr const char* name = "\"left\", \"center\" or \"right\"";
  static Json write(const HorizontalAlign& a);
  static void read(HorizontalAlign& a, const Json& j, LoadContext& ctx);
  static void copy(HorizontalAlign& to, const HorizontalAlign& from, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<VerticalAlign> {
  static constexpr const char* name = "\"top\", \"middle\" or \"bottom\"";
  static Json write(const VerticalAlign& a);
  static void read(VerticalAlign& a, const Json& j, LoadContext& ctx);
  static void copy(VerticalAlign& to, const VerticalAlign& from, const CloneMap&) { to = from; }
};

class Text : public Component {
 public:
  std::string text;
  float fontSize = 24.f;
  Color color{255, 255, 255, 255};
  HorizontalAlign align = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool bold = false;
  bool wrap = false;
  bool raycastTarget = false;

  static void describe(TypeBuilder<Text>& t);
};

}  // namespace ly
