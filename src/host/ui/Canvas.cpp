/*
 * Works out how many screen pixels one canvas unit covers, from the UI system's screen size and
 * the reference resolution.
 */
#include "host/ui/Canvas.h"

#include <cmath>

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/ui/UiSystem.h"

namespace ly {

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.about("A screen-space canvas: its UI is laid out at a reference resolution and scaled to the window.");
  t.field("referenceResolution", &Canvas::referenceResolution).about("the layout size the UI is written for", "px")
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
          .about("scale by the width (0), the height (1) or between").range(0, 1)
      .field("sortOrder", &Canvas::sortOrder).about("canvases with higher numbers draw on top");
}

// The UI system has to exist for the canvas to get pointer events and be drawn.
void Canvas::onCreate() { world().system<UiSystem>(); }

Vec2 Canvas::screenSize() const { return world().system<UiSystem>().screenSize(); }

float Canvas::scaleFactor() const {
  Vec2 screen = screenSize();
  // A factor of 1 here keeps log2 away from zero and negative ratios, and size() from dividing by
  // zero.
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
  float t = clamp01(matchWidthOrHeight);
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  // Blending logarithms treats doubling and halving alike. A 2560 x 720 window on a 1280 x 720
  // reference has logs 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

}  // namespace ly
