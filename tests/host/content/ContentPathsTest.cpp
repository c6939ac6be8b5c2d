// Content is read from inside the assets folders only, and only from regular files of a sane size.
// Each refused path gets one message naming the file that named it, and never shows what the
// refused file holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Components.h"
#include "host/content/ContentCheck.h"
#include "host/content/ContentLoader.h"
#include "host/core/Log.h"
#include "support/CaseName.h"

namespace ly {
namespace {

namespace fs = std::filesystem;

// This text exists only in the file outside the assets folder, so finding it in a message or as an
// object name proves that the refused file was read.
constexpr const char* kSecret = "SECRET-CONTENT";

// An assets folder of its own, a folder beside it with a file that must never be read, and an
// empty generated folder.
class ContentPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllComponents();
    // mkdtemp replaces the six X's in place, so it needs a writable string, and the folder it
    // makes is new for each test.
    std::string pattern = (fs::temp_directory_path() / "liftyard-paths-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // "outside" is a sibling of "assets", which puts it exactly one ".." away.
    for (const char* folder : {"assets/scenes", "assets/prefabs", "assets/sounds", "outside", "generated"})
      fs::create_directories(root_ / folder);
    // Valid JSON with the secret as its name: a load that wrongly went through would leave an
    // object that world.find(kSecret) can see.
    write("outside/secret.json", std::string(R"({"name": ")") + kSecret + "\"}");
    write("assets/prefabs/real.json", R"({"name": "Real"})");
    setenv("LIFTYARD_ASSETS", (root_ / "assets").c_str(), 1);
    setenv("LIFTYARD_GENERATED_ASSETS", (root_ / "generated").c_str(), 1);
  }
  // The variables belong to the whole process, so they are cleared before the folder they point to
  // goes. remove_all deletes symlinks themselves and doesn't follow them, so /dev/zero stays
  // untouched.
  void TearDown() override {
    unsetenv("LIFTYARD_ASSETS");
    unsetenv("LIFTYARD_GENERATED_ASSETS");
    fs::remove_all(root_);
  }

  // Replaces an existing file, which lets a loop rewrite one scene for each case. The folder must
  // already exist; otherwise nothing is written and nothing is thrown.
  void write(const std::string& relative, const std::string& text) {
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }

  fs::path root_;
};

// One way of naming a prefab, good or bad. The callbacks are plain function pointers, so the
// lambdas in the table can't capture and get the folder as an argument instead.
struct PathCase {
  const char* label;
  void (*make)(const fs::path& assets);
  std::string (*prefab)(const fs::path& root);  // the path the scene places
  // The scene is named when the path itself is refused or leads to no file; the target is named
  // when something is there that can't be used.
  const char* file;                             // the file the message names
  const char* message;                          // "" when the copy must load
};

// gtest finds this by argument lookup and prints the label; without it a failure would show the
// raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.label; }

void nothing(const fs::path&) {}

// Some cases would hang instead of failing if the file were opened first: a plain open of a FIFO
// waits for a writer, and /dev/zero has no end. Relative symlink targets resolve from the link's
// own folder, so "loop.json" points at itself and "real.json" at its neighbour.
const PathCase kPathCases[] = {
    {"climbing out with dot dot", nothing, [](const fs::path&) -> std::string { return "../outside/secret.json"; },
     "scenes/s.json", "climbs out with \"..\""},
    {"dot dot in the middle", nothing, [](const fs::path&) -> std::string { return "prefabs/../../outside/secret.json"; },
     "scenes/s.json", "climbs out with \"..\""},
    {"an absolute path", nothing, [](const fs::path& root) { return (root / "outside/secret.json").string(); },
     "scenes/s.json", "an absolute path"},
    {"a symlink out of the folder",
     [](const fs::path& assets) { fs::create_symlink(assets.parent_path() / "outside/secret.json", assets / "prefabs/link.json"); },
     [](const fs::path&) -> std::string { return "prefabs/link.json"; }, "prefabs/link.json",
     "leads out of the assets folder through a symlink"},
    {"a symlink to a device",
     [](const fs::path& assets) { fs::create_symlink("/dev/zero", assets / "prefabs/zero.json"); },
     [](const fs::path&) -> std::string { return "prefabs/zero.json"; }, "prefabs/zero.json", "leads out of the assets folder"},
    {"a FIFO",
     [](const fs::path& assets) { ASSERT_EQ(mkfifo((assets / "prefabs/pipe.json").c_str(), 0644), 0); },
     [](const fs::path&) -> std::string { return "prefabs/pipe.json"; }, "prefabs/pipe.json", "is not a regular file"},
    {"a folder", [](const fs::path& assets) { fs::create_directories(assets / "prefabs/folder.json"); },
     [](const fs::path&) -> std::string { return "prefabs/folder.json"; }, "prefabs/folder.json", "is a folder"},
    {"a file past the size limit",
     [](const fs::path& assets) {
       // The file must exist before it can be resized. 9 << 20 is 9 * 1048576 = 9437184 bytes, the
       // number the message must show, and growing it needs no data written.
       std::ofstream(assets / "prefabs/big.json") << "{}";
       fs::resize_file(assets / "prefabs/big.json", 9u << 20);
     },
     [](const fs::path&) -> std::string { return "prefabs/big.json"; }, "prefabs/big.json",
     "holds 9437184 bytes, more than the 8 MiB"},
    {"a symlink loop", [](const fs::path& assets) { fs::create_symlink("loop.json", assets / "prefabs/loop.json"); },
     [](const fs::path&) -> std::string { return "prefabs/loop.json"; }, "prefabs/loop.json", "Too many levels of symbolic links"},
    {"a path longer than the system takes", nothing,
     [](const fs::path&) { return "prefabs/" + std::string(5000, 'a') + ".json"; }, "scenes/s.json", "no such file"},
    {"a symlink that stays inside",
     [](const fs::path& assets) { fs::create_symlink("real.json", assets / "prefabs/alias.json"); },
     [](const fs::path&) -> std::string { return "prefabs/alias.json"; }, "", ""},
};

class RefusedPathTest : public ContentPathsTest, public ::testing::WithParamInterface<PathCase> {};

// Makes the case's file, places it as a prefab in a scene, then expects the loader and
// checkContent both to refuse it without leaking its text.
TEST_P(RefusedPathTest, OneMessageAndNothingOfTheFileShown) {
  const PathCase& c = GetParam();
  c.make(root_ / "assets");
  // An ASSERT inside the make callback only returns from that callback, so the test has to stop
  // itself here.
  ASSERT_FALSE(HasFatalFailure());
  // dump() adds the quotes and escapes whatever the path holds.
  write("assets/scenes/s.json", R"({"name": "s", "objects": [{"prefab": )" + Json(c.prefab(root_)).dump() + "}]}");
  World world;
  ContentLoader loader(world);
  if (!*c.message) {
    loader.loadScene("scenes/s.json");
    // The name comes from real.json, so finding it shows that the link was followed to its target.
    EXPECT_NE(world.find("Real"), nullptr);
    return;
  }
  try {
    loader.loadScene("scenes/s.json");
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    // Each expected name is shorter than 200 characters, so the cut can't hide a difference; it
    // only bounds what a failure prints.
    EXPECT_EQ(e.file().substr(0, 200), std::string(c.file).substr(0, 200)) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find(kSecret), std::string::npos) << e.what();
  }
  // Refusing with an exception isn't enough: no object built from the file may remain in the world
  // either.
  EXPECT_EQ(world.find(kSecret), nullptr);
  ContentReport report = checkContent(root_ / "assets");
  ASSERT_FALSE(report.problems.empty()) << "validate finds it too";
  for (auto& p : report.problems) EXPECT_EQ(p.find(kSecret), std::string::npos) << p;
}

// gtest allows only letters, digits and underscores in a test name, and these labels contain
// spaces, so they pass through caseName.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedPathTest, ::testing::ValuesIn(kPathCases), [](const auto& info) { return caseName(info.param.label); });

// Sound clips: a path that leaves the folder fails the load; a clip that cannot be read leaves the
// game running silent with one log line, and fails a check of the content.
TEST_F(ContentPathsTest, SoundClipPaths) {
  struct Case {
    const char* label;
    const char* clip;
    // False where the path's own form is refused; true where the form is fine but the clip can't
    // be read.
    bool loads;
    const char* message;
  };
  // Made once for all cases; the loop rewrites only the scene that points at them.
  fs::create_symlink("/dev/zero", root_ / "assets/sounds/zero.wav");
  ASSERT_EQ(mkfifo((root_ / "assets/sounds/pipe.wav").c_str(), 0644), 0);
  const Case cases[] = {
      {"climbing out", "../outside/secret.json", false, "climbs out with \"..\""},
      {"absolute", "/dev/zero", false, "an absolute path"},
      {"a symlink to a device", "sounds/zero.wav", true, "leads out of the assets folder"},
      {"a FIFO", "sounds/pipe.wav", true, "is not a regular file"},
      {"missing", "sounds/none.wav", true, "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    write("assets/scenes/s.json",
          R"({"name": "s", "objects": [{"name": "Horn", "components": [{"type": "AudioSource", "clip": )" + Json(c.clip).dump() +
              "}]}]}");
    // A fresh capture for each case, so a line logged by an earlier one can't satisfy this check.
    LogCapture log;
    World world;
    try {
      ContentLoader(world).loadScene("scenes/s.json");
      // Reached only if nothing was thrown. Together with the check in the catch block, this pins
      // down which of the two outcomes each case has.
      EXPECT_TRUE(c.loads);
      EXPECT_TRUE(log.contains(c.message));
    } catch (const LoadError& e) {
      EXPECT_FALSE(c.loads) << e.what();
      // Horn is object 0 and its AudioSource is component 0, which gives this pointer.
      EXPECT_EQ(e.pointer(), "/objects/0/components/0/clip");
      EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
    }
    ContentReport report = checkContent(root_ / "assets");
    // Exactly one: the device link and the FIFO stay in the folder throughout, yet only the clip
    // the scene names is reported. The assertion also guards the indexing below.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("scenes/s.json: /objects/0/components/0/clip: "), std::string::npos) << report.problems[0];
    EXPECT_NE(report.problems[0].find(c.message), std::string::npos) << report.problems[0];
  }
}

}  // namespace
}  // namespace ly
