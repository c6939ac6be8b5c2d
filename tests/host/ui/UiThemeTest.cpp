// The canvas's one style: plates lit from above with a rim and a soft shadow below, a held button
// sunk into its place, tracks sunk and knobs raised, and plain shapes left as drawn. Each plate
// stays one quad, so the style costs no extra pass over its pixels.
#include <gtest/gtest.h>

#include "host/ui/Button.h"
#include "host/ui/Switch.h"
#include "host/ui/UiDrawList.h"
#include "host/ui/UiTestScene.h"
#include "host/ui/UiTheme.h"

namespace ly {
namespace {

class UiThemeTest : public UiScene {
 protected:
  std::vector<UiQuad> draw() {
    frame();
    return buildUiDrawList(ui(), atlas);
  }
  GlyphAtlas atlas;
};

TEST_F(UiThemeTest, PlatesAreLitFromAboveAndAHeldButtonSinks) {
  const UiTheme& theme = UiTheme::standard();
  canvas->referenceResolution = {640.f, 360.f};  // every canvas unit two pixels on the 1280 x 720 screen
  const float ppu = 2.f;
  struct Row {
    const char* label;
    bool button, held;
    ImageShape shape;
    float shadowDrop;  // canvas units below the plate; 0: no shadow
    float sink;        // canvas units the plate moves down
    bool litFromAbove;
    bool lightRim;
  };
  const Row rows[] = {
      {"panel", false, false, ImageShape::RoundedRectangle, theme.shadowDrop * 2.f, 0.f, true, true},
      {"button", true, false, ImageShape::RoundedRectangle, theme.shadowDrop, 0.f, true, true},
      {"round button", true, false, ImageShape::Circle, theme.shadowDrop, 0.f, true, true},
      {"held button", true, true, ImageShape::RoundedRectangle, 0.f, theme.pressDepth, false, false},
  };
  for (const Row& r : rows) {
    GameObject& o = box(r.label, {320, 180}, {100, 40});
    Image& image = *o.getComponent<Image>();
    image.shape = r.shape;
    image.color = {200, 100, 50, 255};
    if (r.button) {
      auto& button = o.addComponent<Button>();
      button.pressedColor = {255, 255, 255, 255};
      if (r.held) button.onPointerDown(PointerEvent{});
    }
    const std::vector<UiQuad> quads = draw();
    ASSERT_EQ(quads.size(), 1u) << r.label;
    const UiQuad& q = quads[0];
    EXPECT_NEAR(q.center.y, 360.f - r.sink * ppu, 1e-3f) << r.label;
    EXPECT_EQ(q.color, Vec4(200, 100, 50, 255) / 255.f) << r.label << ": the middle keeps the image's colour";
    EXPECT_EQ(q.shade > 0.f, r.litFromAbove) << r.label;
    EXPECT_GE(q.rimWidth, 1.f) << r.label;
    EXPECT_EQ(q.rimColor.x > 0.5f, r.lightRim) << r.label;
    EXPECT_NEAR(q.shadowDrop * (q.shadowAlpha > 0.f), r.shadowDrop * ppu, 1e-3f) << r.label;
    EXPECT_EQ(q.shadowBlur > 0.f, r.shadowDrop > 0.f) << r.label;
    world.destroy(o);
    frame();
  }
}

TEST_F(UiThemeTest, PlainShapesAndInvisibleHitAreasAreLeftUnstyled) {
  box("Bar", {320, 180}, {100, 10});
  GameObject& hitArea = box("HitArea", {600, 180}, {100, 100});
  Image& hit = *hitArea.getComponent<Image>();
  hit.shape = ImageShape::RoundedRectangle;
  hit.color = {0, 0, 0, 0};
  hitArea.addComponent<Button>();
  auto quads = draw();
  ASSERT_EQ(quads.size(), 2u);
  for (const UiQuad& q : quads) {
    EXPECT_EQ(q.shade, 0.f);
    EXPECT_EQ(q.rimWidth, 0.f);
    EXPECT_EQ(q.shadowAlpha, 0.f) << "a plain rectangle, or a plate nobody sees, casts nothing";
  }
}

TEST_F(UiThemeTest, ASwitchTrackIsSunkAndItsKnobStandsProud) {
  GameObject& o = box("Sound", {320, 180}, {110, 54});
  o.getComponent<Image>()->setEnabled(false);
  o.addComponent<Switch>().setOnWithoutNotify(true);
  auto quads = draw();
  ASSERT_EQ(quads.size(), 2u);  // the track, then the knob
  EXPECT_LT(quads[0].shade, 0.f) << "the track is darker at the top, as a groove";
  EXPECT_LT(quads[0].rimColor.x, 0.5f) << "with a dark rim";
  EXPECT_EQ(quads[0].shadowAlpha, 0.f);
  EXPECT_GT(quads[1].shade, 0.f);
  EXPECT_GT(quads[1].shadowAlpha, 0.f) << "the knob casts a shadow";
  EXPECT_GT(quads[1].center.x, quads[0].center.x) << "the knob of a switch that is on sits at its right";
}

}  // namespace
}  // namespace ly
