#pragma once
// Something drawn over the 3D frame in screen space (the UI canvas), after the scene is rendered,
// with the GL context current and the viewport set to the whole framebuffer.
namespace ly {

class World;

class OverlayDrawer {
 public:
  virtual ~OverlayDrawer() = default;
  // Lower orders draw first.
  virtual int overlayOrder() const { return 0; }
  virtual void drawOverlay(int framebufferWidth, int framebufferHeight) = 0;
};

// Every frame the world renders calls the drawer until it is removed. Remove it before it dies;
// removing from a world whose renderer is already gone does nothing.
void addOverlayDrawer(World& world, OverlayDrawer& drawer);
void removeOverlayDrawer(World& world, OverlayDrawer& drawer);

}  // namespace ly
