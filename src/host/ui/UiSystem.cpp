/*
 * Keeps a cached back-to-front list of the elements under the canvases, lays them out from it, and
 * routes pointer events to the objects they hit. Each frame's input samples pass through
 * pointerDown, pointerMove and pointerUp, which share two maps by pointer id: presses holding an
 * object, and touches turning the camera. Hit testing walks the same list backwards after a fresh
 * layout, so what is drawn last is hit first. The list is rebuilt only when the world's structure
 * stamp or the canvases and their sort orders change.
 */
#include "host/ui/UiSystem.h"

#include <algorithm>
#include <unordered_map>

#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Slider.h"
#include "host/ui/Switch.h"
#include "host/ui/Text.h"
#include "host/ui/UiOverlay.h"

namespace ly {

UiSystem::UiSystem(World& world) : world_(world), overlay_(std::make_unique<UiOverlay>(*this)) {
  addOverlayDrawer(world_, *overlay_);
}

// Unregisters the drawer while overlay_ still exists; the member is destroyed only after this
// body.
UiSystem::~UiSystem() { removeOverlayDrawer(world_, *overlay_); }

UiOverlay& UiSystem::overlay() { return *overlay_; }

std::vector<Canvas*> UiSystem::canvases() const {
  auto active = world_.active<Canvas>();
  std::vector<Canvas*> out(active.begin(), active.end());
  // Ascending, so a higher sortOrder is drawn later and lies on top; the stable sort keeps
  // canvases of equal order in the world's order.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

namespace {
// Adds a parent before its children, the order that both drawing and layout rely on. An inactive
// object cuts off its whole subtree, while one without a RectTransform adds nothing itself but its
// children are still visited.
void collect(Transform& node, std::vector<RectTransform*>& out) {
  GameObject& o = node.gameObject();
  if (!o.activeInHierarchy() || o.destroyed()) return;
  if (auto* r = o.getComponent<RectTransform>()) out.push_back(r);
  for (Transform* child : node.children()) collect(*child, out);
}

// A graphic counts only with raycastTarget set; a Switch or Slider counts whenever it is enabled,
// even with no graphic on its object.
bool takesPointers(GameObject& o) {
  if (auto* i = o.getComponent<Image>(); i && i->isActiveAndEnabled() && i->raycastTarget) return true;
  if (auto* t = o.getComponent<Text>(); t && t->isActiveAndEnabled() && t->raycastTarget) return true;
  if (auto* s = o.getComponent<Switch>(); s && s->isActiveAndEnabled()) return true;
  if (auto* s = o.getComponent<Slider>(); s && s->isActiveAndEnabled()) return true;
  return false;
}

// Objects carrying only layout and graphics pass pointers on to their parent.
bool receivesPointers(GameObject& o) {
  for (auto& c : o.components()) {
    Component* p = c.get();
    if (!p->isActiveAndEnabled()) continue;
    if (dynamic_cast<RectTransform*>(p) || dynamic_cast<Image*>(p) || dynamic_cast<Text*>(p) || dynamic_cast<Canvas*>(p))
      continue;
    return true;
  }
  return false;
}
}  // namespace

void UiSystem::refreshOrder() {
  std::vector<Canvas*> now = canvases();
  // Sort orders are compared one by one below as well, so a changed sortOrder alone also causes a
  // new walk.
  bool same = orderStamp_ == world_.structureStamp() && now.size() == orderCanvases_.size();
  for (size_t i = 0; same && i < now.size(); ++i)
    same = orderCanvases_[i].first == now[i] && orderCanvases_[i].second == now[i]->sortOrder;
  if (same) return;
  orderStamp_ = world_.structureStamp();
  orderCanvases_.clear();
  std::vector<RectTransform*> rects;
  for (Canvas* canvas : now) {
    orderCanvases_.emplace_back(canvas, canvas->sortOrder);
    for (Transform* child : canvas->transform().children()) collect(*child, rects);
  }
  std::unordered_map<const RectTransform*, int> indexOf;
  order_.assign(rects.size(), Placed{});
  for (size_t i = 0; i < rects.size(); ++i) {
    Placed& p = order_[i];
    p.rect = rects[i];
    // Filled in list order, so a parent found in the map has a smaller index than its child.
    indexOf[rects[i]] = static_cast<int>(i);
    Transform* parent = p.rect->transform().parent();
    if (!parent) continue;
    GameObject& above = parent->gameObject();
    // The canvas is tried first, so a direct child of a canvas object spans the canvas even if
    // that object has a RectTransform too. With neither above it, the element is laid out in an
    // empty rectangle at the origin.
    if (Canvas* canvas = above.getComponent<Canvas>())
      p.canvas = canvas;
    else if (auto* r = above.getComponent<RectTransform>(); r && indexOf.count(r))
      p.parent = indexOf[r];
  }
}

void UiSystem::layoutAll() {
  refreshOrder();
  // One pass is enough: a parent's min and max are already written when a child reads them.
  for (Placed& p : order_) {
    Vec2 parentMin(0.f), parentMax(0.f);
    if (p.parent >= 0) {
      parentMin = order_[p.parent].min;
      parentMax = order_[p.parent].max;
    } else if (p.canvas) {
      parentMax = p.canvas->size();
    }
    p.rect->layoutIn(parentMin, parentMax);
    p.rect->localRectIn(parentMin, parentMax, p.min, p.max);
  }
}

std::vector<RectTransform*> UiSystem::drawOrder() {
  layoutAll();
  std::vector<RectTransform*> out;
  out.reserve(order_.size());
  for (const Placed& p : order_) out.push_back(p.rect);
  return out;
}

GameObject* UiSystem::hitTest(Vec2 screenPoint) {
  auto order = drawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    RectTransform* r = *it;
    GameObject& o = r->gameObject();
    if (!takesPointers(o) || r->effectiveAlpha() <= 0.f || !r->containsScreenPoint(screenPoint)) continue;
    // Climbs from the hit graphic to the nearest object with a component that can react, stopping
    // before the canvas. Pressing a Text label whose parent has a Switch returns the parent. If no
    // object reacts, the graphic itself is returned, so it still blocks what lies behind it.
    for (Transform* t = &o.transform(); t && !t->gameObject().getComponent<Canvas>(); t = t->parent())
      if (receivesPointers(t->gameObject())) return &t->gameObject();
    return &o;
  }
  return nullptr;
}

void sendPointerEvent(GameObject& target, PointerHook hook, const PointerEvent& event) {
  if (!target.activeInHierarchy() || target.destroyed()) return;
  std::vector<Component*> receivers;
  // Collected before any hook runs, so a handler that adds a component does not disturb the
  // iteration.
  for (auto& c : target.components()) receivers.push_back(c.get());
  // Indexed by the value of PointerHook, so the names must keep the order of that enum.
  static constexpr const char* kNames[] = {"pointer down", "pointer up", "drag", "drag begin"};
  for (Component* c : receivers) {
    // Tested at its turn, so a component disabled by an earlier hook gets no call.
    if (!c->isActiveAndEnabled()) continue;
    target.world().guarded(*c, kNames[static_cast<int>(hook)], [&] {
      switch (hook) {
        case PointerHook::Down: c->onPointerDown(event); break;
        case PointerHook::Up: c->onPointerUp(event); break;
        case PointerHook::Drag: c->onPointerDrag(event); break;
        case PointerHook::DragBegin: c->onPointerDragBegin(event); break;
      }
    });
  }
}

void UiSystem::frameStart() {
  // Copied: a handler may load a scene or feed more input.
  auto events = world_.input().pointerEvents();
  for (const PointerSample& e : events) {
    switch (e.kind) {
      case PointerSample::Kind::Down: pointerDown(e.id, e.position); break;
      case PointerSample::Kind::Move: pointerMove(e.id, e.position); break;
      case PointerSample::Kind::Up: pointerUp(e.id, e.position); break;
    }
  }
}

void UiSystem::pointerDown(int id, Vec2 position) {
  // A second press without a release in between (a lost event) ends the first.
  if (presses_.count(id)) pointerUp(id, position);
  GameObject* target = hitTest(position);
  if (!target) {
    // A finger on open screen turns the camera; the mouse turns it with its right button.
    if (id != 0) {
      lookTouches_[id] = position;
      world_.input().beginTouchLook(id);
    }
    return;
  }
  // Stored before the hook runs, so heldBy already names the object inside a pointer down handler.
  presses_[id] = {target->ref(), position, position, false};
  sendPointerEvent(*target, PointerHook::Down, {id, position, Vec2(0.f)});
}

void UiSystem::pointerMove(int id, Vec2 position) {
  if (auto look = lookTouches_.find(id); look != lookTouches_.end()) {
    world_.input().touchLookMotion(position - look->second);
    look->second = position;
    return;
  }
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press& p = it->second;
  Vec2 delta = position - p.lastPosition;
  // Updated even below the threshold, so those moves are not added to the first drag. With a
  // threshold of 5, a press at x = 0 moved to 3 sends nothing; moved on to 6, it sends drag begin
  // and then drag, both with a delta of 3.
  p.lastPosition = position;
  GameObject* target = p.target.get();
  if (!target) return;
  PointerEvent event{id, position, delta};
  // Measured straight from the point of the press, not along the path. Once begun, the drag lasts
  // until release, even if the pointer returns.
  if (!p.dragging && glm::length(position - p.downPosition) >= dragThreshold) {
    p.dragging = true;
    sendPointerEvent(*target, PointerHook::DragBegin, event);
  }
  if (p.dragging && delta != Vec2(0.f)) sendPointerEvent(*target, PointerHook::Drag, event);
}

void UiSystem::pointerUp(int id, Vec2 position) {
  if (lookTouches_.erase(id)) world_.input().endTouchLook(id);
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press p = it->second;
  // Removed before the hook runs, so the handler sees the pointer as free; if the target is gone,
  // the press just ends.
  presses_.erase(it);
  if (GameObject* target = p.target.get())
    sendPointerEvent(*target, PointerHook::Up, {id, position, position - p.lastPosition});
}

GameObject* UiSystem::heldBy(int pointerId) const {
  auto it = presses_.find(pointerId);
  return it == presses_.end() ? nullptr : it->second.target.get();
}

void UiSystem::afterLatePhase() { layoutAll(); }

void UiSystem::sceneCleared() {
  // Presses are dropped without a pointer up, since their objects go with the scene.
  presses_.clear();
  order_.clear();
  orderCanvases_.clear();
  // Back to its initial value, so the next layout walks the canvases again rather than using the
  // old list.
  orderStamp_ = ~0ull;
  // The input is told of each touch before the ids are forgotten, which ends its camera turn.
  for (auto& [id, at] : lookTouches_) world_.input().endTouchLook(id);
  lookTouches_.clear();
}

}  // namespace ly
