// A real frame, rendered off-screen: a small 3D scene with the test canvas over it, written as a
// PNG to look at, with colours checked where the controls must be.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/platform/OffscreenGl.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderSystem.h"
#include "host/ui/Button.h"
#include "host/ui/Slider.h"
#include "host/ui/Switch.h"
#include "host/ui/Text.h"
#include "host/ui/UiTestScene.h"

namespace ly {
namespace {

class UiScreenshot : public UiScene {
 protected:
  // Builds on box(), which always adds an Image. That image is switched off so only the letters
  // are drawn, and the Text is returned for the caller to set bold, colour or alignment.
  Text& label(const std::string& name, const std::string& text, Vec2 centre, Vec2 size, float fontSize, GameObject* parent = nullptr) {
    GameObject& o = box(name, centre, size, parent);
    o.getComponent<Image>()->setEnabled(false);
    auto& t = o.addComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    return t;
  }
  void buildScene() {
    auto& camera = world.createObject("Camera").addComponent<Camera>();
    camera.transform().setPosition({0.f, 3.f, -8.f});
    camera.transform().lookAt({0.f, 0.5f, 0.f});
    auto& sun = world.createObject("Sun").addComponent<Light>();
    sun.lightType = LightType::Directional;
    sun.transform().setEuler({40.f, -30.f, 0.f});
    auto& ground = world.createObject("Ground").addComponent<MeshRenderer>();
    ground.shape = PrimitiveShape::Plane;
    ground.color = Color(120, 150, 100);
    ground.scale = Vec3(40.f, 1.f, 40.f);
    // From here on this local name hides the fixture's box() helper, so the helper can't be called
    // further down in this method.
    auto& box = world.createObject("Box").addComponent<MeshRenderer>();
    box.shape = PrimitiveShape::Box;
    box.color = Color(230, 200, 60);
    box.transform().setPosition({0.f, 0.5f, 0.f});
  }
  void build() {
    // Spans 40 to 1240 across and 20 to 700 up, so the controls below lie on a dark backing and
    // the colour checks don't depend on the 3D scene behind, except for its slight show-through.
    Image& panel = *box("Panel", {640, 360}, {1200, 680}).getComponent<Image>();
    panel.shape = ImageShape::RoundedRectangle;
    panel.cornerRadius = 24;
    panel.color = {24, 32, 44, 200};
    label("Title", "Vinç Kontrolü — Çalıştı", {640, 650}, {1000, 60}, 44).bold = true;
    label("Turkish", "ı ğ ş ç ö ü  İ Ğ Ş Ç Ö Ü", {640, 585}, {1000, 50}, 34).color = {255, 220, 120, 255};
    Text& left = label("Left", "Kargo Bırakıldı3", {330, 520}, {560, 40}, 28);
    left.align = HorizontalAlign::Left;
    const char* names[] = {"Kaldır", "İndir", "Uzat"};
    for (int i = 0; i < 3; ++i) {
      // Centres fall at x = 190, 380 and 570. With a width of 170 this leaves gaps of 20, and the
      // first button covers 105 to 275.
      GameObject& b = box(std::string("Button") + std::to_string(i), {190.f + i * 190.f, 400}, {170, 80});
      b.addComponent<Button>();
      Image& image = *b.getComponent<Image>();
      image.shape = ImageShape::RoundedRectangle;
      image.cornerRadius = 16;
      image.color = {40, 120, 220, 255};
      // The label is a child of the button, so its centre is measured from the button's
      // bottom-left corner: (85, 40) is the middle of 170 by 80.
      label(std::string("Label") + std::to_string(i), names[i], {85, 40}, {170, 80}, 30, &b);
    }
    GameObject& turned = box("Turned", {900, 400}, {220, 60});
    turned.getComponent<Image>()->color = {255, 120, 0, 255};
    // The turn is about the pivot, which box() puts at the centre, so (900, 400) stays covered
    // whatever the angle.
    turned.transform().setLocalEuler({0, 0, 30});
    Image& circle = *box("Circle", {1120, 400}, {90, 90}).getComponent<Image>();
    circle.shape = ImageShape::Circle;
    circle.color = {0, 255, 2, 255};
    Image& ring = *box("Ring", {1120, 270}, {90, 90}).getComponent<Image>();
    ring.shape = ImageShape::Ring;
    ring.ringWidth = 8;
    ring.color = {255, 255, 255, 200};
    auto addSwitch = [&](const char* name, Vec2 at, bool on) {
      GameObject& o = box(name, at, {110, 54});
      // The switch draws its own track and knob, so the plain image from box() would only cover
      // the area around them.
      o.getComponent<Image>()->setEnabled(false);
      o.addComponent<Switch>().setOnWithoutNotify(on);
    };
    addSwitch("SoundOn", {200, 250}, true);
    addSwitch("MusicOff", {360, 250}, false);
    label("SwitchLabel", "Ses / Müzik", {280, 200}, {300, 40}, 26);
    GameObject& lever = box("Lever", {700, 250}, {420, 50});
    lever.getComponent<Image>()->setEnabled(false);
    auto& slider = lever.addComponent<Slider>();
    // The range is set before the value, so that 1 is given with the limits -1 to 1 already in
    // place and stands for the upper end.
    slider.minValue = -1;
    slider.maxValue = 1;
    slider.wholeNumbers = true;
    slider.setValueWithoutNotify(1);
    GameObject& vertical = box("Vertical", {960, 200}, {50, 220});
    vertical.getComponent<Image>()->setEnabled(false);
    auto& v = vertical.addComponent<Slider>();
    v.vertical = true;
    v.setValueWithoutNotify(0.3f);
    label("Right", "sağa hizalı", {640, 110}, {1000, 40}, 26).align = HorizontalAlign::Right;
  }
};

// Builds both scenes, runs one frame so the layout is done, then captures the picture and samples
// it at canvas coordinates. The PNG is written before the colour checks, so it is there to look at
// when one of them fails.
TEST_F(UiScreenshot, TestCanvasDrawsItsControls) {
  // Both sides must keep the same ratio to 1280 by 720, since the sampling below uses the one
  // factor 0.75 for x and y.
  const int width = 960, height = 540;  // a 0.75 scale of the reference layout
  std::string why;
  Renderer* renderer = offscreenRenderer(&why);
  // Without an off-screen renderer there is nothing to check, so the test is skipped with the
  // reason rather than failed.
  if (!renderer) GTEST_SKIP() << why;
  buildScene();
  build();
  frame();
  auto pixels = world.system<RenderSystem>().capture(*renderer, width, height);
  std::string path = (std::filesystem::temp_directory_path() / "liftyard_ui_canvas.png").string();
  ASSERT_TRUE(writePng(path, width, height, pixels, &why)) << why;
  std::printf("frame written to %s\n", path.c_str());

  auto at = [&](Vec2 canvasPoint) {
    // Canvas y grows upwards while the pixel rows run from the top, hence the flip. The canvas
    // point (900, 400) becomes (675, 300), which is row 540 - 1 - 300 = 239 and byte (239 * 960 +
    // 675) * 4 = 920460, with four bytes to a pixel.
    Vec2 p = canvasPoint * 0.75f;
    size_t i = (static_cast<size_t>(height - 1 - static_cast<int>(p.y)) * width + static_cast<int>(p.x)) * 4;
    return Color(pixels[i], pixels[i + 1], pixels[i + 2], 255);
  };
  // Each channel may differ by up to 11, which leaves room for blending and shading. Alpha isn't
  // compared.
  auto near = [](Color a, Color b) { return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12; };
  EXPECT_TRUE(near(at({900, 400}), {255, 120, 0})) << "the turned image's centre";
  // The point lies 100 units from the centre along a 30 degree line, within the half length of
  // 110.
  EXPECT_TRUE(near(at({900 + 100 * 0.866f, 400 + 100 * 0.5f}), {255, 120, 0})) << "along its turned length";
  // Turned back by 30 degrees, the offset (105, -30) becomes about (76, -79), far outside the half
  // height of 30. It would be inside the image if the rotation were ignored.
  EXPECT_FALSE(near(at({1005, 370}), {255, 120, 0})) << "where its corner lay unturned";
  EXPECT_TRUE(near(at({1120, 400}), {0, 255, 2})) << "the circle";
  EXPECT_TRUE(near(at({160, 250}), {76, 175, 80})) << "the switch that is on";
  EXPECT_TRUE(near(at({345, 250}), {255, 255, 255})) << "the knob of the switch that is off, at its left";
  // Taken 25 units in from the button's left edge and at mid height, away from the rounded corners
  // and the centred label.
  EXPECT_TRUE(near(at({130, 400}), {40, 120, 220})) << "a button";
  int lit = 0;  // the title's letters: light pixels on the dark panel
  // Samples 440 columns by 15 rows around the title's centre line at y = 650. The panel's red is
  // only 24, so a value over 200 comes from the letters; the count proves that text was drawn, not
  // which text.
  for (float x = 200; x < 1080; x += 2)
    for (float y = 635; y < 665; y += 2) lit += at({x, y}).r > 200;
  EXPECT_GT(lit, 300);
}

}  // namespace
}  // namespace ly
