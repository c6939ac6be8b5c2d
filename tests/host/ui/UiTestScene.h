/*
 * Gives each UI test a fresh world with one canvas, helpers that place elements on it, and a
 * recorder whose handlers log their calls as strings. A test builds its elements, sends pointer
 * samples, calls frame() to let the world act on them, and then reads the recorder or the nodes.
 * Handlers are found by name, so whatever a test binds must match a name registered by the
 * recorder.
 */
#pragma once
// A canvas built in code for the UI tests, and a component that records what it is called with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Components.h"
#include "host/core/Log.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "host/ui/UiEvent.h"
#include "host/ui/UiEventFields.h"
#include "host/ui/UiSystem.h"

namespace ly {

struct UiRecorder : Component {
  std::vector<std::string> calls;
  // Filled by pointer() alone, so its indexes don't line up with those of calls when other
  // handlers have run too.
  std::vector<PointerEvent> events;
  static void describe(TypeBuilder<UiRecorder>& t) {
    t.handler("press", &UiRecorder::press)
        .handler("release", &UiRecorder::release)
        .handler("toggled", &UiRecorder::toggled)
        .handler("moved", &UiRecorder::moved)
        .handler("pointer", &UiRecorder::pointer)
        .handler("mode", &UiRecorder::mode);
  }
  void press() { calls.push_back("press"); }
  void release() { calls.push_back("release"); }
  void toggled(bool on) { calls.push_back(on ? "on" : "off"); }
  // The value is cut towards zero, so 2.9 is logged as "value 2" and -0.5 as "value 0". Tests that
  // need fractions can't read them from here.
  void moved(float v) { calls.push_back("value " + std::to_string(static_cast<int>(v))); }
  void pointer(const PointerEvent& e) {
    calls.push_back("pointer");
    events.push_back(e);
  }
  void mode(std::string m) { calls.push_back("mode " + m); }
};

class UiScene : public ::testing::Test {
 protected:
  // Runs before every test while the registry is shared by them all, so the same types are
  // registered again each time. Registration comes before the first object is made.
  void SetUp() override {
    registerAllComponents();
    Registry::instance().add<UiRecorder>("UiRecorder");
    GameObject& root = world.createObject("Canvas");
    canvas = &root.addComponent<Canvas>();
    canvas->referenceResolution = {1280.f, 720.f};
    canvas->matchWidthOrHeight = 0.5f;
    recorder = &world.createObject("Recorder").addComponent<UiRecorder>();
  }

  UiSystem& ui() { return world.system<UiSystem>(); }

  GameObject& element(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size,
                      GameObject* parent = nullptr) {
    // Without a parent the element goes directly under the canvas, and its anchors then refer to
    // the canvas area.
    GameObject& o = world.createObject(name, parent ? &parent->transform() : &canvas->transform());
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    o.addComponent<Image>();
    return o;
  }
  // Both anchors sit at the parent's bottom-left corner and the pivot in the middle, so centre is
  // measured from that corner.
  GameObject& box(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    return element(name, Vec2(0.f), Vec2(0.f), Vec2(0.5f), centre, size, parent);
  }

  EventBinding bind(const std::string& handler) { return {recorder->refAs<Component>(), handler, nullptr}; }

  void pointer(int id, PointerSample::Kind kind, Vec2 at) { world.input().pointer({id, kind, at}); }
  void down(int id, Vec2 at) { pointer(id, PointerSample::Kind::Down, at); }
  void move(int id, Vec2 at) { pointer(id, PointerSample::Kind::Move, at); }
  void up(int id, Vec2 at) { pointer(id, PointerSample::Kind::Up, at); }
  // The input is moved on only after the tick, so samples sent before this call are still there
  // when the systems run.
  void frame(float dt = 1.f / 60.f) {
    world.tick(dt);
    world.input().newFrame();
  }

  World world;
  // Both pointers refer to components inside world and are set in SetUp; they own nothing.
  Canvas* canvas = nullptr;
  UiRecorder* recorder = nullptr;
};

}  // namespace ly
