#pragma once
// How pointer events, event bindings and control events read from and write to content: for the
// sources that declare event fields or handlers that take a pointer event.
#include "host/core/Registry.h"
#include "host/ui/UiEvent.h"

namespace ly {

struct BindingArgs {
  Json values;  // the binding's own "args" array
};

template <>
struct FieldTraits<PointerEvent> {
  static constexpr const char* name = "a pointer event {\"id\", \"position\", \"delta\"}";
  static Json write(const PointerEvent& e);
  static void read(PointerEvent& e, const Json& j, LoadContext& ctx);
  static void copy(PointerEvent& to, const PointerEvent& from, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<EventBinding> {
  static constexpr const char* name = "an event binding {\"target\": {\"ref\": path, \"component\": type}, \"handler\": name}";
  static Json write(const EventBinding& b);
  static void read(EventBinding& b, const Json& j, LoadContext& ctx);
  static void copy(EventBinding& to, const EventBinding& from, const CloneMap& map);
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
