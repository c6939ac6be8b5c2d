/*
 * Checks how materials are read from content and shared between renderers, how quality steps are
 * applied, which camera renders, and that the render components can be found by name. Material
 * tests feed JSON through `readMaterial`, which uses a minimal load context in place of a real
 * scene load. Named materials outlast a single read and are shared by name, so tests use names of
 * their own to keep apart. Quality is also shared state, and the test that changes it sets the
 * default level again at its end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/MaterialField.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Quality.h"
#include "host/render/RenderComponents.h"

namespace ly {
namespace {

// Resolves no objects and runs deferred work on the spot, so a material is complete as soon as the
// read returns.
struct DirectContext : LoadContext {
  GameObject* resolve(const std::string&) override { return nullptr; }
  void defer(std::function<void()> fn) override { fn(); }
};

MaterialPtr readMaterial(const Json& j) {
  DirectContext ctx;
  // The place in the content where the read starts; error messages begin with it and append the
  // key, as in "/components/0/material/color/0".
  ctx.pointer = "/components/0/material";
  MaterialPtr m;
  FieldTraits<MaterialPtr>::read(m, j, ctx);
  return m;
}

// Setting a colour on one renderer gives it a copy of the shared material. The other two, and the
// material itself, stay blue.
TEST(MaterialTest, ColourChangeFromCodeStaysOnOneRenderer) {
  World world;
  MaterialPtr blue = readMaterial(Json::parse(R"({"name": "test cargo blue", "color": [0, 0, 255, 255]})"));
  std::vector<MeshRenderer*> cargo;
  for (int i = 0; i < 3; ++i) {
    auto& r = world.createObject("Cargo" + std::to_string(i)).addComponent<MeshRenderer>();
    r.sharedMaterial = blue;
    cargo.push_back(&r);
  }
  cargo[1]->setColor(Color(0, 255, 0));
  EXPECT_EQ(cargo[0]->drawMaterial().color, Color(0, 0, 255));
  EXPECT_EQ(cargo[1]->drawMaterial().color, Color(0, 255, 0));
  EXPECT_EQ(cargo[2]->drawMaterial().color, Color(0, 0, 255));
  EXPECT_EQ(blue->color, Color(0, 0, 255));

  // The shared emission switch reaches those still on the shared material, not the own copy.
  blue->enableKeyword(kEmissionKeyword);
  EXPECT_TRUE(cargo[0]->drawMaterial().emissive());
  EXPECT_FALSE(cargo[1]->drawMaterial().emissive());
}

// With no shared material, the renderer's own colour is drawn. Asking for `material()` creates an
// own one that takes over that colour, so switching on a keyword does not change it.
TEST(MaterialTest, RendererWithoutMaterialDrawsItsColour) {
  World world;
  auto& r = world.createObject("Box").addComponent<MeshRenderer>();
  r.color = Color(10, 20, 30);
  EXPECT_EQ(r.drawMaterial().color, Color(10, 20, 30));
  r.material().enableKeyword(kEmissionKeyword);
  EXPECT_TRUE(r.hasOwnMaterial());
  EXPECT_EQ(r.drawMaterial().color, Color(10, 20, 30));
  EXPECT_TRUE(r.drawMaterial().emissive());
}

// A string or an object holding just a name refers to the material of that name, an object with
// more properties defines it, and an object without a name makes a separate one.
TEST(MaterialTest, ContentForms) {
  MaterialPtr a = readMaterial("test shared body");
  MaterialPtr b = readMaterial(Json::parse(R"({"name": "test shared body", "keywords": ["_EMISSION"],
                                              "emissionColor": [255, 200, 0, 255]})"));
  // The definition fills in the object that already exists, so `a`, read earlier by name alone,
  // glows as well.
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a->emissive());
  EXPECT_EQ(a->emissionColor, Color(255, 200, 0));
  EXPECT_EQ(readMaterial(Json::parse(R"({"name": "test shared body"})")), a);
  EXPECT_TRUE(a->emissive()) << "naming it alone shares it as it is";
  // Defined again, as a scene loaded once more defines it: the game's keyword switch is undone.
  a->color = Color(9, 9, 9);
  // A definition replaces the whole material: it lists no keywords, so emission goes back to off
  // instead of staying as it was.
  readMaterial(Json::parse(R"({"name": "test shared body", "color": [10, 20, 30, 255]})"));
  EXPECT_FALSE(a->emissive());
  EXPECT_EQ(a->color, Color(10, 20, 30));
  MaterialPtr own1 = readMaterial(Json::parse(R"({"color": [1, 2, 3, 255]})"));
  MaterialPtr own2 = readMaterial(Json::parse(R"({"color": [1, 2, 3, 255]})"));
  // Equal contents are not merged; without a name each read gives a new material.
  EXPECT_NE(own1, own2);
  EXPECT_EQ(readMaterial(nullptr), nullptr);
}

// A texture whose file cannot be used leaves the material loading, drawn plain, and tells the
// content check which file it is.
TEST(MaterialTest, AnUnusableTextureIsAnAssetProblemNamingItsFile) {
  // Collects the problems reported, which do not stop the read as a ContentError does.
  struct RecordingContext : DirectContext {
    std::vector<std::string> problems;
    void assetProblem(const std::string& message) override { problems.push_back(message); }
  };
  RecordingContext ctx;
  ctx.pointer = "/components/0/material";
  MaterialPtr m;
  FieldTraits<MaterialPtr>::read(m, Json::parse(R"({"color": [1, 2, 3, 255], "texture": "no_such_surface"})"), ctx);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->texture, "no_such_surface");
  ASSERT_EQ(ctx.problems.size(), 1u);
  EXPECT_NE(ctx.problems[0].find("textures/no_such_surface.png: no such file"), std::string::npos) << ctx.problems[0];
  ctx.problems.clear();
  FieldTraits<MaterialPtr>::read(m, Json::parse(R"({"texture": "wood", "textureScale": 1.2})"), ctx);
  EXPECT_TRUE(ctx.problems.empty()) << "the generated wood is there";
  EXPECT_FLOAT_EQ(m->textureScale, 1.2f);
}

TEST(MaterialTest, BadContentNamesThePlace) {
  struct Case {
    const char* label;
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {"number", "5", "/components/0/material: expected a material name"},
      {"colour channel", R"({"color": [300, 0, 0]})", "/components/0/material/color/0: expected a channel of 0-255"},
      {"keywords not strings", R"({"keywords": [1]})", "/components/0/material/keywords: expected an array of keyword strings"},
      {"unknown property", R"({"colour": [1, 1, 1]})", "/components/0/material/colour: unknown material property"},
      {"texture not a name", R"({"texture": 5})", "/components/0/material/texture: expected a string"},
      {"texture repeating at no length", R"({"texture": "wood", "textureScale": 0})",
       "/components/0/material/textureScale: expected a length above 0 metres"},
  };
  // The material the failing definitions aim at; its colour shows whether any of them got through
  // in part.
  MaterialPtr shared = readMaterial(Json::parse(R"({"name": "test bad content", "color": [5, 5, 5, 255]})"));
  for (const Case& c : cases) {
    try {
      Json j = Json::parse(c.json);
      // Object cases are given the shared material's name, so a reader that wrote properties
      // before checking them all would spoil it. The bare number cannot carry a name and is left
      // as it is.
      if (j.is_object()) j["name"] = "test bad content";
      readMaterial(j);
      // Reached only if the read did not throw; it records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << c.label << ": no error";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.label << ": " << e.what();
    }
    EXPECT_EQ(shared->color, Color(5, 5, 5)) << c.label << ": a failed definition changes nothing";
  }
}

// Levels past either end are clamped: 99 becomes the last one, and lowering from 0 stays at 0. The
// flag says whether costly settings apply at once or wait for `applyPending`.
TEST(QualityTest, StepsStayInsideTheListAndExpensiveChangesWait) {
  ASSERT_GE(Quality::count(), 4);
  for (int i = 0; i < Quality::count(); ++i) EXPECT_FALSE(Quality::name(i).empty());
  // An index past the end gives an empty name.
  EXPECT_EQ(Quality::name(Quality::count()), "");

  Quality::setLevel(0, true);
  Quality::lower(true);
  EXPECT_EQ(Quality::level(), 0);
  Quality::setLevel(99, true);
  EXPECT_EQ(Quality::level(), Quality::count() - 1);
  Quality::raise(true);
  EXPECT_EQ(Quality::level(), Quality::count() - 1);

  Quality::setLevel(0, true);
  const QualityLevel low = Quality::levels()[0];
  const QualityLevel high = Quality::levels()[3];
  // If both levels had the same shadow map size, the checks below could not tell a waiting change
  // from an applied one.
  ASSERT_NE(low.shadowMapSize, high.shadowMapSize);
  // With false, the level number and render scale change immediately, while shadow map size and
  // sample count keep level 0's values until `applyPending`.
  Quality::setLevel(3, false);
  EXPECT_EQ(Quality::level(), 3);
  EXPECT_EQ(Quality::active().renderScale, high.renderScale);
  EXPECT_EQ(Quality::active().shadowMapSize, low.shadowMapSize);
  EXPECT_EQ(Quality::active().msaaSamples, low.msaaSamples);
  Quality::applyPending();
  EXPECT_EQ(Quality::active().shadowMapSize, high.shadowMapSize);
  EXPECT_EQ(Quality::active().msaaSamples, high.msaaSamples);
  Quality::setLevel(Quality::defaultLevel(), true);
}

// The cabin camera wins by its depth of 1 and hands over to the orbit camera when it drops out.
TEST(CameraTest, TheEnabledCameraOfHighestDepthRenders) {
  World world;
  EXPECT_EQ(Camera::rendering(world), nullptr);
  auto& orbit = world.createObject("Orbit").addComponent<Camera>();
  auto& cabin = world.createObject("Cabin").addComponent<Camera>();
  cabin.depth = 1.f;
  EXPECT_EQ(Camera::rendering(world), &cabin);
  cabin.setEnabled(false);
  EXPECT_EQ(Camera::rendering(world), &orbit);
  cabin.setEnabled(true);
  // The component is enabled again first, so this shows that an inactive object is enough to rule
  // its camera out.
  cabin.gameObject().setActive(false);
  EXPECT_EQ(Camera::rendering(world), &orbit);
}

TEST(RenderComponentsTest, RegisteredForContent) {
  registerRenderComponents();
  for (const char* name : {"MeshRenderer", "Light", "Camera", "Polyline"})
    EXPECT_NE(Registry::instance().find(name), nullptr) << name;
  // Looks up two of the fields that scene content sets by key.
  const TypeInfo* mesh = Registry::instance().find("MeshRenderer");
  ASSERT_NE(mesh, nullptr);
  EXPECT_NE(mesh->field("material"), nullptr);
  EXPECT_NE(mesh->field("shape"), nullptr);
}

}  // namespace
}  // namespace ly
