#pragma once
// Keeps the window's frames to the display's rate when the swap does not wait for the display
// (no vsync, as under a virtual X server): without it the loop would draw as fast as it can and
// keep every core busy. With a working vsync the swap already takes the frame's time and the
// pacer never waits.
namespace ly {

class FramePacer {
 public:
  // The display's refresh rate in Hz; 0 or less (unknown) paces at 60.
  explicit FramePacer(double refreshHz);

  double interval() const { return interval_; }
  // Called once a frame has been shown, with the time now (seconds on a steady clock): how many
  // seconds to wait before the next frame starts. A frame that ran late starts the next one at once
  // and is not made up for by shorter frames after it.
  double waitAfterFrame(double now);

 private:
  double interval_;
  double nextStart_ = -1.0;
};

}  // namespace ly
