#include "host/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ly {
namespace {

// A loop whose frames take `work` seconds each, paced for `seconds`: how many frames it shows.
int framesShown(FramePacer& pacer, double work, double seconds) {
  double now = 0.0;
  int frames = 0;
  for (int guard = 0; guard < 100000 && now < seconds; ++guard) {
    now += work;
    ++frames;
    now += pacer.waitAfterFrame(now);
  }
  return frames;
}

TEST(FramePacerTest, HoldsTheDisplayRateWhateverTheFrameCosts) {
  struct Case {
    const char* label;
    double refreshHz;
    double work;    // seconds per frame
    int perSecond;  // frames shown in one second
  } cases[] = {
      {"cheap frames at 60 Hz", 60.0, 0.001, 60},
      {"nearly free frames at 144 Hz", 144.0, 0.0001, 144},
      {"unknown rate: 60 Hz", 0.0, 0.001, 60},
      {"frames dearer than the interval run flat out", 60.0, 0.03, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FramePacer pacer(c.refreshHz);
    EXPECT_NEAR(framesShown(pacer, c.work, 1.0), c.perSecond, 1);
  }
}

TEST(FramePacerTest, ALateFrameIsNotMadeUpForByAFlurryAfterIt) {
  FramePacer pacer(60.0);
  double now = 0.0;
  pacer.waitAfterFrame(now);
  now += 0.2;  // a stall
  EXPECT_EQ(pacer.waitAfterFrame(now), 0.0);
  now += 0.001;
  EXPECT_NEAR(pacer.waitAfterFrame(now), pacer.interval() - 0.001, 1e-9);
}

TEST(FramePacerTest, NeverWaitsWhenTheSwapAlreadyKeepsTime) {
  // A vsync'd display running slightly faster than its stated 60 Hz: frames end every 1/60.05 s.
  FramePacer pacer(60.0);
  double now = 0.0;
  for (int frame = 0; frame < 6000; ++frame) {
    now = frame / 60.05;
    EXPECT_EQ(pacer.waitAfterFrame(now), 0.0) << "frame " << frame;
  }
}

}  // namespace
}  // namespace ly
