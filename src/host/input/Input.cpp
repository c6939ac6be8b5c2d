/*
 * Platform input is checked, told to the listener and then stored. Held state lasts until it
 * changes, while press and release flags, mouse motion, scroll and pointer events last until
 * newFrame clears them. A frame's setters come before update, which reports the delta and then
 * eases the keyboard axes toward the held keys. Mouse buttons are kept twice, in mouse_ and as
 * keys, so key queries see them too.
 */
#include "host/input/Input.h"

#include <cmath>

namespace ly {

namespace {
bool isMouseKey(KeyCode key) { return key == KeyCode::Mouse0 || key == KeyCode::Mouse1 || key == KeyCode::Mouse2; }
// Keyboard axes ease toward their target, as players expect from a keyboard: full in about a
// third of a second, and snapping through zero on a reversal.
constexpr float kAxisSensitivity = 3.f;
constexpr float kAxisGravity = 3.f;
constexpr float kMouseAxisScale = 0.1f;
constexpr float kGamepadDeadZone = 0.15f;
}  // namespace

Input::Input() {
  keyAxes_["Horizontal"] = {{KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}};
  keyAxes_["Vertical"] = {{KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}};
}

// held is left alone, so a key kept down stays held next frame without a new press.
void Input::newFrame() {
  for (auto& k : keys_) k.pressed = k.released = false;
  for (auto& m : mouse_) m.pressed = m.released = false;
  pointerEvents_.clear();
  mouseDelta_ = Vec2(0.f);
  scroll_ = 0.f;
}

// Opposite sides cancel to 0, and two keys of one side count once: LeftArrow with A gives -1, not
// -2.
float Input::keyTarget(const SmoothedAxis& a) const {
  float t = 0.f;
  if (held(a.negative[0]) || held(a.negative[1])) t -= 1.f;
  if (held(a.positive[0]) || held(a.positive[1])) t += 1.f;
  return t;
}

void Input::update(float dt) {
  if (listener_) listener_->frameStarted(dt);
  for (auto& [name, a] : keyAxes_) {
    float target = keyTarget(a);
    if (target == 0.f) {
      a.value = stepToward(a.value, 0.f, kAxisGravity * dt);
    } else {
      // A reversal drops the old side at once: at 0.5 with target -1 and dt 0.02, the value goes
      // to 0 and then to -0.06, not to 0.44.
      if (a.value * target < 0.f) a.value = 0.f;
      a.value = stepToward(a.value, target, kAxisSensitivity * dt);
    }
  }
}

void Input::setKey(KeyCode key, bool down) {
  auto i = static_cast<size_t>(key);
  // A key already in that state changes nothing, and a recording need not hold it.
  if (key == KeyCode::None || i >= keys_.size() || keys_[i].held == down) return;
  if (listener_) listener_->keyChanged(key, down);
  setKeyState(key, down);
}

// Callers check the range, since the index is used as it is. Flags are set only on a real change
// and add up, so a key tapped between two newFrame calls reads as both pressed and released.
void Input::setKeyState(KeyCode key, bool down) {
  auto i = static_cast<size_t>(key);
  KeyState& k = keys_[i];
  if (down && !k.held) k.pressed = true;
  if (!down && k.held) k.released = true;
  k.held = down;
  if (key == KeyCode::Escape && k.pressed) mouseLookCancelled_ = true;
}

bool Input::held(KeyCode key) const {
  auto i = static_cast<size_t>(key);
  return key != KeyCode::None && i < keys_.size() && keys_[i].held;
}
bool Input::pressed(KeyCode key) const {
  auto i = static_cast<size_t>(key);
  return key != KeyCode::None && i < keys_.size() && keys_[i].pressed;
}
bool Input::released(KeyCode key) const {
  auto i = static_cast<size_t>(key);
  return key != KeyCode::None && i < keys_.size() && keys_[i].released;
}

bool Input::anyKeyHeld() const {
  for (auto& k : keys_)
    if (k.held) return true;
  return false;
}

CarriedInput Input::carried() const {
  CarriedInput c;
  // Index 0 is KeyCode::None. Held mouse buttons are found here too, because setMouseButton also
  // writes them to keys_.
  for (size_t i = 1; i < keys_.size(); ++i)
    if (keys_[i].held) c.heldKeys.push_back(static_cast<KeyCode>(i));
  c.gamepad = gamepad_;
  for (auto& [name, a] : keyAxes_) c.keyAxes[name] = a.value;
  c.mouse = mousePosition_;
  return c;
}

// Writes held directly instead of through setKey, so no press flag appears and the listener is not
// told. Unusable keys and non-finite numbers are skipped one by one.
void Input::restore(const CarriedInput& c) {
  for (KeyCode key : c.heldKeys) {
    auto i = static_cast<size_t>(key);
    if (key == KeyCode::None || i >= keys_.size()) continue;
    keys_[i].held = true;
    if (isMouseKey(key)) mouse_[static_cast<size_t>(key) - static_cast<size_t>(KeyCode::Mouse0)].held = true;
  }
  for (auto& [name, value] : c.gamepad)
    if (std::isfinite(value)) gamepad_[name] = value;
  for (auto& [name, value] : c.keyAxes)
    if (auto a = keyAxes_.find(name); a != keyAxes_.end() && std::isfinite(value)) a->second.value = value;
  if (std::isfinite(c.mouse.x) && std::isfinite(c.mouse.y)) mousePosition_ = c.mouse;
}

void Input::releaseAll() {
  // This clears the mouse keys in keys_ only; the loop over the buttons is still needed for
  // mouse_.
  for (size_t i = 1; i < keys_.size(); ++i) setKey(static_cast<KeyCode>(i), false);
  for (int b = 0; b < 3; ++b) setMouseButton(b, false);
  lookTouches_.clear();
}

float Input::axis(const std::string& name) const {
  if (auto o = overrides_.find(name); o != overrides_.end()) return o->second;
  if (auto g = gamepad_.find(name); g != gamepad_.end() && std::fabs(g->second) > kGamepadDeadZone) return g->second;
  if (auto k = keyAxes_.find(name); k != keyAxes_.end()) return k->second.value;
  if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
  if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
  if (name == "Mouse ScrollWheel") return scroll_ * kMouseAxisScale;
  return 0.f;
}

// Skips the easing: a stick at -0.4 gives -1, and keys give -1, 0 or 1 at once. Overrides and
// mouse axes keep their size.
float Input::axisRaw(const std::string& name) const {
  if (auto o = overrides_.find(name); o != overrides_.end()) return o->second;
  if (auto g = gamepad_.find(name); g != gamepad_.end() && std::fabs(g->second) > kGamepadDeadZone)
    return g->second > 0 ? 1.f : -1.f;
  if (auto k = keyAxes_.find(name); k != keyAxes_.end()) return keyTarget(k->second);
  return axis(name);
}

// Values that are not finite numbers are dropped where they come in, so that no pose downstream
// turns into NaN for good; sums that would overflow are dropped too.
namespace {
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void Input::setAxisOverride(const std::string& name, float value) {
  if (!std::isfinite(value)) return;
  if (listener_) listener_->axisOverridden(name, value);
  overrides_[name] = value;
}
void Input::clearAxisOverride(const std::string& name) { overrides_.erase(name); }
void Input::setGamepadAxis(const std::string& name, float value) {
  if (!std::isfinite(value)) return;
  if (listener_) listener_->gamepadAxisChanged(name, value);
  gamepad_[name] = value;
}

bool Input::knowsAxis(const std::string& name) const {
  return keyAxes_.count(name) || name == "Mouse X" || name == "Mouse Y" || name == "Mouse ScrollWheel";
}

void Input::setVirtualAxis(const std::string& name, float value) {
  if (std::isfinite(value)) virtual_[name] = value;
}
void Input::clearVirtualAxis(const std::string& name) { virtual_.erase(name); }
float Input::virtualAxis(const std::string& name) const {
  if (auto v = virtual_.find(name); v != virtual_.end()) return v->second;
  return axis(name);
}

void Input::setMouseButton(int button, bool down) {
  if (button < 0 || button >= static_cast<int>(mouse_.size())) return;
  if (listener_) listener_->mouseButtonChanged(button, down);
  KeyState& m = mouse_[button];
  if (down && !m.held) m.pressed = true;
  if (!down && m.held) m.released = true;
  m.held = down;
  if (button == kLookButton && m.pressed) mouseLookCancelled_ = false;
  // Needs Mouse0 to Mouse2 to be consecutive codes. Calling setKeyState rather than setKey keeps
  // the listener from hearing one click twice.
  setKeyState(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button), down);
}

bool Input::mouseHeld(int b) const { return b >= 0 && b < 3 && mouse_[b].held; }
bool Input::mousePressed(int b) const { return b >= 0 && b < 3 && mouse_[b].pressed; }
bool Input::mouseReleased(int b) const { return b >= 0 && b < 3 && mouse_[b].released; }

// Esc cancels only the mouse's part; a look touch still holds the look.
bool Input::lookHeld() const { return (mouseHeld(kLookButton) && !mouseLookCancelled_) || !lookTouches_.empty(); }

void Input::beginTouchLook(int pointerId) { lookTouches_.insert(pointerId); }
void Input::endTouchLook(int pointerId) { lookTouches_.erase(pointerId); }

void Input::moveMouse(Vec2 position, Vec2 delta) {
  // Testing the sum catches both a non-finite delta and an overflow; a refused move leaves the
  // position alone too.
  if (!finite(position) || !finite(mouseDelta_ + delta)) return;
  if (listener_) listener_->mouseMoved(position, delta);
  mousePosition_ = position;
  mouseDelta_ += delta;
}

void Input::scroll(float amount) {
  if (!std::isfinite(scroll_ + amount)) return;
  if (listener_) listener_->scrolled(amount);
  scroll_ += amount;
}

void Input::pointer(const PointerSample& sample) {
  if (!finite(sample.position)) return;
  if (listener_) listener_->pointerSampled(sample);
  pointerEvents_.push_back(sample);
  // The mouse is queued as a pointer but never counted as a touch.
  if (sample.id == 0) return;
  if (sample.kind == PointerSample::Kind::Up)
    touchesDown_.erase(sample.id);
  else
    touchesDown_[sample.id] = true;
}

int Input::touchCount() const { return static_cast<int>(touchesDown_.size()); }

}  // namespace ly
