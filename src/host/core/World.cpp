/*
 * Owns the objects of the running scene and drives their components through each frame. tick
 * advances the clocks, then runs first-frame hooks, physics steps, frame hooks, routines, timed
 * removals, late hooks and the systems' final phases. Destroying something during a frame only
 * marks it; freeDestroyed runs the closing hooks and releases it near the end of tick, before a
 * requested scene change is handled. While a load is open, new components wait in a queue, so
 * their creation hooks run only after the outermost load ends.
 */
#include "host/core/World.h"

#include <algorithm>
#include <cmath>

#include "host/core/Log.h"
#include "host/core/Registry.h"

namespace ly {

// Bounds may come in either order. The distribution excludes its upper bound, so that is nudged to
// the next float to let hi itself come up.
float Random::range(float lo, float hi) {
  if (hi < lo) std::swap(lo, hi);
  return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.f))(engine_);
}

// Here hi is excluded: range(0, 3) gives 0, 1 or 2. An empty or reversed range returns lo.
int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(engine_);
}

// A new world is a new run: a fault it repeats is logged again the first time.
World::World() { Log::countRepeatsAfresh(); }

World::~World() {
  // Runs while the systems still exist, because freeing components and clearing the scene both
  // call into them.
  clear();
  // Newest first, each leaving the lookup before it goes, so a system that reaches an older one
  // while it shuts down finds it alive or not at all.
  while (!systems_.empty()) {
    WorldSystem* last = systems_.back().get();
    for (auto it = systemByType_.begin(); it != systemByType_.end(); ++it)
      if (it->second == last) {
        systemByType_.erase(it);
        break;
      }
    systems_.pop_back();
  }
}

GameObject& World::createObject(const std::string& name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, name));
  GameObject& o = *objects_.back();
  // Keeps the local pose, so a new child starts at its parent's origin rather than the world's.
  if (parent) o.transform().setParent(parent, false);
  return o;
}

// Marks the whole subtree and takes its components out of the type lists at once, while the memory
// stays until freeDestroyed. Pointers held by code still running in this frame therefore remain
// usable.
void World::markTree(GameObject& o) {
  o.markDestroyed();
  for (auto& c : o.components()) {
    c->markDestroyed();
    relist(*c);
  }
  for (Transform* child : o.transform().children()) markTree(child->gameObject());
}

// Swapping hands the log over without copying and leaves the caller's emptied buffer for the next
// entries. Clearing each flag lets that node be logged again; nodes that have since gone resolve
// to null and are skipped.
void World::takeMoveLog(std::vector<Ref<Transform>>& into) {
  into.clear();
  into.swap(moveLog_);
  for (const Ref<Transform>& node : into)
    if (Transform* t = node.get()) t->inMoveLog_ = false;
}

void World::destroy(GameObject& object) {
  markTree(object);
  destroyPending_ = true;
  structureChanged();
}

void World::destroy(Component& component) {
  component.markDestroyed();
  relist(component);
  destroyPending_ = true;
  structureChanged();
}

// Counts in scaled game time, and a negative delay means now. Repeated requests keep the earliest
// time: at time 10, asking for 5 seconds and then 2 leaves one entry at 12.
void World::destroy(GameObject& object, float delaySeconds) {
  const double at = time_.time + std::max(0.f, delaySeconds);
  Ref<GameObject> ref = object.ref();
  for (TimedRemoval& r : timedRemovals_)
    if (r.object == ref) {
      r.at = std::min(r.at, at);
      return;
    }
  timedRemovals_.push_back({ref, at});
}

void World::runTimedRemovals() {
  for (size_t i = 0; i < timedRemovals_.size();) {
    GameObject* o = timedRemovals_[i].object.get();
    if (o && timedRemovals_[i].at > time_.time) {
      ++i;
      continue;
    }
    if (o && !o->destroyed()) destroy(*o);
    // The next entry slides into this index, so i isn't advanced. Entries whose object has already
    // gone are dropped here too.
    timedRemovals_.erase(timedRemovals_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// components_ is in join order, so the new list starts out sorted, as the binary search in relist
// requires. Each list has its own allocation, which keeps the pointer in typeListByType_ valid
// when typeLists_ grows.
World::TypeList& World::makeTypeList(std::type_index type, bool (*matches)(const Component&)) {
  auto list = std::make_unique<TypeList>();
  list->matches = matches;
  for (Component* c : components_)
    if (c->listed && matches(*c)) list->members.push_back(c);
  TypeList& made = *list;
  typeListByType_[type] = &made;
  typeLists_.push_back(std::move(list));
  return made;
}

// Brings the type lists in line with the component's state, so call it after changing wasActive or
// marking it destroyed. The listed flag makes repeated calls harmless and prevents double entries.
void World::relist(Component& c) {
  bool wanted = c.wasActive && !c.destroyed();
  if (wanted == c.listed) return;
  c.listed = wanted;
  auto byJoinOrder = [](const Component* a, const Component* b) { return a->joinOrder < b->joinOrder; };
  for (auto& list : typeLists_) {
    if (!list->matches(c)) continue;
    auto& members = list->members;
    // Join numbers differ for each component, so this finds either its own entry or the place to
    // insert it. With members 2, 5 and 9, component 7 goes before 9.
    auto at = std::lower_bound(members.begin(), members.end(), &c, byJoinOrder);
    if (wanted)
      members.insert(at, &c);
    else if (at != members.end() && *at == &c)
      members.erase(at);
  }
}

namespace {
// First pass of a copy: builds the objects and components and records which copy stands for which
// original. Field values are left to instantiate, since a field may refer to something further
// down the tree that has no copy yet.
GameObject& cloneTree(World& world, GameObject& original, Transform* parent, CloneMap& map) {
  GameObject& copy = world.createObject(original.name(), parent);
  map.objects[&original] = &copy;
  copy.setTag(original.tag());
  copy.setActive(original.activeSelf());
  Transform& t = copy.transform();
  t.setLocalPosition(original.transform().localPosition());
  t.setLocalRotation(original.transform().localRotation());
  t.setLocalScale(original.transform().localScale());
  for (auto& c : original.components()) {
    if (c->destroyed()) continue;
    if (!c->type()) {
      Log::warning("host", "cannot copy unregistered component " + c->typeName() + " on '" + original.name() + "'");
      continue;
    }
    auto made = c->type()->create();
    Component* raw = made.get();
    copy.adoptComponent(std::move(made));
    raw->setEnabled(c->enabled());
    map.components[c.get()] = raw;
  }
  for (Transform* child : original.transform().children())
    if (!child->gameObject().destroyed()) cloneTree(world, child->gameObject(), &t, map);
  return copy;
}
}  // namespace

GameObject& World::instantiate(GameObject& original, Transform* parent) {
  // Holds back creation hooks until the fields are filled in; without it they would see default
  // values.
  beginLoad();
  CloneMap map;
  Transform* keepParent = parent;
  GameObject& copy = cloneTree(*this, original, keepParent, map);
  // The copy becomes a root, so the original's local pose would be wrong if it had a parent. World
  // position and rotation are carried over; scale stays the local one.
  if (!parent) {
    copy.transform().setPosition(original.transform().position());
    copy.transform().setRotation(original.transform().rotation());
  }
  // Runs once the map covers the whole tree, so each field copier can look up the counterpart of
  // any copied object or component.
  for (auto& [from, to] : map.components)
    for (auto& f : from->type()->fields) f.copy(*to, *from, map);
  endLoad();
  return copy;
}

// Returns the earliest created match, because objects_ stays in creation order. Inactive objects
// are passed over, unlike in find.
GameObject* World::findWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

GameObject* World::find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string root = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->transform().parent() || o->destroyed() || o->name() != root) continue;
    if (slash == std::string::npos) return o.get();
    // Several roots may share a name, so a failed search below one moves on to the next.
    if (Transform* t = o->transform().find(std::string_view(path).substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->destroyed()) out.push_back(o.get());
  return out;
}

void World::registerComponent(Component& c) {
  // Assigned before activation, because relist sorts by it.
  c.joinOrder = nextJoinOrder_++;
  components_.push_back(&c);
  structureChanged();
  if (loadDepth_ > 0)
    pendingCreate_.push_back(&c);
  else
    componentActiveMaybeChanged(c);
}

// Compares the state a component should have with the one last reported and calls hooks only on a
// change. Creation happens the first time its object is active, even if the component itself is
// disabled.
void World::componentActiveMaybeChanged(Component& c) {
  if (loadDepth_ > 0 && !c.created) return;
  bool objectActive = c.gameObject().activeInHierarchy() && !c.destroyed();
  if (!c.created) {
    if (!objectActive) return;
    c.created = true;
    guarded(c, "creation", [&] { c.onCreate(); });
  }
  // onCreate may have disabled or destroyed the component, so both are read again here.
  bool active = objectActive && c.enabled() && !c.destroyed();
  if (active == c.wasActive) return;
  // Stored before the hook runs, so a nested call from inside it sees no change and returns.
  c.wasActive = active;
  relist(c);
  structureChanged();
  guarded(c, active ? "activation" : "deactivation", [&] { c.onActiveChanged(active); });
}

void World::beginLoad() { ++loadDepth_; }

// Loads nest, and only the outermost end releases the queue. The queue is moved out first, so a
// hook that opens another load fills a fresh one instead of the one being walked.
void World::endLoad() {
  if (loadDepth_ == 0 || --loadDepth_ > 0) return;
  auto pending = std::move(pendingCreate_);
  pendingCreate_.clear();
  for (Component* c : pending)
    if (!c->destroyed()) componentActiveMaybeChanged(*c);
}

void World::logHookError(Component& c, const char* hook, const char* what) {
  Log::error("host", c.typeName() + " on '" + c.gameObject().name() + "' (" + hook + "): " + what);
}

namespace {
// Physics, frame and late steps go to components that are active and have had their
// before-first-frame hook, so one made in the middle of a frame joins from the next frame on.
bool takesSteps(const Component* c) { return c->wasActive && c->firstFrameDone && !c->destroyed(); }
}  // namespace

void World::runFirstFrames() {
  // The count is fixed up front, so components added by a hook wait for the next frame. Indexing
  // is needed because adding can reallocate the vector.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->firstFrameDone || !c->wasActive || c->destroyed()) continue;
    // Set before the call, so the hook runs once even if it fails.
    c->firstFrameDone = true;
    guarded(*c, "before first frame", [&] { c->onFirstFrame(); });
  }
}

void World::tick(float dt) {
  // Written as a negated test so that NaN fails it too; negative and infinite values also become
  // 0.
  if (!(dt >= 0.f) || !std::isfinite(dt)) dt = 0.f;
  input_.update(dt);
  time_.unscaledDelta = dt;
  time_.delta = dt * time_.timeScale;
  time_.unscaledTime += dt;
  time_.time += time_.delta;

  runFirstFrames();
  for (size_t s = 0; s < systems_.size(); ++s) systems_[s]->frameStart();

  // Leftover time carries into later frames. With a 0.02 step and a 0.05 delta, two steps run and
  // 0.01 remains; the small tolerance keeps rounding from losing a step that is just due.
  accumulator_ += time_.delta;
  const double step = time_.fixedDelta;
  int steps = 0;
  if (step > 0.0) {
    while (accumulator_ + 1e-9 >= step && steps < time_.maxPhysicsStepsPerFrame) {
      time_.inPhysicsStep = true;
      const float frameDelta = time_.delta;
      // Hooks that read the delta during a physics step must see the step length. The frame's own
      // value is put back afterwards.
      time_.delta = static_cast<float>(step);
      size_t n = components_.size();
      for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (takesSteps(c)) guarded(*c, "physics step", [&] { c->onPhysicsStep(); });
      }
      for (size_t s = 0; s < systems_.size(); ++s) systems_[s]->physicsStep(static_cast<float>(step));
      time_.delta = frameDelta;
      time_.inPhysicsStep = false;
      accumulator_ -= step;
      ++steps;
    }
    // Past the cap the backlog is dropped, so a slow frame never snowballs.
    if (accumulator_ + 1e-9 >= step) accumulator_ = std::fmod(accumulator_, step);
  }

  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (takesSteps(c)) guarded(*c, "frame step", [&] { c->onFrame(); });
  }
  runRoutines();
  // Comes before the late phase, so objects whose time is up get no late hook in this frame.
  runTimedRemovals();
  n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (takesSteps(c)) guarded(*c, "late phase", [&] { c->onLateFrame(); });
  }
  for (size_t s = 0; s < systems_.size(); ++s) systems_[s]->afterLatePhase();
  for (size_t s = 0; s < systems_.size(); ++s) systems_[s]->render();

  // Freeing waits until the hooks and systems have finished, so none of them loses a component in
  // the middle of a loop.
  if (destroyPending_) freeDestroyed();

  if (hasSceneRequest_) {
    // The flag is cleared and the request copied first, so a listener, closing hook or loader can
    // request another scene for the next frame.
    hasSceneRequest_ = false;
    SceneRequest request = sceneRequest_;
    std::string refusal = sceneCheck_ ? sceneCheck_(request) : "";
    // The check comes before anything is torn down, so a refused request leaves the current scene
    // intact.
    if (!refusal.empty()) {
      Log::error("content", refusal + "; staying in this scene");
    } else {
      // Listeners run while the old scene's objects still exist; clear then removes them before
      // the loader fills the world.
      notifySceneChange();
      clear();
      if (sceneLoader_)
        sceneLoader_(*this, request);
      else
        Log::error("host", "no scene loader: cannot load scene " +
                               (request.buildIndex >= 0 ? std::to_string(request.buildIndex) : "\"" + request.name + "\""));
    }
  }
  // This frame's presses, releases, mouse movement and pointer events end with it.
  input_.newFrame();
  ++time_.frameCount;
}

void World::registerRoutine(Component& owner, const std::string& name, Routine routine) {
  if (!routine.valid()) return;
  // The routine has already run up to its first wait; an error there belongs to the caller's hook.
  if (routine.done()) {
    if (auto error = routine.promise().error) std::rethrow_exception(error);
    return;
  }
  // Scheduled before the move into the vector, since the routine is already suspended at its first
  // wait.
  RoutineEntry e{&owner, owner.slot(), name, std::move(routine)};
  scheduleRoutine(e);
  routines_.push_back(std::move(e));
}

// Turns the wait just recorded into an absolute due point. At time 10, a wait of 0.35 seconds is
// due at 10.35; a frame wait begun in frame 7 is due in frame 8.
void World::scheduleRoutine(RoutineEntry& e) {
  auto& p = e.routine.promise();
  if (p.wait == Routine::promise_type::Wait::Seconds)
    e.resumeAt = time_.time + p.seconds;
  else
    e.resumeFrame = time_.frameCount + 1;
}

void World::runRoutines() {
  // Routines started by a resumed one lie beyond this count and wait for a later frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    // An inactive object's routine is held, not ended, and its due time doesn't shift, so an
    // overdue one resumes as soon as the object is active again. The component's own enabled flag
    // isn't consulted.
    if (e.stopped || e.owner->destroyed() || !e.owner->gameObject().activeInHierarchy()) continue;
    auto& p = e.routine.promise();
    bool due = p.wait == Routine::promise_type::Wait::Seconds ? time_.time + 1e-7 >= e.resumeAt
                                                             : time_.frameCount >= e.resumeFrame;
    if (!due) continue;
    Component* owner = e.owner;
    // Resuming may start new routines, which can move the vector: keep the routine by index.
    routines_[i].routine.resume();
    RoutineEntry& after = routines_[i];
    if (after.routine.promise().error) {
      auto error = after.routine.promise().error;
      after.stopped = true;
      // Rethrown inside guarded so that a routine's error takes the same path as a hook's. The
      // routine is already marked stopped and won't be resumed.
      guarded(*owner, "routine", [&] { std::rethrow_exception(error); });
      continue;
    }
    if (after.routine.done())
      after.stopped = true;
    else
      scheduleRoutine(after);
  }
  // Removal waits until the loop is done, because erasing earlier would shift the indexes it
  // relies on.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.stopped; }),
                  routines_.end());
}

// A null name stops all of the owner's routines. Entries are only marked, since a routine may stop
// itself while running and destroying its frame at that point would be invalid.
void World::stopRoutines(const Component& owner, const std::string* name) {
  for (auto& e : routines_)
    if (e.owner == &owner && (!name || e.name == *name)) e.stopped = true;
}

bool World::routineRunning(const Component& owner, const std::string& name) const {
  for (auto& e : routines_)
    if (e.owner == &owner && e.name == name && !e.stopped) return true;
  return false;
}

void World::freeDestroyed() {
  destroyPending_ = false;
  structureChanged();
  // Components first: their hooks may still look at their objects.
  std::vector<Component*> doomed;
  // Gathered first because the hooks below can register components and reallocate components_.
  for (Component* c : components_)
    if (c->destroyed()) doomed.push_back(c);
  for (Component* c : doomed) {
    // An active component hears of its deactivation before its destruction. One that never had its
    // creation hook gets no destruction hook either.
    if (c->wasActive) {
      c->wasActive = false;
      relist(*c);
      guarded(*c, "deactivation", [&] { c->onActiveChanged(false); });
    }
    if (c->created) guarded(*c, "destruction", [&] { c->onDestroy(); });
    for (auto& s : systems_) s->componentFreed(*c);
    stopRoutines(*c, nullptr);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.stopped; }),
                  routines_.end());
  components_.erase(std::remove_if(components_.begin(), components_.end(), [](Component* c) { return c->destroyed(); }),
                    components_.end());
  pendingCreate_.erase(std::remove_if(pendingCreate_.begin(), pendingCreate_.end(), [](Component* c) { return c->destroyed(); }),
                       pendingCreate_.end());
  // Comes after the world's own lists have dropped these pointers.
  for (Component* c : doomed) c->gameObject().removeComponent(c);

  std::vector<std::unique_ptr<GameObject>> freed;
  // The stable form keeps survivors in creation order, on which the find functions depend for
  // their first match.
  auto keep = std::stable_partition(objects_.begin(), objects_.end(), [](const std::unique_ptr<GameObject>& o) { return !o->destroyed(); });
  for (auto it = keep; it != objects_.end(); ++it) freed.push_back(std::move(*it));
  objects_.erase(keep, objects_.end());
  // Children go with their parents, so only a freed object's link to a surviving parent remains.
  for (auto& o : freed)
    if (Transform* p = o->transform().parent(); p && !p->gameObject().destroyed()) o->transform().setParent(nullptr, false);
  freed.clear();
}

// Empties the scene at once instead of waiting for the end of a tick. Routines go first, while the
// components they belong to still exist, and systems are told last, when the old objects are gone.
void World::clear() {
  for (auto& o : objects_) markTree(*o);
  routines_.clear();
  timedRemovals_.clear();
  freeDestroyed();
  accumulator_ = 0.0;
  for (auto& s : systems_) s->sceneCleared();
}

// A later request in the same frame replaces an earlier one. The load itself waits for the end of
// tick, so the calling hook's objects survive until then.
void World::requestScene(int buildIndex) {
  hasSceneRequest_ = true;
  sceneRequest_ = {buildIndex, ""};
}

void World::requestScene(const std::string& name) {
  hasSceneRequest_ = true;
  // Index -1 marks a request made by name.
  sceneRequest_ = {-1, name};
}

void World::setActiveScene(int index, std::string name) {
  activeSceneIndex_ = index;
  activeSceneName_ = std::move(name);
}

void World::addSceneChangeListener(std::function<void()> listener) { sceneChangeListeners_.push_back(std::move(listener)); }

void World::notifySceneChange() {
  for (auto& l : sceneChangeListeners_) l();
}

void World::openLink(const std::string& url) {
  if (linkOpener)
    linkOpener(url);
  else
    Log::info("host", "open link: " + url);
}

}  // namespace ly
