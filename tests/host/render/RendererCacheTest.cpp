// What the renderer keeps from frame to frame (the shadows of the casters that stand still, the
// last picture while frames come out alike) and draws together (alike meshes in one instanced
// draw) must never show in the picture: a renderer that has drawn a scene for many frames draws
// the same image as a new one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "host/core/World.h"
#include "host/platform/OffscreenGl.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Quality.h"
#include "host/render/RenderSystem.h"
#include "host/render/Renderer.h"
#include "support/ImageCompare.h"

namespace ly {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
// Well past the frames a caster must keep still to join the kept shadow map.
constexpr int kStillFrames = 45;

class RendererCacheTest : public ::testing::Test {
 public:
  void SetUp() override {
    Quality::setLevel(2, true);
    std::string error;
    if (!offscreenRenderer(&error)) GTEST_SKIP() << "no off-screen GL: " << error;
  }
  void TearDown() override { Quality::setLevel(Quality::defaultLevel(), true); }

  static std::unique_ptr<Renderer> newRenderer() {
    auto renderer = std::make_unique<Renderer>();
    std::string error;
    EXPECT_TRUE(renderer->init(&error)) << error;
    return renderer;
  }
  FrameImage draw(Renderer& renderer, int width = kWidth, int height = kHeight) {
    return {width, height, world.system<RenderSystem>().capture(renderer, width, height)};
  }
  // The frame as a renderer that has kept nothing draws it.
  FrameImage drawAfresh() { return draw(*newRenderer()); }
  void drawFrames(Renderer& renderer, int frames) {
    for (int i = 0; i < frames; ++i) draw(renderer);
  }
  MeshRenderer& addBox(const std::string& name, Vec3 position, Color color, Vec3 scale = Vec3(1.f)) {
    auto& m = world.createObject(name).addComponent<MeshRenderer>();
    m.color = color;
    m.scale = scale;
    m.transform().setPosition(position);
    return m;
  }
  void buildYard() {
    auto& ground = addBox("Ground", Vec3(0.f), Color(120, 150, 100), Vec3(60.f, 1.f, 60.f));
    ground.shape = PrimitiveShape::Plane;
    sun = &world.createObject("Sun").addComponent<Light>();
    sun->lightType = LightType::Directional;
    sun->transform().setEuler({35.f, -120.f, 0.f});
    auto& camera = world.createObject("Camera").addComponent<Camera>();
    camera.transform().setPosition({0.f, 6.f, -10.f});
    camera.transform().lookAt({0.f, 0.5f, 0.f});
    lamp = &world.createObject("Lamp").addComponent<Light>();
    lamp->lightType = LightType::Point;
    lamp->range = 4.f;
    lamp->intensity = 2.f;
    lamp->transform().setPosition({0.f, 1.8f, -1.2f});
    for (int i = 0; i < 3; ++i)
      boxes.push_back(&addBox("Box" + std::to_string(i), {-3.f + 3.f * static_cast<float>(i), 0.75f, 0.f},
                              Color(200, 80 + 50 * static_cast<uint8_t>(i), 60), Vec3(1.f, 1.5f, 1.f)));
  }

  World world;
  Light* sun = nullptr;
  Light* lamp = nullptr;
  std::vector<MeshRenderer*> boxes;
};

TEST_F(RendererCacheTest, KeptShadowsAndFramesFollowEveryChange) {
  struct Case {
    const char* label;
    std::function<void(RendererCacheTest&)> change;
    int framesAfter;  // frames drawn between the change and the checked frame
  };
  const Case cases[] = {
      {"a still box moves", [](RendererCacheTest& t) { t.boxes[0]->transform().setPosition({-3.f, 0.75f, 2.f}); }, 0},
      {"a moved box stands still again",
       [](RendererCacheTest& t) { t.boxes[1]->transform().setPosition({0.f, 0.75f, -2.f}); }, kStillFrames},
      {"a box is deactivated", [](RendererCacheTest& t) { t.boxes[2]->gameObject().setActive(false); }, 0},
      {"a box stops casting", [](RendererCacheTest& t) { t.boxes[2]->castShadows = false; }, 0},
      {"a box appears", [](RendererCacheTest& t) { t.addBox("New", {1.5f, 2.f, -2.f}, Color(60, 60, 220)); }, 0},
      {"a box turns into a sphere", [](RendererCacheTest& t) { t.boxes[0]->shape = PrimitiveShape::Sphere; }, 0},
      {"the sun turns", [](RendererCacheTest& t) { t.sun->transform().setEuler({50.f, -60.f, 0.f}); }, 0},
      {"a box changes colour", [](RendererCacheTest& t) { t.boxes[1]->setColor(Color(40, 40, 200)); }, 0},
      {"a box starts to glow",
       [](RendererCacheTest& t) {
         t.boxes[1]->material().emissionColor = Color(255, 200, 0);
         t.boxes[1]->material().enableKeyword(kEmissionKeyword);
       },
       0},
      {"a lamp changes colour", [](RendererCacheTest& t) { t.lamp->color = Color(40, 255, 40); }, 0},
      {"a lamp goes out", [](RendererCacheTest& t) { t.lamp->setEnabled(false); }, 0},
      {"the camera moves a little",
       [](RendererCacheTest& t) { t.world.active<Camera>().front()->transform().setPosition({0.3f, 6.f, -10.f}); }, 0},
      {"a higher quality level", [](RendererCacheTest&) { Quality::setLevel(4, true); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    world.clear();
    boxes.clear();
    Quality::setLevel(2, true);
    buildYard();
    auto kept = newRenderer();
    drawFrames(*kept, kStillFrames);
    FrameImage before = draw(*kept);
    c.change(*this);
    drawFrames(*kept, c.framesAfter);
    FrameImage after = draw(*kept);
    FrameImage fresh = drawAfresh();
    EXPECT_GT(countTrue(differingPixels(before, after)), 50) << "the change shows in the picture";
    EXPECT_EQ(countTrue(differingPixels(after, fresh, 0)), 0);
  }
}

TEST_F(RendererCacheTest, ACasterCreepingByHairsStillMovesItsShadow) {
  // Each step is below what counts as moving, yet together they carry the box well over a shadow
  // texel: the kept map must not stay with where the box stood at first.
  buildYard();
  auto kept = newRenderer();
  drawFrames(*kept, kStillFrames);
  FrameImage before = draw(*kept);
  for (int i = 1; i <= 800; ++i) {
    boxes[1]->transform().setPosition({0.f, 0.75f, 0.00009f * static_cast<float>(i)});
    draw(*kept, 16, 9);  // the same shape of frame, so the sun's map is fitted alike
  }
  drawFrames(*kept, kStillFrames);
  FrameImage after = draw(*kept);
  FrameImage fresh = drawAfresh();
  EXPECT_GT(countTrue(differingPixels(before, fresh)), 20) << "7 cm of creep shows in the picture";
  EXPECT_EQ(countTrue(differingPixels(after, fresh, 0)), 0);
}

TEST_F(RendererCacheTest, EachInstanceOfARowKeepsItsOwnPlaceAndColour) {
  // Forty posts of one shape are one instanced draw: each must still stand where its node is and
  // show its own colour.
  buildYard();
  for (MeshRenderer* b : boxes) b->gameObject().setActive(false);
  const Color colours[] = {Color(220, 30, 30), Color(30, 200, 30), Color(30, 40, 220)};
  std::vector<MeshRenderer*> posts;
  for (int i = 0; i < 40; ++i)
    posts.push_back(&addBox("Post" + std::to_string(i), {-9.75f + 0.5f * static_cast<float>(i), 0.5f, 0.f},
                            colours[i % 3], Vec3(0.25f, 1.f, 0.25f)));
  auto renderer = newRenderer();
  FrameImage image = draw(*renderer);
  const Camera& camera = *world.active<Camera>().front();
  int seen = 0;
  for (int i = 0; i < 40; ++i) {
    Vec2 at = projectToPixel(camera, posts[static_cast<size_t>(i)]->transform().position(), kWidth, kHeight);
    if (at.x < 0.f || at.x >= kWidth || at.y < 0.f || at.y >= kHeight) continue;
    ++seen;
    Vec4 c = image.at(static_cast<int>(at.x), static_cast<int>(at.y));
    int strongest = c.x >= c.y && c.x >= c.z ? 0 : c.y >= c.z ? 1 : 2;
    EXPECT_EQ(strongest, i % 3) << "post " << i << " drawn as " << c.x << "," << c.y << "," << c.z;
  }
  EXPECT_GT(seen, 20);
}

}  // namespace
}  // namespace ly
