// Inputs the scene-loader fuzzer once crashed on; each must now end in one LoadError.
#include <gtest/gtest.h>

#include "app/Components.h"
#include "host/content/ContentLoader.h"

namespace ly {
namespace {

// The label becomes the test name unchanged, so it may hold only letters, digits and underscores.
struct FuzzCase {
  const char* label;
  const char* text;
  const char* message;
};

class FuzzRegressionTest : public ::testing::TestWithParam<FuzzCase> {};

TEST_P(FuzzRegressionTest, FailsWithOneMessage) {
  registerAllComponents();
  World world;
  // The scene comes from memory, so no folder or environment variable is needed.
  ContentLoader loader(world, ContentFiles::memory({{"scenes/f.json", GetParam().text}}));
  try {
    loader.loadScene("scenes/f.json");
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.file(), "scenes/f.json");
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
  // A failed load must leave no half-built objects behind.
  EXPECT_TRUE(world.roots().empty());
}

// The exponent is 696, far beyond the largest double of about 1.8e308, and the leading comment has
// to be skipped before the number is reached.
INSTANTIATE_TEST_SUITE_P(Cases, FuzzRegressionTest,
                         ::testing::Values(FuzzCase{"number_overflow", "// c\n{\"name\": 99999990000000000000e0000000000000000000696}",
                                                    "number overflow"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace ly
