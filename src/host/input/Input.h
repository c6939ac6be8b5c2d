#pragma once
// Input state for one frame: keys, named axes, mouse buttons, pointers and touches. Presses and
// releases stay visible for the whole frame they happened in.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/core/Math.h"
#include "host/input/Keys.h"

namespace ly {

struct PointerSample {
  enum class Kind { Down, Move, Up };
  int id = 0;  // 0 is the mouse; touches count up from 1
  Kind kind = Kind::Move;
  Vec2 position{0.f};  // screen pixels, origin bottom-left
};

// Told of every input the platform gives, as it is taken in, and of each frame's delta: a
// recording made from these calls, given back to Input in the same order, is the same play.
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void keyChanged(KeyCode key, bool down) = 0;
  virtual void mouseButtonChanged(int button, bool down) = 0;
  virtual void mouseMoved(Vec2 position, Vec2 delta) = 0;
  virtual void scrolled(float amount) = 0;
  virtual void pointerSampled(const PointerSample& sample) = 0;
  virtual void gamepadAxisChanged(const std::string& name, float value) = 0;
  virtual void axisOverridden(const std::string& name, float value) = 0;
  // The frame's input is complete and the frame runs with this delta.
  virtual void frameStarted(float unscaledDelta) = 0;
};

// What a new scene inherits from the one before: keys and buttons still held, the gamepad's
// stick, the keyboard axes' eased values and where the mouse is.
struct CarriedInput {
  std::vector<KeyCode> heldKeys;  // mouse buttons as Mouse0, Mouse1, Mouse2
  std::map<std::string, float> gamepad;
  std::map<std::string, float> keyAxes;
  Vec2 mouse{0.f};
};

class Input {
 public:
  Input();

  // One listener at a time; nullptr stops telling.
  void setListener(InputListener* listener) { listener_ = listener; }
  CarriedInput carried() const;
  // Holds what `carried` names without pressing it.
  void restore(const CarriedInput& carried);

  // Frame bookkeeping: newFrame clears the last frame's presses; update smooths the axes.
  void newFrame();
  void update(float unscaledDelta);

  // Keys.
  void setKey(KeyCode key, bool down);
  bool held(KeyCode key) const;
  bool pressed(KeyCode key) const;
  bool released(KeyCode key) const;
  bool anyKeyHeld() const;
  void releaseAll();

  // Named axes: "Horizontal", "Vertical" (keys, gamepad), "Mouse X", "Mouse Y",
  // "Mouse ScrollWheel". An override (scripted input) holds its value until changed or cleared.
  float axis(const std::string& name) const;
  float axisRaw(const std::string& name) const;
  void setAxisOverride(const std::string& name, float value);
  void clearAxisOverride(const std::string& name);
  void setGamepadAxis(const std::string& name, float value);
  bool knowsAxis(const std::string& name) const;

  // Virtual axes fed by on-screen controls; when none is set the named axis above answers.
  void setVirtualAxis(const std::string& name, float value);
  void clearVirtualAxis(const std::string& name);
  float virtualAxis(const std::string& name) const;

  // Mouse.
  void setMouseButton(int button, bool down);
  bool mouseHeld(int button) const;
  bool mousePressed(int button) const;
  bool mouseReleased(int button) const;
  void moveMouse(Vec2 position, Vec2 delta);
  void scroll(float amount);
  Vec2 mousePosition() const { return mousePosition_; }
  float scrollThisFrame() const { return scroll_; }

  // The camera look: held while the right mouse button is, or while a touch drags on the screen
  // outside every control (the UI starts and ends those drags). Esc ends a mouse look until the
  // button is pressed again, so Esc always gives the mouse back.
  static constexpr int kLookButton = 1;
  bool lookHeld() const;
  void beginTouchLook(int pointerId);
  void endTouchLook(int pointerId);
  // A look touch's motion, in pixels; it turns the camera through "Mouse X" and "Mouse Y".
  void touchLookMotion(Vec2 delta) { mouseDelta_ += delta; }

  // Pointers (mouse as pointer 0, touches): the frame's events in order, for the UI.
  void pointer(const PointerSample& sample);
  const std::vector<PointerSample>& pointerEvents() const { return pointerEvents_; }
  int touchCount() const;

  // Cursor: the platform applies these.
  bool cursorLocked = false;
  bool cursorVisible = true;

 private:
  struct KeyState {
    bool held = false;
    bool pressed = false;
    bool released = false;
  };
  struct SmoothedAxis {
    KeyCode negative[2];
    KeyCode positive[2];
    float value = 0.f;
  };
  float keyTarget(const SmoothedAxis& a) const;
  void setKeyState(KeyCode key, bool down);

  InputListener* listener_ = nullptr;

  std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys_{};
  std::array<KeyState, 3> mouse_{};
  std::map<std::string, SmoothedAxis> keyAxes_;
  std::map<std::string, float> overrides_;
  std::map<std::string, float> gamepad_;
  std::map<std::string, float> virtual_;
  std::map<int, bool> touchesDown_;
  std::set<int> lookTouches_;
  bool mouseLookCancelled_ = false;
  std::vector<PointerSample> pointerEvents_;
  Vec2 mousePosition_{0.f};
  Vec2 mouseDelta_{0.f};
  float scroll_ = 0.f;
};

}  // namespace ly
