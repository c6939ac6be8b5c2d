/*
 * Checks that floats are written as short text and that reading the text back loses nothing.
 */
#include "host/core/FloatText.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ly {
namespace {

TEST(FloatTextTest, TheShortestTextThatReadsBackAsTheSameFloat) {
  struct Case {
    const char* label;
    float value;
    const char* text;
  };
  const Case cases[] = {
      {"a whole number", 3.f, "3"},
      {"a tenth, not its binary tail", 0.1f, "0.1"},
      {"a negative boom position", -7.2f, "-7.2"},
      {"the heaviest mass", 1e7f, "1e+07"},
      {"the lightest mass", 1e-3f, "0.001"},
      {"all nine digits a float needs", 0.333333343f, "0.33333334"},
  };
  for (const Case& c : cases) {
    const std::string text = shortestText(c.value);
    EXPECT_EQ(text, c.text) << c.label;
    // Exact equality on purpose: a text one digit too short could read back as a neighbouring
    // float.
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << c.label;
  }
}

}  // namespace
}  // namespace ly
