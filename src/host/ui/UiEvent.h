#pragma once
// Events of the on-screen controls. A content file binds an event to a handler of a component:
//   "onPress": [{"target": {"ref": "Crane", "component": "CraneController"}, "handler": "kolkaldir"}]
// A binding may carry its own arguments ("args": ["TimeMode"]); without them a one-argument
// handler receives the event's value (a switch's state, a slider's value, a pointer event).
// Code subscribes with listen(owner, fn); the call is skipped once the owner is gone.
// How bindings read from content is in host/ui/UiEventFields.h.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "host/core/Component.h"

namespace ly {

// The arguments a binding carries from content, and the values an event passes on (UiEvent.cpp).
struct BindingArgs;
struct EventValues;
void addEventValue(EventValues& values, bool value);
void addEventValue(EventValues& values, float value);
void addEventValue(EventValues& values, const PointerEvent& value);

struct EventBinding {
  Ref<Component> target;
  std::string handler;
  std::shared_ptr<const BindingArgs> args;  // none: pass the event's value, if the handler takes one
  // Calls the handler inside the host's guard of the target.
  void invoke(const EventValues& values) const;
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
  using ValueWriter = void (*)(const void* packed, EventValues& values);
  void fireErased(ValueWriter write, const void* packed, const char* what) const;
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
    fireErased(
        [](const void* p, EventValues& values) {
          std::apply([&values](const A&... a) { (addEventValue(values, a), ..., (void)values); },
                     *static_cast<const std::tuple<A...>*>(p));
        },
        &packed, "ui event");
  }
};

}  // namespace ly
