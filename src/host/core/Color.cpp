/*
 * Converts float channels to bytes, clamping before rounding: 0.5 becomes 128.
 */
#include "host/core/Color.h"

namespace ly {

Color Color::fromFloat(float r, float g, float b, float a) {
  auto ch = [](float v) { return static_cast<uint8_t>(clamp01(v) * 255.f + 0.5f); };
  return {ch(r), ch(g), ch(b), ch(a)};
}

}  // namespace ly
