#pragma once
// A text label in its object's rectangle, drawn with the game's TTF font (UTF-8, so "Çalıştı" and
// "Kargo Bırakıldı" show as written). Lines break at '\n', and with `wrap` on also at the spaces
// where they would run past the rectangle's width; `fontSize` is the line height's em in canvas
// units. Labels do not take pointers unless `raycastTarget` is on.
#include <string>

#include "host/core/Color.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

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
