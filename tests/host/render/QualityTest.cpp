// The anti-aliasing a quality level gets: what it asks for, within the GPU's and the platform's limits.
#include <gtest/gtest.h>

#include "host/render/Quality.h"

namespace ly {
namespace {

// The result is the smallest of the level's wish, the GPU's limit and the platform's, and not
// below 0. The top level wants 8; with a GPU offering 8 and the browser's cap it gets 4, while
// High wants 2 and keeps it.
TEST(QualityTest, AntiAliasingStaysWithinTheGpuAndTheBrowsersLimit) {
  const int top = Quality::levels().back().msaaSamples;
  const int high = Quality::levels()[3].msaaSamples;
  // The table's expected values are worked out from these two counts, so a change to the levels
  // stops the test here instead of failing row by row.
  ASSERT_EQ(top, 8) << "the top level asks for 8 samples";
  ASSERT_EQ(high, 2);
  struct Case {
    const char* label;
    int wanted, gpuMax, platformMax;
    int expect;
  };
  const Case cases[] = {
      {"the top level on a desktop GPU offering 8", top, 8, kPlatformMaxSamples, 8},
      {"the top level on a desktop GPU offering 4", top, 4, kPlatformMaxSamples, 4},
      {"the top level in a phone's browser offering 8", top, 8, kBrowserMaxSamples, 4},
      {"the top level in a browser offering 2", top, 2, kBrowserMaxSamples, 2},
      {"High in a phone's browser keeps its 2", high, 8, kBrowserMaxSamples, 2},
      {"a level without anti-aliasing", 0, 8, kBrowserMaxSamples, 0},
      {"a GPU without multisampling", top, 0, kPlatformMaxSamples, 0},
      {"a driver answering nonsense", top, -1, kPlatformMaxSamples, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Quality::samplesWithin(c.wanted, c.gpuMax, c.platformMax), c.expect) << c.label;
  // Leaving out the third argument applies the limit of the platform being built for.
  EXPECT_EQ(Quality::samplesWithin(top, 8), 8) << "the desktop build keeps 8 samples at the top level";
}

}  // namespace
}  // namespace ly
