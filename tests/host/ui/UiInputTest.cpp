/*
 * Checks which element a screen point hits and how pointers turn into presses, drags and camera
 * motion. The hit tests lay out anchored elements, change the screen size and query points
 * directly. The button and drag tests queue pointer samples with down, move and up, then call
 * frame() to have them handled, and read the outcome from held(), heldBy() and the recorder. A
 * pointer belongs to the element it went down on until it lifts, and many of the expected results
 * follow from that. Pointer id 0 stands for the mouse, other ids for fingers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/ui/Button.h"
#include "host/ui/PointerTrigger.h"
#include "host/ui/Text.h"
#include "host/ui/UiTestScene.h"

namespace ly {
namespace {

using Kind = PointerSample::Kind;

// Elements anchored to corners, edges and stretched across a panel; each row names a screen
// point as a function of the screen size and scale and the element that must be hit there.
class UiHitTest : public UiScene {
 protected:
  // The arguments after the name are anchorMin, anchorMax, pivot, anchored position and size.
  // Where the anchors differ, the size is added to the stretched span, so TopStrip is as wide as
  // the screen and Panel covers its middle half. TopStrip comes after TopRight on purpose of
  // order: later siblings win where they overlap.
  void build() {
    element("BottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50});
    element("TopRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 80});
    element("TopStrip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40});
    GameObject& panel = element("Panel", {0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    element("PanelChild", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {60, 30}, &panel);
    GameObject& turned = box("Turned", {1100, 150}, {100, 20});
    // Turned about its centre, the 100 by 20 box covers x 1090 to 1110 and y 100 to 200 in canvas
    // units.
    turned.transform().setLocalEuler({0, 0, 90});
  }
};

TEST_F(UiHitTest, AnchorsFollowTheWindowAtTwoSizes) {
  build();
  struct Row {
    const char* label;
    Vec2 (*point)(Vec2 screen, float s);
    const char* expected;
  };
  // Offsets are in canvas units and multiplied by the scale, while screen edges are in pixels.
  // TopRight spans 10 to 90 units in from the corner and TopStrip the top 40, so 50 down hits the
  // box but 20 down hits the strip. The lambdas capture nothing, which lets them convert to plain
  // function pointers.
  const Row rows[] = {
      {"bottom-left box", [](Vec2, float s) { return Vec2(60, 35) * s; }, "BottomLeft"},
      {"left of the bottom-left box", [](Vec2, float s) { return Vec2(5, 35) * s; }, nullptr},
      {"top-right box", [](Vec2 w, float s) { return w - Vec2(50, 50) * s; }, "TopRight"},
      {"just past the top-right box", [](Vec2 w, float s) { return w - Vec2(5, 20) * s; }, "TopStrip"},
      {"strip, drawn later, over the top-right box", [](Vec2 w, float s) { return w - Vec2(50, 20) * s; }, "TopStrip"},
      {"top strip at the far left", [](Vec2 w, float s) { return Vec2(2 * s, w.y - 20 * s); }, "TopStrip"},
      {"below the top strip", [](Vec2 w, float s) { return Vec2(w.x / 2, w.y - 45 * s); }, nullptr},
      {"panel centre", [](Vec2 w, float) { return w / 2.f; }, "Panel"},
      {"child in the panel's corner", [](Vec2 w, float s) { return Vec2(w.x * 0.75f - 20 * s, w.y * 0.25f + 10 * s); }, "PanelChild"},
      {"just outside the panel", [](Vec2 w, float s) { return Vec2(w.x * 0.25f - 2 * s, w.y / 2); }, nullptr},
      {"turned box, along its turned length", [](Vec2, float s) { return Vec2(1100, 190) * s; }, "Turned"},
      {"turned box, where it lay before turning", [](Vec2, float s) { return Vec2(1140, 150) * s; }, nullptr},
  };
  // The two sizes differ in aspect ratio, so elements tied to the right or top edge move in a way
  // that scaling alone would not give.
  for (Vec2 screen : {Vec2(1280, 720), Vec2(1920, 1200)}) {
    ui().setScreenSize(screen);
    float s = canvas->scaleFactor();
    for (const Row& row : rows) {
      GameObject* hit = ui().hitTest(row.point(screen, s));
      std::string got = hit ? hit->name() : "nothing";
      EXPECT_EQ(got, row.expected ? row.expected : "nothing") << row.label << " at " << screen.x << "x" << screen.y;
    }
  }
}

// Against the 1280 by 720 reference the width ratio is 1.5 and the height ratio about 1.67. The
// default blend is their geometric mean, about 1.58; a match of 0 uses the width alone and 1 the
// height alone, which keeps the canvas 720 units high.
TEST_F(UiHitTest, ScaleBlendsWidthAndHeight) {
  ui().setScreenSize({1920, 1200});
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(1.5f * 1200.f / 720.f), 1e-4f);
  canvas->matchWidthOrHeight = 0.f;
  EXPECT_NEAR(canvas->scaleFactor(), 1.5f, 1e-5f);
  canvas->matchWidthOrHeight = 1.f;
  EXPECT_NEAR(canvas->size().y, 720.f, 1e-3f);
}

TEST_F(UiHitTest, CornersInScreenPixelsAndWorldPositionInCanvasUnits) {
  GameObject& wheel = box("Wheel", {200, 150}, {100, 100});
  // Twice the reference size gives a scale of 2. The wheel's lower-left corner at (150, 100) units
  // lands on pixel (300, 200), and the opposite corner, index 2, on (500, 400).
  ui().setScreenSize({2560, 1440});
  auto& rect = *wheel.getComponent<RectTransform>();
  auto corners = rect.screenCorners();
  EXPECT_EQ(corners[0], Vec2(300, 200));
  EXPECT_EQ(corners[2], Vec2(500, 400));
  EXPECT_EQ(rect.screenCenter(), Vec2(400, 300));
  // Code places a HUD image by world position in canvas units; the layout keeps it there.
  wheel.transform().setPosition({113.5f, 39.8f, 0});
  frame();
  EXPECT_NEAR(rect.anchoredPosition.x, 113.5f, 1e-4f);
  EXPECT_NEAR(rect.screenCenter().x, 227.f, 1e-3f);
}

class UiButtons : public UiScene {
 protected:
  // All buttons made here report to the same recorder, so its list gives the order of events but
  // not which button sent them. Tests that need to know use held() or listeners of their own.
  Button& button(const std::string& name, Vec2 centre) {
    auto& b = box(name, centre, {100, 100}).addComponent<Button>();
    b.onPress.bindings.push_back(bind("press"));
    b.onRelease.bindings.push_back(bind("release"));
    return b;
  }
};

TEST_F(UiButtons, TwoTouchesHoldTwoButtonsAndReleaseEachOnce) {
  Button& left = button("Left", {200, 200});
  Button& right = button("Right", {1000, 200});
  std::vector<std::string> leftCalls, rightCalls;
  left.onPress.listen(*recorder, [&] { leftCalls.push_back("press"); });
  left.onRelease.listen(*recorder, [&] { leftCalls.push_back("release"); });
  right.onPress.listen(*recorder, [&] { rightCalls.push_back("press"); });
  right.onRelease.listen(*recorder, [&] { rightCalls.push_back("release"); });

  // Both touches arrive before a single frame() and must both be handled in it.
  down(1, {200, 200});
  down(2, {1000, 200});
  frame();
  EXPECT_TRUE(left.held());
  EXPECT_TRUE(right.held());
  // Small moves inside the buttons must neither release them nor press them again.
  move(1, {205, 198});
  move(2, {990, 210});
  frame();
  up(2, {990, 210});
  frame();
  EXPECT_TRUE(left.held());
  EXPECT_FALSE(right.held());
  EXPECT_EQ(leftCalls, (std::vector<std::string>{"press"}));
  EXPECT_EQ(rightCalls, (std::vector<std::string>{"press", "release"}));
  up(1, {205, 198});
  frame();
  EXPECT_EQ(leftCalls, (std::vector<std::string>{"press", "release"}));
  // The content bindings fired alongside the listeners, once per event.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press", "press", "release", "release"}));
}

TEST_F(UiButtons, AFingerOnOpenScreenTurnsTheCameraAndOneOnAButtonDoesNot) {
  Button& b = button("B", {200, 200});
  float turned = 0.f;
  // Copies the look axis out on each frame, so the test can read what a component would have seen
  // during that frame.
  struct Reader : Component {
    float* out = nullptr;
    void onFrame() override { *out = world().input().axis("Mouse X"); }
  };
  // The pointer has to be set before the first frame(), since onFrame writes through it without a
  // check.
  world.createObject("Reader").addComponent<Reader>().out = &turned;
  down(1, {200, 200});
  frame();
  EXPECT_TRUE(b.held());
  EXPECT_FALSE(world.input().lookHeld()) << "a finger on a button presses it";
  // The finger leaves the button, which ends at x 250, but it still belongs to the button and adds
  // nothing to the look axis.
  move(1, {260, 200});
  frame();
  EXPECT_EQ(turned, 0.f) << "dragging off a held button does not turn the camera";

  down(2, {700, 400});
  frame();
  EXPECT_TRUE(world.input().lookHeld());
  // The axis reads a tenth of the distance in pixels, so 50 pixels give 5.
  move(2, {750, 400});
  frame();
  EXPECT_FLOAT_EQ(turned, 5.f) << "50 pixels of drag count as 50 pixels of mouse motion";
  down(0, {900, 400});
  frame();
  up(0, {900, 400});
  frame();
  EXPECT_TRUE(world.input().lookHeld()) << "a left click on open screen leaves the finger's look alone";
  // Only the look ends here; finger 1 has not lifted, so its button stays held.
  up(2, {750, 400});
  frame();
  EXPECT_FALSE(world.input().lookHeld());
  EXPECT_TRUE(b.held());
}

// The mouse and a finger are tracked as separate pointers, so lifting one must not release what
// the other holds.
TEST_F(UiButtons, MouseAndTouchHoldAtOnce) {
  Button& a = button("A", {200, 200});
  Button& b = button("B", {600, 200});
  down(0, {200, 200});
  down(1, {600, 200});
  frame();
  EXPECT_TRUE(a.held());
  EXPECT_TRUE(b.held());
  up(0, {200, 200});
  frame();
  EXPECT_FALSE(a.held());
  EXPECT_TRUE(b.held());
}

TEST_F(UiButtons, AFingerThatDriftsOffKeepsItsButtonUntilItLifts) {
  Button& hold = button("Hold", {200, 200});
  Button& other = button("Other", {600, 200});
  down(1, {200, 200});
  frame();
  // The button covers 150 to 250 on both axes, so this point is well outside it.
  move(1, {400, 420});
  frame();
  move(1, {600, 200});  // over another button now
  frame();
  EXPECT_TRUE(hold.held());
  EXPECT_FALSE(other.held());
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press"}));
  // The release goes to the button that was pressed, not to the one under the finger, and the
  // other button gets neither a press nor a release.
  up(1, {600, 200});
  frame();
  EXPECT_FALSE(hold.held());
  EXPECT_FALSE(other.held());
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press", "release"}));
}

// The button is held as long as at least one finger is on it: the first finger down presses, the
// last one up releases, and those between change nothing.
TEST_F(UiButtons, SecondFingerOnAHeldButtonDoesNotPressAgain) {
  Button& b = button("B", {200, 200});
  down(1, {190, 200});
  down(2, {210, 200});
  frame();
  up(1, {190, 200});
  frame();
  EXPECT_TRUE(b.held());
  up(2, {210, 200});
  frame();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press", "release"}));
}

TEST_F(UiButtons, HidingAHeldButtonReleasesIt) {
  Button& b = button("B", {200, 200});
  down(1, {200, 200});
  frame();
  // Hiding releases the button at once, without waiting for a frame. The finger's later lift must
  // not add a second "release".
  b.gameObject().setActive(false);
  EXPECT_FALSE(b.held());
  up(1, {200, 200});
  frame();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press", "release"}));
}

TEST_F(UiButtons, ALabelOnAButtonPassesThePress) {
  button("B", {200, 200});
  // The label is a child centred on the 100 by 100 button. With its image disabled and its text
  // set as a raycast target, the text is what the finger meets, and having no press handler it
  // must let the press reach the button.
  GameObject& label = box("Label", {50, 50}, {80, 30}, world.find("Canvas/B"));
  label.getComponent<Image>()->setEnabled(false);
  label.addComponent<Text>().raycastTarget = true;
  down(1, {200, 200});
  frame();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press"}));
}

// An overlay shown over controls hides them and takes the presses meant for them: later siblings
// draw above earlier ones, and canvases above by their order (not by when they were made).
TEST_F(UiButtons, WhatDrawsOnTopTakesThePress) {
  Button& under = button("Under", {200, 200});
  GameObject& cover = box("Cover", {200, 200}, {300, 300});
  Canvas& other = world.createObject("Other").addComponent<Canvas>();
  // With order -1 this canvas draws below the fixture's, although it was made later.
  other.sortOrder = -1;
  button("Free", {1000, 200});
  GameObject& backCover = world.createObject("BackCover", &other.transform());
  auto& rect = backCover.addComponent<RectTransform>();
  // Anchored to the lower-left corner, BackCover is centred on the same point as the button Free,
  // so the canvas order alone decides which of them takes the press.
  rect.anchorMin = rect.anchorMax = Vec2(0.f);
  rect.anchoredPosition = {1000, 200};
  rect.sizeDelta = {300, 300};
  backCover.addComponent<Image>();
  // Gives the position in the current draw order, where a higher index is nearer the viewer. The
  // order is fetched anew on each call, so changes to sortOrder show up.
  auto drawnAt = [&](GameObject& o) {
    auto order = ui().drawOrder();
    return std::find(order.begin(), order.end(), o.getComponent<RectTransform>()) - order.begin();
  };

  EXPECT_GT(drawnAt(cover), drawnAt(under.gameObject()));
  EXPECT_LT(drawnAt(backCover), drawnAt(under.gameObject())) << "the lower canvas draws first";
  down(1, {200, 200});
  down(2, {1000, 200});
  frame();
  // The cover has no button, yet it takes and keeps the pointer, so Under is not pressed.
  EXPECT_EQ(ui().heldBy(1), &cover);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press"})) << "only the button over the lower canvas";
  up(1, {200, 200});
  up(2, {1000, 200});
  frame();

  recorder->calls.clear();
  // Raising the canvas above the other puts BackCover last in the draw order and over Free, so the
  // second touch no longer reaches that button.
  other.sortOrder = 1;
  EXPECT_EQ(drawnAt(backCover), static_cast<long>(ui().drawOrder().size()) - 1);
  down(2, {1000, 200});
  // The cover is hidden before the frame that handles the touches. The one recorded press is
  // therefore Under's, as Free is now blocked.
  cover.setActive(false);
  down(1, {200, 200});
  frame();
  EXPECT_EQ(ui().heldBy(2), &backCover);
  EXPECT_EQ(ui().heldBy(1), &under.gameObject()) << "a hidden cover lets presses through";
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press"}));
}

// Events sent this way skip the hit test and the pointer queue and take effect at once, so no
// frame() is needed in between.
TEST_F(UiButtons, SimPressCallsTheHooksDirectly) {
  Button& b = button("B", {200, 200});
  sendPointerEvent(b.gameObject(), PointerHook::Down, {});
  EXPECT_TRUE(b.held());
  sendPointerEvent(b.gameObject(), PointerHook::Up, {});
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press", "release"}));
}

TEST_F(UiScene, DragEventsCarryDeltas) {
  GameObject& area = box("Swipe", {640, 360}, {400, 300});
  auto& trigger = area.addComponent<PointerTrigger>();
  EventBinding b = bind("pointer");
  trigger.onDragBegin.bindings.push_back(b);
  std::vector<std::string> kinds;
  std::vector<PointerEvent> events;
  auto record = [&](const char* kind) {
    // The label is captured by value because the parameter is gone by the time the listener runs;
    // the two vectors outlive the calls and are captured by reference.
    return [&, kind](PointerEvent e) {
      kinds.push_back(kind);
      events.push_back(e);
    };
  };
  trigger.onDown.listen(*recorder, record("down"));
  trigger.onDragBegin.listen(*recorder, record("begin"));
  trigger.onDrag.listen(*recorder, record("drag"));
  trigger.onUp.listen(*recorder, record("up"));

  down(3, {640, 360});
  frame();
  // This sample produces no event, but it still becomes the last known position of the pointer.
  move(3, {638, 361});  // inside the drag threshold
  frame();
  // Crossing the threshold sends a begin and a drag in the same frame. Both deltas are measured
  // from the previous sample, (638, 361), giving (-38, 4), and not from the press at (640, 360),
  // which would give (-40, 5).
  move(3, {600, 365});
  frame();
  move(3, {560, 365});
  frame();
  // The lift moves the pointer as well, but it yields only an up event with the final position and
  // no further drag.
  up(3, {550, 360});
  frame();
  ASSERT_EQ(kinds, (std::vector<std::string>{"down", "begin", "drag", "drag", "up"}));
  EXPECT_EQ(events[0].pointerId, 3);
  EXPECT_EQ(events[1].delta, Vec2(-38, 4));  // a swipe to the left
  EXPECT_EQ(events[2].delta, Vec2(-38, 4));
  EXPECT_EQ(events[3].delta, Vec2(-40, 0));
  EXPECT_EQ(events[3].position, Vec2(560, 365));
  EXPECT_EQ(events[4].position, Vec2(550, 360));
  // The bound handler got the same drag-begin event through the registry.
  ASSERT_EQ(recorder->events.size(), 1u);
  // Only onDragBegin was bound to the recorder, so the one event it holds is the begin, with the
  // position where the threshold was crossed.
  EXPECT_EQ(recorder->events[0].delta, Vec2(-38, 4));
  EXPECT_EQ(recorder->events[0].position, Vec2(600, 365));
}

}  // namespace
}  // namespace ly
