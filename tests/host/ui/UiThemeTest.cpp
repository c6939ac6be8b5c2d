// The canvas's one style: plates lit from above, a held button sunk into its place, tracks sunk
// and knobs raised, and plain shapes left as drawn.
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

// The quads of one plate, told apart by their look: the blurred black one is its shadow, the ring
// its rim, the remaining one the plate itself.
struct PlateQuads {
  const UiQuad* shadow = nullptr;
  const UiQuad* body = nullptr;
  const UiQuad* rim = nullptr;
};

PlateQuads split(const std::vector<UiQuad>& quads) {
  PlateQuads p;
  for (const UiQuad& q : quads) {
    if (q.softness > 0.f) p.shadow = &q;
    else if (q.ring > 0.f) p.rim = &q;
    else p.body = &q;
  }
  return p;
}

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
    PlateQuads p = split(quads);
    ASSERT_NE(p.body, nullptr) << r.label;
    ASSERT_NE(p.rim, nullptr) << r.label;
    EXPECT_NEAR(p.body->center.y, 360.f - r.sink * ppu, 1e-3f) << r.label;
    EXPECT_EQ(p.body->color, Vec4(200, 100, 50, 255) / 255.f) << r.label << ": the middle keeps the image's colour";
    EXPECT_EQ(p.body->shade > 0.f, r.litFromAbove) << r.label;
    EXPECT_EQ(p.rim->center, p.body->center) << r.label << ": the rim follows its plate";
    EXPECT_EQ(p.rim->color.x > 0.5f, r.lightRim) << r.label;
    if (r.shadowDrop > 0.f) {
      ASSERT_NE(p.shadow, nullptr) << r.label;
      EXPECT_NEAR(p.shadow->center.y, 360.f - r.shadowDrop * ppu, 1e-3f) << r.label;
      EXPECT_EQ(p.shadow->color.x, 0.f) << r.label;
      EXPECT_GT(p.shadow->color.w, 0.f) << r.label;
    } else {
      EXPECT_EQ(p.shadow, nullptr) << r.label << ": a sunk plate casts nothing";
    }
    world.destroy(o);
    frame();
  }
}

TEST_F(UiThemeTest, PlainShapesAndInvisibleHitAreasStayOneQuad) {
  box("Bar", {320, 180}, {100, 10});
  GameObject& hitArea = box("HitArea", {600, 180}, {100, 100});
  Image& hit = *hitArea.getComponent<Image>();
  hit.shape = ImageShape::RoundedRectangle;
  hit.color = {0, 0, 0, 0};
  hitArea.addComponent<Button>();
  auto quads = draw();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].shade, 0.f) << "a plain rectangle is drawn as it stands";
  EXPECT_EQ(quads[1].color.w, 0.f);
}

TEST_F(UiThemeTest, ASwitchTrackIsSunkAndItsKnobStandsProud) {
  GameObject& o = box("Sound", {320, 180}, {110, 54});
  o.getComponent<Image>()->setEnabled(false);
  o.addComponent<Switch>().setOnWithoutNotify(true);
  auto quads = draw();
  // The track's plate and rim come first, then the knob's shadow, plate and rim.
  ASSERT_EQ(quads.size(), 5u);
  EXPECT_LT(quads[0].shade, 0.f) << "the track is darker at the top, as a groove";
  EXPECT_LT(quads[1].color.x, 0.5f) << "with a dark rim";
  EXPECT_GT(quads[2].softness, 0.f) << "the knob casts a shadow";
  EXPECT_LT(quads[2].center.y, quads[3].center.y);
  EXPECT_GT(quads[3].shade, 0.f);
  EXPECT_GT(quads[3].center.x, quads[0].center.x) << "the knob of a switch that is on sits at its right";
}

}  // namespace
}  // namespace ly
