#pragma once
// A framebuffer of its own: an RGBA colour buffer and, when asked, a depth buffer, multisampled
// when samples > 0. Made and freed while its GL context is current.
namespace ly {

class OffscreenFrame {
 public:
  OffscreenFrame(int width, int height, int samples, bool withDepth);
  ~OffscreenFrame();
  OffscreenFrame(const OffscreenFrame&) = delete;
  OffscreenFrame& operator=(const OffscreenFrame&) = delete;

  unsigned framebuffer() const { return framebuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_, height_, samples_;
};

}  // namespace ly
