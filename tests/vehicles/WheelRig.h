#pragma once
// An on-screen steering wheel on a canvas built in code, driven by real pointer events through
// the UI, for the wheel's tests.
#include <cmath>

#include "app/Components.h"
#include "host/core/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiSystem.h"
#include "vehicles/SteeringWheel.h"

namespace ly {

struct WheelRig {
  World world;
  SteeringWheel* wheel = nullptr;
  RectTransform* graphic = nullptr;
  // The graphic sits off the screen's centre, so a centre taken from the screen would be wrong.
  Vec2 centre{300.f, 260.f};
  static constexpr float kRadius = 80.f;

  WheelRig() {
    registerAllComponents();
    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& image = world.createObject("WheelGraphic", &canvas.transform());
    graphic = &image.addComponent<RectTransform>();
    graphic->anchorMin = graphic->anchorMax = Vec2(0.f);
    graphic->anchoredPosition = centre;
    graphic->sizeDelta = {200.f, 200.f};
    image.addComponent<Image>().shape = ImageShape::Circle;
    wheel = &world.createObject("Car").addComponent<SteeringWheel>();
    wheel->UI_Element = image.getComponent<Image>()->refAs<Image>();
    frame();
  }

  void frame(float dt = 1.f / 60.f) {
    world.tick(dt);
    world.input().newFrame();
  }
  void frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  // A point `degrees` clockwise from the top of the wheel, `radius` pixels from its centre.
  Vec2 at(float degrees, float radius = kRadius) const {
    const float r = degrees * 3.14159265f / 180.f;
    return centre + Vec2(std::sin(r), std::cos(r)) * radius;
  }
  void down(Vec2 p, int id = 1) { pointer(id, PointerSample::Kind::Down, p); }
  void move(Vec2 p, int id = 1) { pointer(id, PointerSample::Kind::Move, p); }
  void up(Vec2 p, int id = 1) { pointer(id, PointerSample::Kind::Up, p); }
  // The finger goes round the wheel from one angle to another in steps of a few degrees, a
  // frame per step.
  void circle(float fromDegrees, float toDegrees, int id = 1) {
    const int steps = static_cast<int>(std::ceil(std::fabs(toDegrees - fromDegrees) / 5.f));
    for (int i = 1; i <= steps; ++i) {
      move(at(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(steps)), id);
      frame();
    }
  }

 private:
  void pointer(int id, PointerSample::Kind kind, Vec2 p) {
    world.input().pointer({id, kind, p});
    frame();
  }
};

}  // namespace ly
