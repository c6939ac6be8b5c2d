// The game window: without a display it says so and returns 2; under Xvfb it opens a real X11
// window, renders, takes key events, saves an F12 screenshot and quits when the game asks.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "host/core/World.h"
#include "host/platform/Platform.h"
#include "host/render/Quality.h"
#include "host/ui/RectTransform.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"

namespace ly {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChildFolder = "LIFTYARD_WINDOW_TEST_FOLDER";

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(WindowTest, NoDisplayGivesOneMessageAndStatusTwo) {
  struct Case {
    const char* label;
    const char* driver;  // SDL_VIDEODRIVER, or unset
  };
  for (const Case& c : {Case{"no display named", nullptr}, Case{"X11 asked for without a server", "x11"}}) {
    ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    World world;
    testing::internal::CaptureStderr();
    int status = runWindow(world, WindowOptions{});
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << c.label;
    EXPECT_NE(said.find("liftyard sim"), std::string::npos) << c.label << ": " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.label << ": " << said;
  }
}

// Drives the window from inside the game: presses keys through SDL's event queue as a player
// would, then quits.
struct WindowScript : Component {
  int frames = 0;
  bool sawW = false;
  std::string pointers;  // "id:x,y" of each press seen, in screen pixels from the bottom left
  void onFrame() override {
    ++frames;
    if (frames == 3) pushKey(SDL_SCANCODE_W, SDL_KEYDOWN);
    if (frames == 4) sawW = world().input().held(KeyCode::W);
    if (frames == 5) pushKey(SDL_SCANCODE_F12, SDL_KEYDOWN);
    if (frames == 6) pushKey(SDL_SCANCODE_F12, SDL_KEYUP);
    if (frames == 7) {
      SDL_Event e{};
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = SDL_PRESSED;
      e.button.x = 10;
      e.button.y = 20;
      SDL_PushEvent(&e);
      SDL_Event f{};
      f.type = SDL_FINGERDOWN;
      f.tfinger.fingerId = 77;
      f.tfinger.x = 0.25f;
      f.tfinger.y = 0.25f;
      SDL_PushEvent(&f);
    }
    for (const PointerSample& p : world().input().pointerEvents())
      if (p.kind == PointerSample::Kind::Down)
        pointers += std::to_string(p.id) + ":" + std::to_string(int(p.position.x)) + "," +
                    std::to_string(int(p.position.y)) + " ";
    if (frames == 12) world().requestQuit();
  }
  static void pushKey(SDL_Scancode code, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
};

void buildScene(World& world) {
  auto& camera = world.createObject("Camera").addComponent<Camera>();
  camera.transform().setPosition({0.f, 2.f, -5.f});
  camera.transform().lookAt({0.f, 0.5f, 0.f});
  auto& sun = world.createObject("Sun").addComponent<Light>();
  sun.lightType = LightType::Directional;
  sun.transform().setEuler({50.f, 30.f, 0.f});
  auto& box = world.createObject("Box").addComponent<MeshRenderer>();
  box.color = Color(220, 40, 40);
  box.scale = Vec3(2.f);
  box.transform().setPosition({0.f, 0.5f, 0.f});
}

// Runs only as the child that the Xvfb test starts.
TEST(WindowTest, ChildInsideXvfb) {
  const char* folder = std::getenv(kChildFolder);
  if (!folder) GTEST_SKIP() << "started by OpensARealWindowUnderXvfb";
  World world;
  buildScene(world);
  auto& script = world.createObject("Script").addComponent<WindowScript>();
  WindowOptions options;
  options.width = 320;
  options.height = 240;
  options.dataDir = folder;
  int status = runWindow(world, options);
  std::ofstream(fs::path(folder) / "result.txt") << status << " " << script.frames << " " << script.sawW << " "
                                                 << script.pointers << "\n";
}

// Clicks free mode's Help button as a player would: the pointer moved onto it through the X
// server, then a left click, with no key held, while the orbit camera runs.
struct HelpClick : Component {
  int frames = 0;
  bool everLocked = false;  // the window ever took the mouse
  bool helpShown = false;
  void onFrame() override {
    ++frames;
    everLocked = everLocked || SDL_GetRelativeMouseMode() == SDL_TRUE || world().input().cursorLocked;
    GameObject* help = world().find("YardUi/Electrics/Help");
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!help || !window) return;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, nullptr, &drawableHeight);
    Vec2 at = help->getComponent<RectTransform>()->screenCenter();
    int x = static_cast<int>(at.x), y = drawableHeight - static_cast<int>(at.y);
    if (frames == 5) SDL_WarpMouseInWindow(window, x, y);
    if (frames == 8 || frames == 9) {
      SDL_Event e{};
      e.type = frames == 8 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = frames == 8 ? SDL_PRESSED : SDL_RELEASED;
      e.button.windowID = SDL_GetWindowID(window);
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    }
    if (frames == 12) {
      GameObject* panel = world().find("YardUi/HelpPanel");
      helpShown = panel && panel->activeInHierarchy();
      world().requestQuit();
    }
  }
};

// Runs only as the child that the free-mode click test starts.
TEST(WindowTest, FreeModeChildInsideXvfb) {
  const char* folder = std::getenv(kChildFolder);
  if (!folder) GTEST_SKIP() << "started by ALeftClickOnAButtonWorksWithNoKeyHeld";
  GameOptions gameOptions;
  gameOptions.dataDir = folder;
  Game game(gameOptions);
  game.start("serbest");
  auto& script = game.world().createObject("Script").addComponent<HelpClick>();
  WindowOptions options;
  options.width = 640;
  options.height = 360;
  options.dataDir = folder;
  int status = runWindow(game.world(), options);
  std::ofstream(fs::path(folder) / "result.txt") << status << " " << script.helpShown << " " << script.everLocked << "\n";
}

// Quits once the window has shown a few frames.
struct QuitSoon : Component {
  int frames = 0;
  void onFrame() override {
    if (++frames == 3) world().requestQuit();
  }
};

// Runs only as the child that the first-start test starts, twice on one saved-data folder.
TEST(WindowTest, FirstStartChildInsideXvfb) {
  const char* folder = std::getenv(kChildFolder);
  if (!folder) GTEST_SKIP() << "started by TheQualityIsMeasuredOnTheFirstStartOnly";
  int status = 0;
  {
    GameOptions gameOptions;
    gameOptions.dataDir = folder;
    Game game(gameOptions);
    game.start("serbest");
    game.world().createObject("Script").addComponent<QuitSoon>();
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.dataDir = folder;
    status = runWindow(game.world(), options);
  }
  std::ofstream(fs::path(folder) / "result.txt") << status << " " << Quality::measured() << " " << Quality::level()
                                                 << "\n";
}

std::string selfPath() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
}

bool haveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

// The child's status, frames and key reading, from its result file; runs it under Xvfb with the
// extra environment given.
std::string runChild(const fs::path& folder, const std::string& environment,
                     const std::string& child = "WindowTest.ChildInsideXvfb") {
  std::string command = environment + " " + kChildFolder + "='" + folder.string() +
                        "' xvfb-run -a -s '-screen 0 640x480x24' '" + selfPath() + "' --gtest_filter=" + child +
                        " > '" + (folder / "child.log").string() + "' 2>&1";
  std::system(command.c_str());
  std::ifstream in(folder / "result.txt");
  std::string line;
  std::getline(in, line);
  return line;
}

fs::path freshFolder(const char* name) {
  fs::path folder = fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

TEST(WindowTest, OpensARealWindowUnderXvfb) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path folder = freshFolder("liftyard-window-");
  // Status 0, twelve frames, W held, the mouse as pointer 0 and the finger as pointer 1.
  EXPECT_EQ(runChild(folder, ""), "0 12 1 0:10,220 1:80,180 ") << "see " << (folder / "child.log");
  fs::path shot;
  for (auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".png") shot = entry.path();
  ASSERT_FALSE(shot.empty()) << "F12 saved no screenshot in " << folder;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  const unsigned char* centre = pixels + (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 3;
  EXPECT_GT(centre[0], centre[2] + 60) << "the red box fills the middle of the window";
  stbi_image_free(pixels);
  fs::remove_all(folder);
}

TEST(WindowTest, ALeftClickOnAButtonWorksWithNoKeyHeld) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path folder = freshFolder("liftyard-click-");
  // Status 0, the help list shown, the mouse never taken from the player.
  EXPECT_EQ(runChild(folder, "", "WindowTest.FreeModeChildInsideXvfb"), "0 1 0") << "see " << (folder / "child.log");
  fs::remove_all(folder);
}

// The first start times the renderer and saves the level it picks; the next start on the same
// saved data takes that level without timing anything again.
TEST(WindowTest, TheQualityIsMeasuredOnTheFirstStartOnly) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path folder = freshFolder("liftyard-firststart-");
  std::istringstream first(runChild(folder, "", "WindowTest.FirstStartChildInsideXvfb"));
  int status = -1, measured = -1, level = -1;
  first >> status >> measured >> level;
  ASSERT_EQ(status, 0) << "see " << (folder / "child.log");
  EXPECT_EQ(measured, 1) << "a first start measures the renderer";
  ASSERT_GE(level, 0);
  fs::remove(folder / "result.txt");
  std::istringstream second(runChild(folder, "", "WindowTest.FirstStartChildInsideXvfb"));
  int againStatus = -1, againMeasured = -1, againLevel = -1;
  second >> againStatus >> againMeasured >> againLevel;
  ASSERT_EQ(againStatus, 0) << "see " << (folder / "child.log");
  EXPECT_EQ(againMeasured, 0) << "the second start measured again";
  EXPECT_EQ(againLevel, level) << "the saved level is the one the first start chose";
  fs::remove_all(folder);
}

TEST(WindowTest, TooOldOpenGlGivesOneMessageAndStatusTwo) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path folder = freshFolder("liftyard-oldgl-");
  std::string result = runChild(folder, "MESA_GL_VERSION_OVERRIDE=3.0 MESA_GLSL_VERSION_OVERRIDE=130");
  EXPECT_EQ(result.substr(0, 2), "2 ") << result;
  std::ifstream log(folder / "child.log");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("OpenGL 3.3"), std::string::npos) << text;
  EXPECT_NE(text.find("liftyard sim"), std::string::npos) << text;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace ly
