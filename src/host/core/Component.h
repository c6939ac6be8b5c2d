#pragma once
// The base of every component. Hooks are called by the host in the frame order written down in
// World::tick; a hook that throws (a missing reference, say) ends there and is logged.
#include <memory>
#include <string>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace ly {

class GameObject;
class Transform;
class World;
class Collider;
struct TypeInfo;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position{0.f};  // screen pixels, origin bottom-left
  Vec2 delta{0.f};     // movement since the last event of this pointer, in pixels
};

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Hooks.
  virtual void onCreate() {}
  virtual void onFirstFrame() {}
  virtual void onFrame() {}
  virtual void onLateFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerLeave(Collider&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}
  virtual void onPointerDragBegin(const PointerEvent&) {}
  // Called when the component starts or stops taking part: enabled and its object active.
  virtual void onActiveChanged(bool) {}
  virtual void onDestroy() {}
  // What a content check should warn about in this component as loaded, before any hook ran:
  // settings that load but will not work as the content means (one line each).
  virtual void contentWarnings(std::vector<std::string>&) const {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an active object.
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyPending_; }

  const TypeInfo* type() const { return type_; }
  // The registered type name, or the C++ name for an unregistered class.
  std::string typeName() const;

  template <class T>
  Ref<T> refAs() {
    return {slot_, generation_, dynamic_cast<T*>(this)};
  }
  template <class T>
  T* getComponent() const;

  // Routines, started and stopped by name.
  void startRoutine(const std::string& name, Routine routine);
  void stopRoutine(const std::string& name);
  void stopAllRoutines();
  bool isRoutineRunning(const std::string& name) const;

  // Host internals.
  void attach(GameObject& owner, const TypeInfo* type);
  bool created = false;
  bool firstFrameDone = false;
  bool wasActive = false;
  void markDestroyed() { destroyPending_ = true; }
  uint32_t slot() const { return slot_; }
  // When it joined the world (orders the host's type lists) and whether it is in them now.
  uint64_t joinOrder = 0;
  bool listed = false;

 private:
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool destroyPending_ = false;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace ly

#include "host/core/GameObject.h"

namespace ly {
template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
}  // namespace ly
