#include "host/core/FloatText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace ly {

std::string shortestText(float v) {
  char text[32];
#ifdef __EMSCRIPTEN__
  // Emscripten's C++ library has no floating-point to_chars: the fewest significant digits that
  // read back as v (nine always do).
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(text, nullptr) == v) break;
  }
  return text;
#else
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
#endif
}

}  // namespace ly
