#pragma once
// Events of the on-screen controls. A content file binds an event to a handler of a component:
//   "onPress": [{"target": {"ref": "Crane", "component": "CraneController"}, "handler": "kolkaldir"}]
// A binding may carry its own arguments ("args": ["TimeMode"]); without them a one-argument
// handler receives the event's value (a switch's state, a slider's value, a pointer event).
// Code subscribes with listen(owner, fn); the call is skipped once the owner is gone.
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Registry.h"

namespace ly {

template <>
struct FieldTraits<PointerEvent> {
  static constexpr const char* name = "a pointer event {\"id\", \"position\", \"delta\"}";
  static Json write(const PointerEvent& e);
  static void read(PointerEvent& e, const Json& j, LoadContext& ctx);
  static void copy(PointerEvent& to, const PointerEvent& from, const CloneMap&) { to = from; }
};

struct EventBinding {
  Ref<Component> target;
  std::string handler;
  Json args;  // null: pass the event's value, if the handler takes one
  // Calls the handler inside the host's guard of the target.
  void invoke(const Json& eventArgs) const;
};

template <>
struct FieldTraits<EventBinding> {
  static constexpr const char* name = "an event binding {\"target\": {\"ref\": path, \"component\": type}, \"handler\": name}";
  static Json write(const EventBinding& b);
  static void read(EventBinding& b, const Json& j, LoadContext& ctx);
  static void copy(EventBinding& to, const EventBinding& from, const CloneMap& map);
};

// Calls bindings and listeners; owner-less helpers live in UiEvent.cpp.
class UiEventBase {
 public:
  List<EventBinding> bindings;
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void clearListeners() { listeners_.clear(); }

 protected:
  struct Listener {
    Ref<Component> owner;
    std::function<void(const void*)> call;
  };
  void fireErased(const Json& eventArgs, const void* value, const char* what) const;
  std::vector<Listener> listeners_;
};

template <class... A>
class UiEvent : public UiEventBase {
 public:
  void listen(Component& owner, std::function<void(A...)> fn) {
    listeners_.push_back({owner.refAs<Component>(), [fn = std::move(fn)](const void* packed) {
                            std::apply(fn, *static_cast<const std::tuple<A...>*>(packed));
                          }});
  }
  void fire(A... args) const {
    std::tuple<A...> packed{args...};
    Json eventArgs = Json::array({FieldTraits<std::decay_t<A>>::write(args)...});
    fireErased(eventArgs, &packed, "ui event");
  }
};

template <class... A>
struct FieldTraits<UiEvent<A...>> {
  static constexpr const char* name = "an array of event bindings";
  static Json write(const UiEvent<A...>& e) { return FieldTraits<List<EventBinding>>::write(e.bindings); }
  static void read(UiEvent<A...>& e, const Json& j, LoadContext& ctx) {
    FieldTraits<List<EventBinding>>::read(e.bindings, j, ctx);
  }
  static void copy(UiEvent<A...>& to, const UiEvent<A...>& from, const CloneMap& map) {
    FieldTraits<List<EventBinding>>::copy(to.bindings, from.bindings, map);
  }
};

}  // namespace ly
