#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <thread>

#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/FramePacer.h"
#include "host/platform/KeyMap.h"
#include "host/platform/LinkOpener.h"
#include "host/platform/Platform.h"
#include "host/render/Display.h"
#include "host/render/Gl.h"
#include "host/render/Quality.h"
#include "host/render/QualityProbe.h"
#include "host/render/RenderSystem.h"

namespace ly {

namespace {
constexpr const char* kHeadlessHint = "run a scene headless with `liftyard sim SCENE`";
// A frame longer than this (a stall, a debugger) counts as this long, so physics does not try to
// catch up seconds at once.
constexpr float kLongestFrame = 0.25f;

int noWindow(const std::string& why) {
  std::fprintf(stderr, "liftyard: cannot open the game window: %s; %s\n", why.c_str(), kHeadlessHint);
  return 2;
}

class GameWindow {
 public:
  GameWindow(World& world, const WindowOptions& options) : world_(world), options_(options) {}
  ~GameWindow() {
    world_.system<RenderSystem>().clearOutput();
    renderer_.reset();
    if (gamepad_) SDL_GameControllerClose(gamepad_);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
  }

  // Empty on success, else why the window cannot be used.
  std::string open() {
#ifndef __EMSCRIPTEN__
    // Without a display server named, SDL would try each of its drivers in turn, and some of them
    // print their own complaints first.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
      return std::string("no display (") + SDL_GetError() + ")";
    sdlStarted_ = true;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") return "no display (video driver \"" + driver + "\")";
#ifdef __EMSCRIPTEN__
    // The page's canvas offers WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) Display::setFullscreen(true);
    if (Display::fullscreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Liftyard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) return std::string("no window (") + SDL_GetError() + ")";
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return std::string("OpenGL 3.3 core is needed and this display has none (") + SDL_GetError() + ")";
#ifndef __EMSCRIPTEN__
    int version = epoxy_gl_version();
    if (version < 33)
      return "OpenGL 3.3 is needed and this display offers " + std::to_string(version / 10) + "." +
             std::to_string(version % 10);
#endif
    if (SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0) != 0)
      Log::info("platform", std::string("cannot set vsync: ") + SDL_GetError());
    renderer_ = std::make_unique<Renderer>();
    std::string why;
    if (!renderer_->init(&why)) return "the renderer cannot start (" + why + ")";
    chooseQualityOnFirstStart();
    return "";
  }

  void run() {
    last_ = std::chrono::steady_clock::now();
#ifdef __EMSCRIPTEN__
    world_.linkOpener = openLinkInBrowser;
    // The browser calls the frames from its own loop, once per display refresh. This call does not
    // return: the page lives on with the game's objects as they are.
    emscripten_set_main_loop_arg(
        [](void* window) {
          if (!static_cast<GameWindow*>(window)->frame()) emscripten_cancel_main_loop();
        },
        this, 0, true);
#else
    world_.linkOpener = openLinkOnDesktop;
    SDL_DisplayMode mode{};
    FramePacer pacer(SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0);
    while (frame()) {
      auto shown = std::chrono::steady_clock::now();
      double wait = pacer.waitAfterFrame(std::chrono::duration<double>(shown.time_since_epoch()).count());
      if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
#endif
    world_.system<RenderSystem>().clearOutput();
    world_.notifySceneChange();
  }

 private:
  // One frame, shown; false once the game quits or the window is closed.
  bool frame() {
    if (world_.quitRequested()) return false;
    Input& input = world_.input();
    input.newFrame();
    std::optional<float> scripted = options_.scriptedFrame ? options_.scriptedFrame() : std::nullopt;
    if (!scripted) options_.scriptedFrame = nullptr;
    if (!pumpEvents(input, !scripted)) return false;
    applyCursor(input);
    applyFullscreen();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    world_.system<RenderSystem>().setOutput(*renderer_, {width, height, 0});
    auto now = std::chrono::steady_clock::now();
    float dt = scripted ? *scripted : std::chrono::duration<float>(now - last_).count();
    last_ = now;
    world_.tick(dt < kLongestFrame ? dt : kLongestFrame);
    if (screenshotWanted_) {
      screenshotWanted_ = false;
      saveScreenshot(width, height);
    }
    SDL_GL_SwapWindow(window_);
    return true;
  }

  // With no level in the saved settings, the game starts at the best level this machine draws the
  // first scene fast enough at; the settings keep it from then on.
  // WebGL queues its work, so a frame cannot be timed there, and it refuses the top levels' sample
  // counts on many devices: the browser starts at the default level.
  void chooseQualityOnFirstStart() {
#ifndef __EMSCRIPTEN__
    if (Quality::chosen()) return;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    auto start = std::chrono::steady_clock::now();
    int level = measureQualityLevel(*renderer_, world_, width, height);
    if (level < 0) return;
    Quality::setMeasuredLevel(level);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::info("render", "graphics quality \"" + Quality::name(level) + "\" chosen for this machine (measured in " +
                            std::to_string(static_cast<int>(ms)) + " ms)");
#endif
  }

  // False when the window was closed. Without `takeInput` the player's input is left out (a replay
  // plays); the window's own keys still work.
  bool pumpEvents(Input& input, bool takeInput) {
    SDL_Event e;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, nullptr, &windowHeight);
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    // Pointer positions are drawable pixels with the origin at the bottom left.
    float pixelScale = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.f;
    auto toScreen = [&](float x, float y) { return Vec2(x * pixelScale, static_cast<float>(drawableHeight) - y * pixelScale); };
    bool open = true;
    while (SDL_PollEvent(&e)) {
      if (!takeInput && isPlayerInput(e.type)) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) toggleFullscreen();
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F12) screenshotWanted_ = true;
        continue;
      }
      switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          bool down = e.type == SDL_KEYDOWN;
          if (down && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) toggleFullscreen();
          if (down && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F12) screenshotWanted_ = true;
          if (!e.key.repeat) input.setKey(keyFromScancode(e.key.keysym.scancode), down);
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (e.button.which == SDL_TOUCH_MOUSEID) break;
          int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
          bool down = e.type == SDL_MOUSEBUTTONDOWN;
          if (button >= 0) input.setMouseButton(button, down);
          if (button == 0)
            input.pointer({0, down ? PointerSample::Kind::Down : PointerSample::Kind::Up,
                           toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
          break;
        }
        case SDL_MOUSEMOTION: {
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          Vec2 at = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
          input.moveMouse(at, Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)) * pixelScale);
          input.pointer({0, PointerSample::Kind::Move, at});
          break;
        }
        case SDL_MOUSEWHEEL: {
          float amount = e.wheel.preciseY;
          input.scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -amount : amount);
          break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
          int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERUP);
          Vec2 at(e.tfinger.x * static_cast<float>(drawableWidth), (1.f - e.tfinger.y) * static_cast<float>(drawableHeight));
          auto kind = e.type == SDL_FINGERDOWN ? PointerSample::Kind::Down
                      : e.type == SDL_FINGERUP ? PointerSample::Kind::Up : PointerSample::Kind::Move;
          input.pointer({id, kind, at});
          break;
        }
        case SDL_CONTROLLERDEVICEADDED:
          if (!gamepad_) gamepad_ = SDL_GameControllerOpen(e.cdevice.which);
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          if (gamepad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad_)) == e.cdevice.which) {
            SDL_GameControllerClose(gamepad_);
            gamepad_ = nullptr;
            input.setGamepadAxis("Horizontal", 0.f);
            input.setGamepadAxis("Vertical", 0.f);
          }
          break;
        case SDL_CONTROLLERAXISMOTION: {
          float v = static_cast<float>(e.caxis.value) / 32767.f;
          if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input.setGamepadAxis("Horizontal", v);
          // The stick's up is negative in SDL and forward in the game.
          if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input.setGamepadAxis("Vertical", -v);
          break;
        }
        default: break;
      }
    }
    return open;
  }

  static bool isPlayerInput(Uint32 type) {
    switch (type) {
      case SDL_KEYDOWN: case SDL_KEYUP: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION:
      case SDL_MOUSEWHEEL: case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION: case SDL_CONTROLLERAXISMOTION:
        return true;
      default: return false;
    }
  }

  // Touches are pointers 1, 2, ... in the order they went down; a lifted finger frees its number.
  int fingerId(SDL_FingerID finger, bool lifting) {
    auto it = fingers_.find(finger);
    int id = 0;
    if (it != fingers_.end()) {
      id = it->second;
    } else {
      id = 1;
      auto taken = [&](int n) {
        for (auto& entry : fingers_)
          if (entry.second == n) return true;
        return false;
      };
      while (taken(id)) ++id;
      fingers_[finger] = id;
    }
    if (lifting) fingers_.erase(finger);
    return id;
  }

  void applyCursor(const Input& input) {
    SDL_bool lock = input.cursorLocked ? SDL_TRUE : SDL_FALSE;
    if (SDL_GetRelativeMouseMode() != lock) SDL_SetRelativeMouseMode(lock);
    int show = input.cursorVisible && !input.cursorLocked ? SDL_ENABLE : SDL_DISABLE;
    if (SDL_ShowCursor(SDL_QUERY) != show) SDL_ShowCursor(show);
  }

  void toggleFullscreen() { Display::setFullscreen(!Display::fullscreen()); }

  // The display setting leads (the menu's switch, F11); the window follows it.
  void applyFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (full != Display::fullscreen())
      SDL_SetWindowFullscreen(window_, Display::fullscreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  void saveScreenshot(int width, int height) {
    namespace fs = std::filesystem;
    std::vector<unsigned char> pixels = readPixels(0, width, height);
    std::error_code ec;
    fs::path folder = options_.dataDir.empty() ? fs::path(".") : fs::path(options_.dataDir);
    fs::create_directories(folder, ec);
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path file = folder / ("screenshot-" + std::string(stamp) + ".png");
    for (int n = 2; fs::exists(file, ec); ++n)
      file = folder / ("screenshot-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    std::string error;
    if (writePng(file.string(), width, height, pixels, &error))
      Log::info("platform", "screenshot saved: " + file.string());
    else
      Log::warning("platform", error);
  }

  World& world_;
  WindowOptions options_;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_GameController* gamepad_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::map<SDL_FingerID, int> fingers_;
  bool screenshotWanted_ = false;
  std::chrono::steady_clock::time_point last_;
};
}  // namespace

int runWindow(World& world, const WindowOptions& options) {
#ifdef __EMSCRIPTEN__
  // The page's loop calls the frames after this stack has unwound: the window outlives it.
  GameWindow& window = *new GameWindow(world, options);
#else
  GameWindow window(world, options);
#endif
  std::string why = window.open();
  if (!why.empty()) return noWindow(why);
  window.run();
  return 0;
}

}  // namespace ly
