// The UI's cost per frame on a crowded control screen: 60 rounded buttons with labels, two
// switches and a slider on a 1920x1080 screen, two fingers moving over held buttons, then the
// layout and the screen-pixel quads with their glyphs. Goal: at most 0.5 ms per frame.
#include <benchmark/benchmark.h>

#include "app/Components.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Slider.h"
#include "host/ui/Switch.h"
#include "host/ui/Text.h"
#include "host/ui/UiDrawList.h"
#include "host/ui/UiSystem.h"

namespace {

using namespace ly;

// With both anchors at zero the parent's size does not stretch the rectangle, so at is an offset
// from one corner of the parent and size is the full size.
GameObject& element(World& world, Transform& parent, const std::string& name, Vec2 at, Vec2 size) {
  GameObject& o = world.createObject(name, &parent);
  auto& r = o.addComponent<RectTransform>();
  r.anchorMin = r.anchorMax = Vec2(0.f);
  r.anchoredPosition = at;
  r.sizeDelta = size;
  return o;
}

void BM_UiFrame(benchmark::State& state) {
  registerAllComponents();
  World world;
  GameObject& root = world.createObject("Canvas");
  root.addComponent<Canvas>();
  UiSystem& ui = world.system<UiSystem>();
  ui.setScreenSize({1920, 1080});
  for (int i = 0; i < 60; ++i) {
    // Ten columns, six rows: button 25 is column 5 of row 2 and sits at (680, 280).
    Vec2 at(80.f + (i % 10) * 120.f, 80.f + (i / 10) * 100.f);
    GameObject& b = element(world, root.transform(), "Button" + std::to_string(i), at, {110, 80});
    Image& image = b.addComponent<Image>();
    image.shape = ImageShape::RoundedRectangle;
    b.addComponent<Button>();
    auto& label = element(world, b.transform(), "Label", {55, 40}, {110, 80}).addComponent<Text>();
    label.text = "Kaldır " + std::to_string(i);
    label.fontSize = 20;
  }
  element(world, root.transform(), "Sound", {1300, 600}, {110, 54}).addComponent<Switch>();
  element(world, root.transform(), "Music", {1300, 520}, {110, 54}).addComponent<Switch>();
  element(world, root.transform(), "Lever", {1300, 400}, {300, 50}).addComponent<Slider>();
  GlyphAtlas atlas;
  Input& input = world.input();
  // Pointer events are in screen pixels, so the canvas positions are multiplied by the scale
  // factor. (80, 80) is where button 0 sits and (320, 180) is button 12.
  input.pointer({1, PointerSample::Kind::Down, Vec2(80, 80) * ui.canvases()[0]->scaleFactor()});
  input.pointer({2, PointerSample::Kind::Down, Vec2(320, 180) * ui.canvases()[0]->scaleFactor()});
  // This untimed frame takes in both presses, so the timed frames start with the fingers already
  // down.
  world.tick(1.f / 60);
  input.newFrame();
  float wobble = 0.f;
  size_t quads = 0;
  for (auto _ : state) {
    // Runs from 1 to 21, then drops to 0, so both pointers have a new position every frame.
    wobble = wobble > 20.f ? 0.f : wobble + 1.f;
    input.pointer({1, PointerSample::Kind::Move, {120.f + wobble, 120.f}});
    input.pointer({2, PointerSample::Kind::Move, {480.f, 270.f + wobble}});
    world.tick(1.f / 60);
    input.newFrame();
    quads = buildUiDrawList(ui, atlas).size();
    benchmark::DoNotOptimize(quads);
  }
  state.counters["quads"] = static_cast<double>(quads);
  // The counter is divided by the elapsed seconds and then inverted, which gives milliseconds per
  // frame: 2000 frames in 1 s give 2 per second, inverted 0.5.
  state.counters["frame_ms"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
