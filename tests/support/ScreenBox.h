#pragma once
// Where a UI element lies on the screen, as an axis-aligned box in pixels, for layout checks at
// several screen sizes.
#include <string>

#include "host/ui/RectTransform.h"
#include "support/HeadlessScene.h"

namespace ly {

struct ScreenBox {
  Vec2 lo, hi;
};

inline ScreenBox boxOf(HeadlessScene& scene, const std::string& path) {
  auto corners = scene.component<RectTransform>(path).screenCorners();
  ScreenBox b{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    b.lo = glm::min(b.lo, c);
    b.hi = glm::max(b.hi, c);
  }
  return b;
}

inline bool overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

}  // namespace ly
