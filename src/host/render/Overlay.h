#pragma once
// Something drawn over the 3D frame in screen space (the UI canvas), after the scene is rendered,
// with the GL context current and the viewport set to the whole framebuffer.
namespace ly {

class OverlayDrawer {
 public:
  virtual ~OverlayDrawer() = default;
  // Lower orders draw first.
  virtual int overlayOrder() const { return 0; }
  virtual void drawOverlay(int framebufferWidth, int framebufferHeight) = 0;
};

}  // namespace ly
