#pragma once
// The host's world: the objects of the running scene, the frame loop, game time, routines, input
// and the systems (physics, rendering, audio, UI) that components use.
#include <cstdint>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/core/GameObject.h"
#include "host/input/Input.h"

namespace ly {

struct Time {
  float delta = 0.f;            // frame delta: scaled; the fixed step inside physics hooks
  float unscaledDelta = 0.f;
  float fixedDelta = 0.02f;     // physics step length
  float timeScale = 1.f;
  double time = 0.0;            // game time: scaled seconds since the scene started
  double unscaledTime = 0.0;
  int maxPhysicsStepsPerFrame = 8;
  int64_t frameCount = 0;
  bool inPhysicsStep = false;
};

// A host service that takes part in the frame. Systems are made on first use, in that order.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // At the start of a frame, after the before-first-frame hooks: the UI delivers pointer events.
  virtual void frameStart() {}
  // Runs the physics world for one fixed step and delivers the hooks the step caused.
  virtual void physicsStep(float) {}
  // After the late phase, before rendering.
  virtual void afterLatePhase() {}
  virtual void render() {}
  // A component is about to be freed.
  virtual void componentFreed(Component&) {}
  // The scene's objects are gone.
  virtual void sceneCleared() {}
};

// The components of one type that take part in the frame, in the order they joined the world. A
// view of a list the host keeps: valid until components next come or go.
template <class T>
class ComponentList {
 public:
  explicit ComponentList(const std::vector<Component*>& members) : members_(&members) {}
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T*;
    iterator() = default;
    explicit iterator(std::vector<Component*>::const_iterator at) : at_(at) {}
    T* operator*() const { return static_cast<T*>(*at_); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const iterator& other) const = default;

   private:
    std::vector<Component*>::const_iterator at_;
  };
  iterator begin() const { return iterator(members_->begin()); }
  iterator end() const { return iterator(members_->end()); }
  size_t size() const { return members_->size(); }
  bool empty() const { return members_->empty(); }
  T* front() const { return static_cast<T*>(members_->front()); }

 private:
  const std::vector<Component*>* members_;
};

struct SceneRequest {
  int buildIndex = -1;   // when >= 0
  std::string name;      // otherwise
};

class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}
  void seed(uint32_t s) { engine_.seed(s); }
  // Uniform in [lo, hi].
  float range(float lo, float hi);
  // Uniform whole number in [lo, hi).
  int range(int lo, int hi);
  float value() { return range(0.f, 1.f); }

 private:
  std::mt19937 engine_;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameObject& createObject(const std::string& name, Transform* parent = nullptr);
  // Marks for removal at the end of the frame (children go with the object).
  void destroy(GameObject& object);
  void destroy(Component& component);
  // Marks `object` for removal once `delaySeconds` of game time have passed. Asked again for the
  // same object, the earliest time wins.
  void destroy(GameObject& object, float delaySeconds);
  // Something was marked for removal and is not freed yet.
  bool destroyPending() const { return destroyPending_; }
  // Nodes moved from code, each listed once until taken: a system that mirrors nodes (physics)
  // looks only at what moved instead of every node. Kept from the first startMoveLog() on.
  void startMoveLog() { logMoves_ = true; }
  bool logsMoves() const { return logMoves_; }
  void logMove(Ref<Transform> node) { moveLog_.push_back(node); }
  // Moves the log into `into` (emptied first) and starts a new one.
  void takeMoveLog(std::vector<Ref<Transform>>& into);
  // A copy of `original` and its children with their components and field values; references
  // inside the copied tree point at the copies.
  GameObject& instantiate(GameObject& original, Transform* parent = nullptr);

  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  // "Root/Child" from the scene's root objects; nullptr when absent.
  GameObject* find(const std::string& path) const;
  std::vector<GameObject*> roots() const;
  const std::vector<Component*>& components() const { return components_; }
  // The active components that are a T (enabled, on an active object, created, not destroyed), in
  // the order they were added. The host keeps the list as components are added, enabled,
  // disabled, activated, deactivated and destroyed, so systems never sweep every component.
  template <class T>
  ComponentList<T> active();
  // Grows whenever the tree or what takes part in it changes: a component added, freed, turned
  // on or off; an object activated, deactivated or moved to another parent. Caches of the tree
  // (the UI's draw order) compare it to know when to look again.
  uint64_t structureStamp() const { return structureStamp_; }
  void structureChanged() { ++structureStamp_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale < 0.f ? 0.f : scale; }
  Input& input() { return input_; }
  Random& random() { return random_; }

  // One frame of `dt` real seconds. The order of a frame:
  //   1. components not yet started get their before-first-frame hook; then the systems' frame
  //      start (the UI delivers the frame's pointer events to the controls);
  //   2. zero or more fixed physics steps from the accumulator (at most maxPhysicsStepsPerFrame):
  //      each runs every physics-step hook, then the physics world's step, then the trigger hooks
  //      that step caused;
  //   3. every frame hook;
  //   4. routines that are due, then removals whose delay has run out;
  //   5. every late-phase hook;
  //   6. systems after the late phase, then rendering;
  //   7. objects and components destroyed this frame are freed;
  //   8. a requested scene load happens.
  // Input for the frame is applied before tick; Input::newFrame runs at its end, so presses and
  // releases last exactly one frame.
  void tick(float dt);

  // Content loading: components added between these get their creation hooks at endLoad, after
  // every object and reference exists.
  void beginLoad();
  void endLoad();
  bool loading() const { return loadDepth_ > 0; }

  void requestScene(int buildIndex);
  void requestScene(const std::string& name);
  using SceneLoader = std::function<void(World&, const SceneRequest&)>;
  void setSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
  // Says why a request cannot be met, "" when it can. A request it refuses is logged and the
  // running scene stays as it is (a button naming a scene the build does not have).
  using SceneCheck = std::function<std::string(const SceneRequest&)>;
  void setSceneCheck(SceneCheck check) { sceneCheck_ = std::move(check); }
  int activeSceneIndex() const { return activeSceneIndex_; }
  const std::string& activeSceneName() const { return activeSceneName_; }
  void setActiveScene(int index, std::string name);
  // Frees every object now and resets game time.
  void clear();
  // Called before the scene changes and when the game quits (preferences flush there).
  void addSceneChangeListener(std::function<void()> listener);
  void notifySceneChange();

  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  std::function<void(const std::string&)> linkOpener;
  void openLink(const std::string& url);

  template <class T>
  T& system();
  template <class T>
  T* findSystem() const;

  // Host internals.
  void registerComponent(Component& c);
  void componentActiveMaybeChanged(Component& c);
  void registerRoutine(Component& owner, const std::string& name, Routine routine);
  void stopRoutines(const Component& owner, const std::string* name);
  bool routineRunning(const Component& owner, const std::string& name) const;
  // Calls fn inside the host's guard: an exception is logged against the component and swallowed.
  template <class F>
  void guarded(Component& c, const char* hook, F&& fn);
  void logHookError(Component& c, const char* hook, const char* what);

 private:
  struct RoutineEntry {
    Component* owner;
    uint32_t ownerSlot;
    std::string name;
    Routine routine;
    double resumeAt = 0.0;
    int64_t resumeFrame = 0;
    bool stopped = false;
  };

  // The active components of one type (a dynamic type test, made once per change, not per frame).
  struct TypeList {
    bool (*matches)(const Component&);
    std::vector<Component*> members;
  };
  TypeList& makeTypeList(std::type_index type, bool (*matches)(const Component&));
  // Puts a component into or out of the type lists after its activity or destruction changed.
  void relist(Component& c);
  // Marks an object, its components and its children for removal.
  void markTree(GameObject& o);

  void runFirstFrames();
  void runRoutines();
  void runTimedRemovals();
  void scheduleRoutine(RoutineEntry& e);
  void freeDestroyed();
  void freeObject(GameObject& o);
  void createPending();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  std::vector<std::unique_ptr<TypeList>> typeLists_;
  std::unordered_map<std::type_index, TypeList*> typeListByType_;
  uint64_t nextJoinOrder_ = 0;
  uint64_t structureStamp_ = 0;
  std::vector<Component*> pendingCreate_;
  std::vector<RoutineEntry> routines_;
  struct TimedRemoval {
    Ref<GameObject> object;
    double at;  // game time
  };
  std::vector<TimedRemoval> timedRemovals_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systemByType_;
  std::vector<std::function<void()>> sceneChangeListeners_;
  Time time_;
  Input input_;
  Random random_;
  double accumulator_ = 0.0;
  int loadDepth_ = 0;
  bool destroyPending_ = false;
  bool logMoves_ = false;
  std::vector<Ref<Transform>> moveLog_;
  bool quitRequested_ = false;
  bool hasSceneRequest_ = false;
  SceneRequest sceneRequest_;
  SceneLoader sceneLoader_;
  SceneCheck sceneCheck_;
  int activeSceneIndex_ = -1;
  std::string activeSceneName_;
};

template <class T>
T& World::system() {
  if (T* s = findSystem<T>()) return *s;
  auto owned = std::make_unique<T>(*this);
  T& s = *owned;
  systemByType_[typeid(T)] = owned.get();
  systems_.push_back(std::move(owned));
  return s;
}

template <class T>
T* World::findSystem() const {
  auto it = systemByType_.find(typeid(T));
  return it == systemByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
ComponentList<T> World::active() {
  auto it = typeListByType_.find(typeid(T));
  if (it != typeListByType_.end()) return ComponentList<T>(it->second->members);
  return ComponentList<T>(
      makeTypeList(typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }).members);
}

template <class F>
void World::guarded(Component& c, const char* hook, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    logHookError(c, hook, e.what());
  }
}

}  // namespace ly
