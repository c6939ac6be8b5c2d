/*
 * Picks a state from boolean parameters on each frame and blends the positions and opacity of
 * panels towards that state's poses. onFrame drives it: chooseState says which state is wanted,
 * enter records where the panels are now, and applyPoses moves them on from there while progress_
 * runs from 0 to 1. The entries of starts_ match the poses of the current state index by index, so
 * the two have to be kept in step. The FieldTraits specialisations read, write and clone poses and
 * states as content.
 */
#include "host/ui/Animator.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiEventFields.h"

namespace ly {

template <>
struct FieldTraits<PanelPose> {
  static constexpr const char* name = "a pose {\"panel\": {\"ref\": path}, \"position\": [x, y], \"alpha\": a}";
  static Json write(const PanelPose& p);
  static void read(PanelPose& p, const Json& j, LoadContext& ctx);
  static void copy(PanelPose& to, const PanelPose& from, const CloneMap& map);
};

template <>
struct FieldTraits<AnimatorState> {
  static constexpr const char* name = "a state {\"name\", \"when\", \"poses\", \"onEnter\"}";
  static Json write(const AnimatorState& s);
  static void read(AnimatorState& s, const Json& j, LoadContext& ctx);
  static void copy(AnimatorState& to, const AnimatorState& from, const CloneMap& map);
};

Json FieldTraits<PanelPose>::write(const PanelPose& p) {
  return Json{{"panel", FieldTraits<Ref<RectTransform>>::write(p.panel)},
              {"position", FieldTraits<Vec2>::write(p.position)},
              {"alpha", p.alpha}};
}

namespace {
// Reads one optional member of a content object, with the pointer naming it on error.
template <class T>
void readMember(T& out, const Json& j, const char* key, LoadContext& ctx) {
  // An absent key leaves the member as it was, so a newly made pose without "alpha" keeps its
  // default of 1.
  if (!j.contains(key)) return;
  std::string base = ctx.pointer;
  ctx.pointer = base + "/" + key;
  FieldTraits<T>::read(out, j[key], ctx);
  ctx.pointer = base;
}
}  // namespace

void FieldTraits<PanelPose>::read(PanelPose& p, const Json& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("panel")) ctx.fail(name, j);
  readMember(p.panel, j, "panel", ctx);
  readMember(p.position, j, "position", ctx);
  readMember(p.alpha, j, "alpha", ctx);
}

void FieldTraits<PanelPose>::copy(PanelPose& to, const PanelPose& from, const CloneMap& map) {
  FieldTraits<Ref<RectTransform>>::copy(to.panel, from.panel, map);
  to.position = from.position;
  to.alpha = from.alpha;
}

Json FieldTraits<AnimatorState>::write(const AnimatorState& s) {
  return Json{{"name", s.name},
              {"when", s.when},
              {"poses", FieldTraits<List<PanelPose>>::write(s.poses)},
              {"onEnter", FieldTraits<UiEvent<>>::write(s.onEnter)}};
}

void FieldTraits<AnimatorState>::read(AnimatorState& s, const Json& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("name")) ctx.fail(name, j);
  readMember(s.name, j, "name", ctx);
  readMember(s.when, j, "when", ctx);
  readMember(s.poses, j, "poses", ctx);
  readMember(s.onEnter, j, "onEnter", ctx);
}

void FieldTraits<AnimatorState>::copy(AnimatorState& to, const AnimatorState& from, const CloneMap& map) {
  to.name = from.name;
  to.when = from.when;
  FieldTraits<List<PanelPose>>::copy(to.poses, from.poses, map);
  FieldTraits<UiEvent<>>::copy(to.onEnter, from.onEnter, map);
}

void Animator::describe(TypeBuilder<Animator>& t) {
  t.about("An animation controller: boolean parameters pick a state, and each state slides panels to their poses.");
  t.field("parameters", &Animator::parameters)
          .about("names of the boolean parameters").field("states", &Animator::states)
          .about("states with the condition that enters each and the panel poses it holds").field("duration", &Animator::duration)
          .about("time a change of state takes to slide the panels", "s").range(0, 10);
}

// This only stores the value. The state is chosen again in the next onFrame, so several calls
// before it lead to at most one change of state.
void Animator::setBool(const std::string& parameter, bool value) {
  if (std::find(parameters.begin(), parameters.end(), parameter) == parameters.end()) {
    Log::warning("ui", "Animator on '" + gameObject().name() + "' has no parameter \"" + parameter + "\"");
    return;
  }
  values_[parameter] = value;
}

// A parameter that was never set reads as false.
bool Animator::getBool(const std::string& parameter) const {
  auto it = values_.find(parameter);
  return it != values_.end() && it->second;
}

std::string Animator::currentState() const {
  return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : std::string();
}

// List order is priority: with a default Main followed by Play and Settings, both parameters true
// gives Play and both false gives Main. The default is remembered rather than returned at once, so
// it may stand anywhere in the list. The result is -1 when nothing matches and there is no
// default.
int Animator::chooseState() const {
  int fallback = -1;
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string& when = states[i].when;
    if (when.empty()) {
      if (fallback < 0) fallback = static_cast<int>(i);
    } else if (getBool(when)) {
      return static_cast<int>(i);
    }
  }
  return fallback;
}

// The first state is taken without a slide. Its onEnter still fires, from the next onFrame,
// provided the parameters have not picked another state by then.
void Animator::onFirstFrame() { enter(chooseState(), true); }

void Animator::onFrame() {
  int next = chooseState();
  if (next != current_) enter(next, false);
  if (current_ < 0) return;
  if (progress_ < 1.f) {
    float dt = world().time().unscaledDelta;
    // With a duration of 0.3 s, a frame of 0.06 s adds 0.2, so the slide takes about five frames.
    // A duration of 0 jumps to the end instead of dividing by zero, and the cap at 1 keeps a long
    // frame from carrying panels past their poses.
    progress_ = duration > 0.f ? std::min(1.f, progress_ + dt / duration) : 1.f;
    applyPoses(progress_);
  }
  // Fires once for each entry, after the final pose has been applied. An entry cut short by
  // another change of state does not fire.
  if (progress_ >= 1.f && !entered_) {
    entered_ = true;
    states[current_].onEnter.fire();
  }
}

void Animator::enter(int state, bool immediately) {
  current_ = state;
  // With no state to go to, the panels stay where they are.
  if (state < 0) return;
  starts_.clear();
  // Starting from where each panel is now lets a change in mid-slide carry on without a jump. A
  // pose whose panel is gone still gets an entry, or the later indices would no longer match.
  for (auto& pose : states[state].poses) {
    RectTransform* panel = pose.panel.get();
    starts_.push_back(panel ? Start{panel->anchoredPosition, panel->alpha} : Start{pose.position, pose.alpha});
  }
  progress_ = immediately ? 1.f : 0.f;
  entered_ = false;
  applyPoses(progress_);
}

void Animator::applyPoses(float t) {
  // Eased in and out, so panels settle rather than stop dead.
  float s = t * t * (3.f - 2.f * t);
  auto& poses = states[current_].poses;
  for (size_t i = 0; i < poses.size() && i < starts_.size(); ++i) {
    RectTransform* panel = poses[i].panel.get();
    if (!panel) continue;
    // Sliding from x = 0 to -1400 at t = 0.25 gives s = 0.0625 * 2.5 = 0.15625, so x = -218.75.
    panel->anchoredPosition = starts_[i].position + (poses[i].position - starts_[i].position) * s;
    panel->alpha = starts_[i].alpha + (poses[i].alpha - starts_[i].alpha) * s;
  }
}

}  // namespace ly
