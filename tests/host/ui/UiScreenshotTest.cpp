// Draws a test canvas off-screen (EGL without a surface, Mesa's software GL) and writes it as a
// PNG to look at; checks colours where the controls must be.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/ui/Button.h"
#include "host/ui/Slider.h"
#include "host/ui/Switch.h"
#include "host/ui/Text.h"
#include "host/ui/UiOverlay.h"
#include "host/ui/UiTestScene.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace ly {
namespace {

class OffscreenGl {
 public:
  OffscreenGl(int width, int height) : width_(width), height_(height) {
    if (!epoxy_has_egl()) return;
    display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) return;
    eglBindAPI(EGL_OPENGL_API);
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    if (!eglChooseConfig(display_, configAttributes, &config, 1, &count) || count == 0) return;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) return;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    ready_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  ~OffscreenGl() {
    if (context_ == EGL_NO_CONTEXT) return;
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &fbo_);
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  bool ready() const { return ready_; }
  // RGBA rows from the top.
  std::vector<uint8_t> read() const {
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 4), flipped(rows.size());
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    size_t stride = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) std::copy_n(rows.data() + (height_ - 1 - y) * stride, stride, flipped.data() + y * stride);
    return flipped;
  }

 private:
  int width_, height_;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  GLuint fbo_ = 0, colour_ = 0;
  bool ready_ = false;
};

class UiScreenshot : public UiScene {
 protected:
  Text& label(const std::string& name, const std::string& text, Vec2 centre, Vec2 size, float fontSize, GameObject* parent = nullptr) {
    GameObject& o = box(name, centre, size, parent);
    o.getComponent<Image>()->setEnabled(false);
    auto& t = o.addComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    return t;
  }
  void build() {
    Image& panel = *box("Panel", {640, 360}, {1200, 680}).getComponent<Image>();
    panel.shape = ImageShape::RoundedRectangle;
    panel.cornerRadius = 24;
    panel.color = {24, 32, 44, 230};
    label("Title", "Vinç Kontrolü — Çalıştı", {640, 650}, {1000, 60}, 44).bold = true;
    label("Turkish", "ı ğ ş ç ö ü  İ Ğ Ş Ç Ö Ü", {640, 585}, {1000, 50}, 34).color = {255, 220, 120, 255};
    Text& left = label("Left", "Kargo Bırakıldı3", {330, 520}, {560, 40}, 28);
    left.align = HorizontalAlign::Left;
    const char* names[] = {"Kaldır", "İndir", "Uzat"};
    for (int i = 0; i < 3; ++i) {
      GameObject& b = box(std::string("Button") + std::to_string(i), {190.f + i * 190.f, 400}, {170, 80});
      b.addComponent<Button>();
      Image& image = *b.getComponent<Image>();
      image.shape = ImageShape::RoundedRectangle;
      image.cornerRadius = 16;
      image.color = {40, 120, 220, 255};
      label(std::string("Label") + std::to_string(i), names[i], {85, 40}, {170, 80}, 30, &b);
    }
    GameObject& turned = box("Turned", {900, 400}, {220, 60});
    turned.getComponent<Image>()->color = {255, 120, 0, 255};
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
      o.getComponent<Image>()->setEnabled(false);
      o.addComponent<Switch>().setOnWithoutNotify(on);
    };
    addSwitch("SoundOn", {200, 250}, true);
    addSwitch("MusicOff", {360, 250}, false);
    label("SwitchLabel", "Ses / Müzik", {280, 200}, {300, 40}, 26);
    GameObject& lever = box("Lever", {700, 250}, {420, 50});
    lever.getComponent<Image>()->setEnabled(false);
    auto& slider = lever.addComponent<Slider>();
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

TEST_F(UiScreenshot, TestCanvasDrawsItsControls) {
  const int width = 960, height = 540;  // a 0.75 scale of the reference layout
  OffscreenGl gl(width, height);
  if (!gl.ready()) GTEST_SKIP() << "no off-screen GL";
  build();
  frame();
  glClearColor(0.35f, 0.45f, 0.55f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  ui().overlay().drawOverlay(width, height);
  auto pixels = gl.read();
  std::string path = (std::filesystem::temp_directory_path() / "liftyard_ui_canvas.png").string();
  ASSERT_TRUE(stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4));
  std::printf("canvas written to %s\n", path.c_str());

  auto at = [&](Vec2 canvasPoint) {
    Vec2 p = canvasPoint * 0.75f;
    size_t i = (static_cast<size_t>(height - 1 - static_cast<int>(p.y)) * width + static_cast<int>(p.x)) * 4;
    return Color(pixels[i], pixels[i + 1], pixels[i + 2], 255);
  };
  auto near = [](Color a, Color b) { return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12; };
  EXPECT_TRUE(near(at({900, 400}), {255, 120, 0})) << "the turned image's centre";
  EXPECT_TRUE(near(at({900 + 100 * 0.866f, 400 + 100 * 0.5f}), {255, 120, 0})) << "along its turned length";
  EXPECT_FALSE(near(at({1005, 370}), {255, 120, 0})) << "where its corner lay unturned";
  EXPECT_TRUE(near(at({1120, 400}), {0, 255, 2})) << "the circle";
  EXPECT_TRUE(near(at({160, 250}), {76, 175, 80})) << "the switch that is on";
  EXPECT_TRUE(near(at({345, 250}), {255, 255, 255})) << "the knob of the switch that is off, at its left";
  EXPECT_TRUE(near(at({130, 400}), {40, 120, 220})) << "a button";
  int lit = 0;  // the title's letters: light pixels on the dark panel
  for (float x = 200; x < 1080; x += 2)
    for (float y = 635; y < 665; y += 2) lit += at({x, y}).r > 200;
  EXPECT_GT(lit, 300);
}

}  // namespace
}  // namespace ly
