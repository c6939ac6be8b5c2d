#pragma once
// A body or collider setting that the physics world mirrors into Bullet. It reads like its value;
// a write that changes the value counts as an edit, so a step after which nothing was edited need
// not compare every body's settings with what Bullet was given.
#include <cstdint>


namespace ly {

// Edits of any physics setting in the process so far.
uint64_t physicsSettingEdits();

namespace physics_detail {
void countPhysicsSettingEdit();
}

template <class T>
class PhysicsSetting {
 public:
  PhysicsSetting(const T& value = T{}) : value_(value) {}
  PhysicsSetting(const PhysicsSetting&) = default;
  PhysicsSetting& operator=(const PhysicsSetting& other) { return *this = other.value_; }
  PhysicsSetting& operator=(const T& value) {
    if (!(value_ == value)) {
      value_ = value;
      physics_detail::countPhysicsSettingEdit();
    }
    return *this;
  }

  operator const T&() const { return value_; }
  const T& value() const { return value_; }
  friend bool operator==(const PhysicsSetting& a, const T& b) { return a.value_ == b; }

 private:
  T value_;
};

}  // namespace ly
