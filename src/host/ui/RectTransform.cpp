/*
 * Computes where a UI element's rectangle lies from its anchors, pivot and size, and writes the
 * pivot's place to the scene node. Sizes come straight from the fields and the parent's rectangle,
 * while positions go through the node, so corner and hit queries first run the layout from the
 * canvas down. A change stamp and a copy of the last inputs let layoutIn skip unchanged elements
 * and notice when code has moved the node.
 */
#include "host/ui/RectTransform.h"

#include "host/core/Registry.h"
#include "host/ui/Canvas.h"

namespace ly {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
  t.about("A UI object's rectangle, anchored to its parent's.");
  t.field("anchorMin", &RectTransform::anchorMin)
          .about("lower-left anchor, in the parent's rectangle (0-1)").range(0, 1)
      .field("anchorMax", &RectTransform::anchorMax).about("upper-right anchor (0-1)").range(0, 1)
      .field("pivot", &RectTransform::pivot).about("the point the position and rotation refer to (0-1)").range(0, 1)
      .field("anchoredPosition", &RectTransform::anchoredPosition).about("pivot position from the anchors", "px")
      .field("sizeDelta", &RectTransform::sizeDelta).about("size beyond the anchors' span", "px")
      .field("alpha", &RectTransform::alpha).about("opacity of the object and its children").range(0, 1);
}

// Looks at the direct parent only: a parent node without a RectTransform gives nullptr, even if
// one sits higher up.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().getComponent<Canvas>()) return c;
  return nullptr;
}

void RectTransform::parentLocalRect(Vec2& min, Vec2& max) {
  // A parent that carries a canvas is measured by the canvas, even if it has a RectTransform too.
  // With neither, the rectangle is empty at the origin, so the size is just sizeDelta.
  if (RectTransform* p = parentRect(); p && !p->gameObject().getComponent<Canvas>()) {
    min = p->localMin();
    max = p->localMax();
    return;
  }
  // A canvas spans the screen from its node, in canvas units.
  Transform* parent = transform().parent();
  Canvas* c = parent ? parent->gameObject().getComponent<Canvas>() : nullptr;
  min = Vec2(0.f);
  max = c ? c->size() : Vec2(0.f);
}

void RectTransform::layout() {
  Vec2 pMin, pMax;
  parentLocalRect(pMin, pMax);
  layoutIn(pMin, pMax);
}

void RectTransform::layoutIn(Vec2 pMin, Vec2 pMax) {
  Transform& node = transform();
  Placing placing{pMin, pMax, anchorMin, anchorMax, pivot, anchoredPosition};
  // A stamp of ~0 marks an element that has not been laid out yet, so the first call goes through.
  if (writtenStamp_ != ~0ull && node.localStamp() == writtenStamp_ && placing == laidOutFrom_) return;
  Vec2 span = pMax - pMin;
  Vec2 aMin = pMin + anchorMin * span;
  Vec2 aMax = pMin + anchorMax * span;
  // With a parent from 0 to 200, anchors 0.25 and 0.75 and pivot 0.5, the anchors lie at 50 and
  // 150 and the reference at 100; an anchoredPosition of 10 puts the node at 110.
  Vec2 reference = aMin + (aMax - aMin) * pivot;
  // Code moved the node since the last layout: the new place becomes the anchored position.
  if (writtenStamp_ != ~0ull && node.localStamp() != writtenStamp_) {
    Vec3 local = node.localPosition();
    // The stamp can differ while the position is the same, so only a real move replaces
    // anchoredPosition.
    if (local != writtenLocal_) anchoredPosition = Vec2(local) - reference;
  }
  Vec3 local(reference + anchoredPosition, node.localPosition().z);
  if (local != node.localPosition()) node.setLocalPosition(local);
  // Taken after the write above; an earlier stamp would make this layout's own write look like a
  // move by code.
  writtenStamp_ = node.localStamp();
  writtenLocal_ = local;
  laidOutFrom_ = {pMin, pMax, anchorMin, anchorMax, pivot, anchoredPosition};
}

void RectTransform::localRectIn(Vec2 pMin, Vec2 pMax, Vec2& min, Vec2& max) const {
  // Anchors 0.25 to 0.75 in a parent 200 wide span 100; a sizeDelta of 20 makes 120, which a pivot
  // of 0.5 places from -60 to 60.
  Vec2 size = (anchorMax - anchorMin) * (pMax - pMin) + sizeDelta;
  min = -pivot * size;
  max = (Vec2(1.f) - pivot) * size;
}

Vec2 RectTransform::size() {
  Vec2 pMin, pMax;
  parentLocalRect(pMin, pMax);
  return (anchorMax - anchorMin) * (pMax - pMin) + sizeDelta;
}

void RectTransform::setSize(Vec2 s) {
  Vec2 pMin, pMax;
  parentLocalRect(pMin, pMax);
  // The inverse of size(): with an anchor span of 100, asking for 80 stores -20.
  sizeDelta = s - (anchorMax - anchorMin) * (pMax - pMin);
}

Vec2 RectTransform::localMin() { return -pivot * size(); }
Vec2 RectTransform::localMax() { return (Vec2(1.f) - pivot) * size(); }

void RectTransform::layoutFromCanvas() {
  std::vector<RectTransform*> chain;
  // Stops below the canvas node and skips nodes without a RectTransform.
  for (Transform* t = &transform(); t && !t->gameObject().getComponent<Canvas>(); t = t->parent())
    if (auto* r = t->gameObject().getComponent<RectTransform>()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->layout();
}

std::array<Vec2, 4> RectTransform::worldCorners() {
  // transformPoint reads the nodes, so they must be placed first.
  layoutFromCanvas();
  Vec2 lo = localMin(), hi = localMax();
  const Vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
  std::array<Vec2, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = Vec2(transform().transformPoint(Vec3(local[i], 0.f)));
  return out;
}

std::array<Vec2, 4> RectTransform::screenCorners() {
  auto corners = worldCorners();
  Canvas* c = canvas();
  float scale = c ? c->scaleFactor() : 1.f;
  Vec2 origin = c ? Vec2(c->transform().position()) : Vec2(0.f);
  // With the canvas at x 100 and a scale of 2, a corner at 150 lands on pixel 100.
  for (auto& p : corners) p = (p - origin) * scale;
  return corners;
}

Vec2 RectTransform::screenCenter() {
  auto c = screenCorners();
  return (c[0] + c[2]) * 0.5f;
}

bool RectTransform::containsScreenPoint(Vec2 p) {
  auto c = screenCorners();
  // Inside a convex quad: on the same side of all four edges.
  float sign = 0.f;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = c[i], b = c[(i + 1) % 4];
    // The sign tells the side of the edge. Either sign may be the inside one, so a mirrored
    // rectangle works too; a point in line with an edge gives 0 and does not decide.
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross == 0.f) continue;
    if (sign == 0.f)
      sign = cross;
    else if ((cross > 0.f) != (sign > 0.f))
      return false;
  }
  // Still 0 when no edge decided, as with a rectangle shrunk to a point, which contains nothing.
  return sign != 0.f;
}

float RectTransform::effectiveAlpha() const {
  float a = 1.f;
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* r = t->gameObject().getComponent<RectTransform>()) a *= r->alpha;
  return a;
}

}  // namespace ly
