#pragma once
// Draws every canvas over the 3D frame with the GL context the renderer made current.
#include <memory>

#include "host/render/Overlay.h"

namespace ly {

class UiSystem;
class UiGl;
class GlyphAtlas;

class UiOverlay : public OverlayDrawer {
 public:
  explicit UiOverlay(UiSystem& ui);
  ~UiOverlay() override;
  int overlayOrder() const override { return 100; }
  void drawOverlay(int framebufferWidth, int framebufferHeight) override;

 private:
  UiSystem& ui_;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::unique_ptr<UiGl> gl_;
};

}  // namespace ly
