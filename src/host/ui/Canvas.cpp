#include "host/ui/Canvas.h"

#include <cmath>

#include "host/core/World.h"
#include "host/ui/UiSystem.h"

namespace ly {

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortOrder", &Canvas::sortOrder);
}

// The UI system has to exist for the canvas to get pointer events and be drawn.
void Canvas::onCreate() { world().system<UiSystem>(); }

Vec2 Canvas::screenSize() const { return world().system<UiSystem>().screenSize(); }

float Canvas::scaleFactor() const {
  Vec2 screen = screenSize();
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
  float t = clamp01(matchWidthOrHeight);
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

}  // namespace ly
