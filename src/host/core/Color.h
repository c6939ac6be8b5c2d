#pragma once
// Colours: four 8-bit channels, 0 to 255.
#include <cstdint>

#include "host/core/Math.h"

namespace ly {

struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color() = default;
  constexpr Color(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  // From channels in [0, 1], as tuning values are often given.
  static Color fromFloat(float r, float g, float b, float a = 1.f);
  Vec4 toFloat() const { return Vec4(r, g, b, a) / 255.f; }
  bool operator==(const Color&) const = default;
};

}  // namespace ly
