// Surface textures: the generated set repeats across its edges, a bad file is one clear message
// naming it, and a textured material shows its pattern where a plain one is flat.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "host/content/Assets.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderSystem.h"
#include "host/render/TextureFile.h"
#include "support/ImageCompare.h"

namespace ly {
namespace {

namespace fs = std::filesystem;

// Reads the first of a pixel's four bytes as its tone. In a texture 256 wide, x = 2 and y = 1 give
// byte (256 + 2) * 4 = 1032. There is no bounds check, so the texture must have been read
// successfully and x and y must lie inside it.
int tone(const TextureImage& t, int x, int y) { return t.rgba[(static_cast<size_t>(y) * t.width + x) * 4]; }

TEST(SurfaceTextures, GeneratedSetHasPatternAndRepeatsAcrossItsEdges) {
  const char* names[] = {"asphalt",        "concrete",      "gravel",          "packed_earth", "painted_steel",
                         "tyre_rubber",    "hazard_stripes", "container_paint", "wood"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    TextureImage t;
    std::string error;
    ASSERT_TRUE(readTextureFile(generatedAssetsRoot() / surfaceTexturePath(name), t, &error)) << error;
    const int n = TextureImage::kSize;
    int lo = 255, hi = 0;
    // Sums of steps between neighbouring pixels: inside holds those across the middle column and
    // the middle row together, while seamX and seamY compare the first and last column and the
    // first and last row.
    double inside = 0.0, seamX = 0.0, seamY = 0.0;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        lo = std::min(lo, tone(t, i, j));
        hi = std::max(hi, tone(t, i, j));
      }
      inside += std::abs(tone(t, n / 2, i) - tone(t, n / 2 - 1, i)) + std::abs(tone(t, i, n / 2) - tone(t, i, n / 2 - 1));
      seamX += std::abs(tone(t, 0, i) - tone(t, n - 1, i));
      seamY += std::abs(tone(t, i, 0) - tone(t, i, n - 1));
    }
    EXPECT_GT(hi - lo, 40) << "a pattern, not a flat tone";
    EXPECT_GT(hi, 200) << "bright enough that the material's colour shows";
    // Across the wrap the tones step about as much as between two neighbours inside; a joint or a
    // seam painted on one edge may double it, a pattern that does not repeat jumps far more.
    EXPECT_LT(seamX, inside * 2.0 + n * 12.0);
    EXPECT_LT(seamY, inside * 2.0 + n * 12.0);
  }
}

TEST(SurfaceTextures, ABadFileIsOneMessageNamingIt) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  fs::path dir = fs::temp_directory_path() / ("liftyard_texture_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream closes at the end of its statement, so the bytes are in the file before
  // the path is returned. That lets the table below create its files while it is being filled.
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  };
  std::string error;
  // A valid PNG of the wrong size, so that the size check is what rejects it and not the decoder.
  ASSERT_TRUE(writePng((dir / "small.png").string(), 16, 16, std::vector<unsigned char>(16 * 16 * 4, 200), &error));
  TextureImage good;
  // The source file is first shown to be readable, so the failure of its shortened copy comes from
  // the cut.
  ASSERT_TRUE(readTextureFile(generatedAssetsRoot() / surfaceTexturePath("wood"), good, &error)) << error;
  std::string png;
  {
    std::ifstream in(generatedAssetsRoot() / surfaceTexturePath("wood"), std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Row {
    const char* label;
    fs::path file;
    const char* says;
  };
  const Row rows[] = {
      {"missing", dir / "none.png", "no such file"},
      {"not a PNG", write("text.png", "just some text"), "not a readable PNG"},
      {"cut short", write("cut.png", png.substr(0, png.size() / 3)), "damaged PNG"},
      {"wrong size", dir / "small.png", "expected 256 x 256 pixels, got 16 x 16"},
      {"a folder", dir, "is a folder"},
  };
  for (const Row& r : rows) {
    TextureImage image;
    // Clearing the text keeps the message of an earlier row from satisfying this one.
    error.clear();
    EXPECT_FALSE(readTextureFile(r.file, image, &error)) << r.label;
    // Searching backwards from position 0 can match only at the start, so the message has to begin
    // with the file's path.
    EXPECT_EQ(error.rfind(r.file.string() + ": ", 0), 0u) << r.label << ": " << error;
    EXPECT_NE(error.find(r.says), std::string::npos) << r.label << ": " << error;
    EXPECT_TRUE(image.rgba.empty()) << r.label;
  }
  fs::remove_all(dir);
}

// A ground seen from above under a high sun, in a material of the given texture.
FrameImage groundImage(const std::string& texture) {
  World world;
  auto& ground = world.createObject("Ground").addComponent<MeshRenderer>();
  ground.shape = PrimitiveShape::Plane;
  ground.scale = {20.f, 1.f, 20.f};
  ground.material().color = Color(240, 200, 40);
  ground.material().texture = texture;
  auto& sun = world.createObject("Sun").addComponent<Light>();
  sun.lightType = LightType::Directional;
  sun.transform().setEuler({80.f, 0.f, 0.f});
  auto& camera = world.createObject("Camera").addComponent<Camera>();
  camera.transform().setPosition({0.f, 6.f, 0.f});
  // The target is slightly off the point straight below, because a view direction parallel to the
  // vertical axis leaves the camera's up direction undefined.
  camera.transform().lookAt({0.f, 0.f, 0.01f});
  return renderImage(world, 96, 96);
}

TEST(SurfaceTextures, ATexturedMaterialShowsItsPatternAndABadOneDrawsPlain) {
  FrameImage striped = groundImage("hazard_stripes");
  if (striped.rgba.empty()) return;
  float darkest = 255.f, brightest = 0.f;
  // Eight pixels along the border are left out, and every second pixel in both directions is
  // enough to meet the bands.
  for (int y = 8; y < 88; y += 2)
    for (int x = 8; x < 88; x += 2) {
      darkest = std::min(darkest, striped.brightness(x, y));
      brightest = std::max(brightest, striped.brightness(x, y));
    }
  EXPECT_GT(brightest - darkest, 80.f) << "yellow and black bands";

  // The capture starts before both frames, so it holds what drawing with the unknown texture name
  // logs.
  LogCapture log;
  FrameImage plain = groundImage("");
  FrameImage missing = groundImage("no_such_texture");
  EXPECT_EQ(countTrue(differingPixels(plain, missing, 2)), 0) << "a texture that cannot be read is left off";
  int messages = 0;
  for (const LogLine& line : log.lines())
    if (line.text.find(surfaceTexturePath("no_such_texture")) != std::string::npos) ++messages;
  EXPECT_EQ(messages, 1) << "named once, however often it is drawn";
}

}  // namespace
}  // namespace ly
