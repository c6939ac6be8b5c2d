#pragma once
// Handles between objects and components. A handle is {slot, generation}; it reads as missing when
// it was never set or its target has been freed, and using a missing handle throws
// MissingReference, which the host catches at the hook that used it.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ly {

class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
struct EntitySlot {
  void* entity = nullptr;
  uint32_t generation = 0;
};
// Process-wide slot table shared by every world; slot 0 is never used.
std::vector<EntitySlot>& entitySlots();
uint32_t allocateSlot(void* entity, uint32_t* generationOut);
void freeSlot(uint32_t slot);
[[noreturn]] void throwMissing(const char* what);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(uint32_t slot, uint32_t generation, T* target) : slot_(slot), generation_(generation), target_(target) {}
  Ref(std::nullptr_t) {}

  // Converts between related types (a Ref<Derived> to a Ref<Base>).
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : slot_(other.slot()), generation_(other.generation()), target_(other.get()) {}

  bool valid() const {
    if (slot_ == 0) return false;
    auto& slots = detail::entitySlots();
    return slot_ < slots.size() && slots[slot_].generation == generation_;
  }
  explicit operator bool() const { return valid(); }

  // The target, or nullptr when missing.
  T* get() const { return valid() ? target_ : nullptr; }
  // The target; throws MissingReference when missing.
  T& operator*() const { return *require(); }
  T* operator->() const { return require(); }
  T* require() const {
    if (!valid()) detail::throwMissing(typeid(T).name());
    return target_;
  }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_ && target_ == o.target_; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  T* target_ = nullptr;
};

// An array field whose index past the end throws MissingReference, like a missing reference.
template <class T>
class List : public std::vector<T> {
 public:
  using std::vector<T>::vector;
  T& operator[](size_t i) {
    if (i >= this->size()) throwOutOfRange(i);
    return std::vector<T>::operator[](i);
  }
  const T& operator[](size_t i) const {
    if (i >= this->size()) throwOutOfRange(i);
    return std::vector<T>::operator[](i);
  }
  int Length() const { return static_cast<int>(this->size()); }

 private:
  [[noreturn]] void throwOutOfRange(size_t i) const {
    throw MissingReference("index " + std::to_string(i) + " is past the end of an array of " +
                           std::to_string(this->size()));
  }
};

}  // namespace ly
