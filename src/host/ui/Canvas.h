#pragma once
// A screen-space canvas: the UI under this object is laid out in canvas units on a reference
// resolution and scaled to the window. Canvas units run from the bottom-left corner of the screen;
// one unit is `scaleFactor()` screen pixels. World positions of UI nodes are canvas units.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280.f, 720.f};
  // 0 matches the window's width, 1 its height, in between a blend of the two (in log space).
  float matchWidthOrHeight = 0.5f;
  // Canvases with a higher order draw above and are hit first.
  int sortOrder = 0;

  static void describe(TypeBuilder<Canvas>& t);
  void onCreate() override;

  // Screen pixels per canvas unit for the current window.
  float scaleFactor() const;
  // The whole screen in canvas units.
  Vec2 size() const;
  Vec2 screenSize() const;
  Vec2 canvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }
  Vec2 screenToCanvas(Vec2 screenPoint) const { return screenPoint / scaleFactor(); }
};

}  // namespace ly
