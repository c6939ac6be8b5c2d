#include "host/ui/UiOverlay.h"

#include "host/ui/UiSystem.h"

namespace ly {

class UiGl {};

UiOverlay::UiOverlay(UiSystem& ui) : ui_(ui) {}
UiOverlay::~UiOverlay() = default;

void UiOverlay::drawOverlay(int framebufferWidth, int framebufferHeight) {
  ui_.setScreenSize(Vec2(framebufferWidth, framebufferHeight));
}

}  // namespace ly
