#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle (the canvas's screen for a
// direct child of the canvas). Anchors are fractions of the parent rectangle; the pivot is a
// fraction of this rectangle; `anchoredPosition` places the pivot relative to the anchors' point;
// `sizeDelta` is the size beyond the anchors' span (the size itself when both anchors coincide).
// The node carries the result: its world position is the pivot in canvas units, and its rotation
// and scale turn and scale the rectangle about the pivot. Code may move the node directly: the
// rectangle takes the new place as its anchored position.
#include <array>

#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.f};
  Vec2 sizeDelta{100.f, 100.f};
  // Opacity of this element and everything under it; 0 also stops it taking pointers.
  float alpha = 1.f;

  static void describe(TypeBuilder<RectTransform>& t);

  // Lays out this element (and, through the parents, what it depends on) for the current screen.
  void layout();
  // Lays out this element inside its parent's rectangle (parent space, as parentLocalRect gives);
  // does nothing when that rectangle, the placing fields and the node are as at the last layout.
  void layoutIn(Vec2 parentMin, Vec2 parentMax);
  // This element's rectangle in its own space for a given parent rectangle, without looking up
  // the parents: what localMin() and localMax() give once the parent's rectangle is known.
  void localRectIn(Vec2 parentMin, Vec2 parentMax, Vec2& min, Vec2& max) const;
  // Lays out every element from the canvas down to this one, parents first.
  void layoutFromCanvas();
  // The laid-out size in canvas units.
  Vec2 size();
  void setSize(Vec2 size);
  // The rectangle in this element's own space: min and max corners relative to the pivot.
  Vec2 localMin();
  Vec2 localMax();
  // Corners bottom-left, top-left, top-right, bottom-right: in world (canvas) units, and on the
  // screen in pixels (origin bottom-left).
  std::array<Vec2, 4> worldCorners();
  std::array<Vec2, 4> screenCorners();
  Vec2 screenCenter();
  // Whether a screen pixel lies inside the (possibly turned) rectangle.
  bool containsScreenPoint(Vec2 screenPoint);
  // The canvas this element lies on; nullptr outside any canvas.
  Canvas* canvas() const;
  // Opacity including every parent's alpha.
  float effectiveAlpha() const;

 private:
  RectTransform* parentRect() const;
  // The parent's rectangle in the parent's own space.
  void parentLocalRect(Vec2& min, Vec2& max);
  uint64_t writtenStamp_ = ~0ull;
  Vec3 writtenLocal_{0.f};
  // What the last layout was made from.
  struct Placing {
    Vec2 parentMin, parentMax, anchorMin, anchorMax, pivot, anchoredPosition;
    bool operator==(const Placing&) const = default;
  };
  Placing laidOutFrom_{};
};

}  // namespace ly
