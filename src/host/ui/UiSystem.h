#pragma once
// The UI's part of the frame: it knows the screen size, delivers the frame's pointer events to the
// controls under the pointers and draws every canvas over the 3D frame.
//
// Each pointer (the mouse is pointer 0, touches 1..n) that goes down on a control keeps that
// control until the same pointer comes up, wherever it moves meanwhile, so several controls can
// be held at once and a drifting thumb never lets go of its button. Events go to every component
// on the hit object (their pointer hooks); an object with nothing but graphics on it passes the
// pointer to its parent. A touch that goes down outside every control turns the camera instead
// (Input::lookHeld) until it comes up.
#include <map>
#include <memory>
#include <vector>

#include "host/core/World.h"

namespace ly {

class Canvas;
class RectTransform;
class UiOverlay;

class UiSystem : public WorldSystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  // The window's drawable size in pixels; the platform sets it every frame (1280 x 720 headless).
  void setScreenSize(Vec2 pixels) { screenSize_ = pixels; }
  Vec2 screenSize() const { return screenSize_; }

  // The topmost object under a screen point that takes pointers, or nullptr.
  GameObject* hitTest(Vec2 screenPoint);
  // Everything under the canvases in drawing order (back to front).
  std::vector<RectTransform*> drawOrder();
  std::vector<Canvas*> canvases() const;

  // Delivers the frame's pointer events from the world's input.
  void frameStart() override;
  // Lays out every element, so nodes stand where the frame's code put them before drawing.
  void afterLatePhase() override;
  void sceneCleared() override;

  // Which object a pointer holds, if any.
  GameObject* heldBy(int pointerId) const;
  // Pointers move this far (pixels) from where they went down before a drag begins.
  float dragThreshold = 5.f;

  // The drawer the renderer calls after the 3D frame.
  UiOverlay& overlay();

 private:
  struct Press {
    Ref<GameObject> target;
    Vec2 downPosition{0.f};
    Vec2 lastPosition{0.f};
    bool dragging = false;
  };
  // An element of the draw order and where its parent rectangle comes from.
  struct Placed {
    RectTransform* rect = nullptr;
    int parent = -1;           // the parent element's index in the order, or -1
    Canvas* canvas = nullptr;  // with no parent element: the canvas spanning it (none: an empty one)
    Vec2 min{0.f}, max{0.f};   // its own rectangle as last laid out
  };
  // Walks the canvases again when the tree or the canvases' order changed since the last walk.
  void refreshOrder();
  // Lays out every element, parents first, each given its parent's rectangle.
  void layoutAll();

  void pointerDown(int id, Vec2 position);
  void pointerMove(int id, Vec2 position);
  void pointerUp(int id, Vec2 position);

  World& world_;
  Vec2 screenSize_{1280.f, 720.f};
  std::map<int, Press> presses_;
  std::map<int, Vec2> lookTouches_;  // touches turning the camera, at their last position
  std::unique_ptr<UiOverlay> overlay_;
  std::vector<Placed> order_;
  std::vector<std::pair<Canvas*, int>> orderCanvases_;  // the canvases and sort orders it was walked from
  uint64_t orderStamp_ = ~0ull;
};

// Calls a pointer hook on every enabled component of an object, each inside the host's guard.
enum class PointerHook { Down, Up, Drag, DragBegin };
void sendPointerEvent(GameObject& target, PointerHook hook, const PointerEvent& event);

}  // namespace ly
