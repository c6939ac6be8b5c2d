// The layout is kept between frames and redone only where something it depends on changed: every
// such change must still reach the nodes by the end of the frame.
#include <functional>

#include "UiTestScene.h"

namespace ly {
namespace {

using UiLayoutTest = UiScene;

// Runs a list of changes on one live canvas, with a frame after each, and compares world positions
// with ones worked out by hand. The steps build on each other, so a moved or removed row alters
// what the later rows must expect.
TEST_F(UiLayoutTest, EveryChangeALayoutDependsOnReachesTheNodes) {
  // A panel in the top-right corner and a button in the panel's bottom-left corner.
  GameObject& panel = element("Panel", Vec2(1.f), Vec2(1.f), Vec2(1.f), {-10.f, -10.f}, {200.f, 100.f});
  GameObject& button = element("Button", Vec2(0.f), Vec2(0.f), Vec2(0.f), {5.f, 5.f}, {50.f, 20.f}, &panel);
  GameObject& other = element("Other", Vec2(0.f), Vec2(0.f), Vec2(0.f), {100.f, 100.f}, {400.f, 400.f});
  auto* panelRect = panel.getComponent<RectTransform>();
  auto* buttonRect = button.getComponent<RectTransform>();
  // Asked anew at each use, because the window step changes the canvas size and a stored corner
  // would be out of date.
  auto corner = [&] { return canvas->size(); };

  struct Step {
    const char* label;
    std::function<void()> change;
    std::function<Vec2()> panelAt, buttonAt;  // world positions, canvas units
  };
  // A node's position is its pivot. The panel's pivot is its top-right corner, so its left edge
  // lies at -10 - 200 = -210 from the canvas corner and the button, 5 further in, at -205.
  // Widening the panel to 300 after its move to -20 gives -20 - 300 + 5 = -315.
  const Step steps[] = {
      {"first layout", [] {}, [&] { return corner() + Vec2(-10.f, -10.f); },
       [&] { return corner() + Vec2(-10.f - 195.f, -10.f - 95.f); }},
      {"nothing changed", [] {}, [&] { return corner() + Vec2(-10.f, -10.f); },
       [&] { return corner() + Vec2(-205.f, -105.f); }},
      {"a placing field changed", [&] { panelRect->anchoredPosition = {-20.f, -10.f}; },
       [&] { return corner() + Vec2(-20.f, -10.f); }, [&] { return corner() + Vec2(-215.f, -105.f); }},
      {"the parent grew: the child anchored to its corner follows", [&] { panelRect->sizeDelta = {300.f, 100.f}; },
       [&] { return corner() + Vec2(-20.f, -10.f); }, [&] { return corner() + Vec2(-315.f, -105.f); }},
      {"the window changed shape", [&] { ui().setScreenSize({1280.f, 1440.f}); },
       [&] { return corner() + Vec2(-20.f, -10.f); }, [&] { return corner() + Vec2(-315.f, -105.f); }},
      {"changed while inactive, then shown", [&] {
         // A whole frame passes while the panel is hidden, then the field changes before it is
         // shown again, so the change has to survive until the next layout: -30 - 300 + 5 = -325
         // and -40 - 100 + 5 = -135.
         panel.setActive(false);
         frame();
         panelRect->anchoredPosition = {-30.f, -40.f};
         panel.setActive(true);
       },
       [&] { return corner() + Vec2(-30.f, -40.f); }, [&] { return corner() + Vec2(-325.f, -135.f); }},
      {"moved to another parent", [&] { button.transform().setParent(&other.transform(), false); },
       [&] { return corner() + Vec2(-30.f, -40.f); }, [] { return Vec2(100.f + 5.f, 100.f + 5.f); }},
      {"code moved the node: the new place is kept", [&] { button.transform().setLocalPosition({50.f, 60.f, 0.f}); },
       [&] { return corner() + Vec2(-30.f, -40.f); }, [] { return Vec2(150.f, 160.f); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    step.change();
    frame();
    // The expectations are evaluated after the frame, when canvas->size() already reflects the
    // step.
    Vec2 panelAt = step.panelAt(), buttonAt = step.buttonAt();
    EXPECT_NEAR(panel.transform().position().x, panelAt.x, 1e-3f);
    EXPECT_NEAR(panel.transform().position().y, panelAt.y, 1e-3f);
    EXPECT_NEAR(button.transform().position().x, buttonAt.x, 1e-3f);
    EXPECT_NEAR(button.transform().position().y, buttonAt.y, 1e-3f);
  }
  // Moving the transform must also write back to the rect, or a later layout would undo the move.
  // Anchor and pivot are both zero here, so the local position (50, 60) is the anchored position
  // itself.
  EXPECT_EQ(buttonRect->anchoredPosition, Vec2(50.f, 60.f));
}

}  // namespace
}  // namespace ly
