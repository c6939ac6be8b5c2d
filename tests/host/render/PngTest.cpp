// Screenshots are written as PNG files: what is written reads back pixel for pixel, and a file
// that cannot be written is reported by name.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "host/render/RenderSystem.h"

namespace ly {
namespace {

TEST(PngTest, WrittenPixelsReadBackExactly) {
  const int width = 37, height = 11;  // odd sizes: rows are not a multiple of any block
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>((i * 7919u) >> 3);
  const auto path = std::filesystem::temp_directory_path() / ("liftyard-png-" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(writePng(path.string(), width, height, rgba, &error)) << error;
  int w = 0, h = 0, channels = 0;
  unsigned char* back = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(w, width);
  EXPECT_EQ(h, height);
  EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), back));
  stbi_image_free(back);
  std::filesystem::remove(path);
}

TEST(PngTest, UnwritableFileOrWrongSizeIsReportedByName) {
  const std::vector<unsigned char> pixel{1, 2, 3, 4};
  std::string error;
  EXPECT_FALSE(writePng("/nonexistent-folder/shot.png", 1, 1, pixel, &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(writePng("/tmp/never-written.png", 2, 2, pixel, &error));
  EXPECT_NE(error.find("never-written.png"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.png"));
}

}  // namespace
}  // namespace ly
