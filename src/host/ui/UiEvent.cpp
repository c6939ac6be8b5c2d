/*
 * Carries a control's event to the handlers bound in content and the listeners added in code, and
 * reads, writes and clones those bindings. A firing turns its packed arguments into one JSON array
 * for the bindings, while listeners receive the packed tuple itself. A binding is read in two
 * steps: its form is checked at once, and its target and handler are looked up in a deferred call.
 * Both kinds of receiver run inside the world's guard.
 */
#include "host/ui/UiEvent.h"

#include "host/core/World.h"
#include "host/ui/UiEventFields.h"

namespace ly {

struct EventValues {
  // Starts as an array, so an event without arguments passes on [] and not null.
  Json values = Json::array();
};

void addEventValue(EventValues& values, bool value) { values.values.push_back(value); }
void addEventValue(EventValues& values, float value) { values.values.push_back(value); }
void addEventValue(EventValues& values, const PointerEvent& value) {
  values.values.push_back(FieldTraits<PointerEvent>::write(value));
}

Json FieldTraits<PointerEvent>::write(const PointerEvent& e) {
  return Json{{"id", e.pointerId}, {"position", {e.position.x, e.position.y}}, {"delta", {e.delta.x, e.delta.y}}};
}

void FieldTraits<PointerEvent>::read(PointerEvent& e, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.fail(name, j);
  // Reset first, so a key left out of the content gives the default and not the previous value.
  e = {};
  // Each field extends this saved path, so an error names the field; it is put back at the end for
  // the caller.
  std::string base = ctx.pointer;
  if (j.contains("id")) {
    ctx.pointer = base + "/id";
    FieldTraits<int>::read(e.pointerId, j["id"], ctx);
  }
  if (j.contains("position")) {
    ctx.pointer = base + "/position";
    FieldTraits<Vec2>::read(e.position, j["position"], ctx);
  }
  if (j.contains("delta")) {
    ctx.pointer = base + "/delta";
    FieldTraits<Vec2>::read(e.delta, j["delta"], ctx);
  }
  ctx.pointer = base;
}

void EventBinding::invoke(const EventValues& eventValues) const {
  Component* c = target.get();
  if (!c || c->destroyed() || !c->type()) return;
  const HandlerInfo* h = c->type()->handler(handler);
  if (!h) return;
  // The binding's own arguments win over the event's: a switch turned on passes [true] to a
  // one-argument handler, but "args": ["TimeMode"] passes that instead. A handler of another arity
  // without "args" gets [].
  Json args = this->args ? this->args->values : (h->arity == 1 ? eventValues.values : Json::array());
  c->world().guarded(*c, "ui event", [&] {
    try {
      h->call(*c, args);
    } catch (const ContentError& e) {
      // Puts the handler's name before the message while still inside the guarded call.
      throw std::runtime_error(handler + ": " + e.message());
    }
  });
}

Json FieldTraits<EventBinding>::write(const EventBinding& b) {
  Json j{{"target", writeComponentRef(b.target.get())}, {"handler", b.handler}};
  if (b.args) j["args"] = b.args->values;
  return j;
}

void FieldTraits<EventBinding>::read(EventBinding& b, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.fail(name, j);
  if (!j.contains("target") || !j["target"].is_object() || !j["target"].contains("ref") || !j["target"]["ref"].is_string())
    throw ContentError(ctx.pointer + "/target", "expected a component reference {\"ref\": path, \"component\": type}");
  if (!j.contains("handler") || !j["handler"].is_string())
    throw ContentError(ctx.pointer + "/handler", "expected a handler name");
  b.handler = j["handler"].get<std::string>();
  b.args.reset();
  if (j.contains("args")) {
    if (!j["args"].is_array()) throw ContentError(ctx.pointer + "/args", "expected an array of arguments, got " + jsonKind(j["args"]));
    b.args = std::make_shared<const BindingArgs>(BindingArgs{j["args"]});
  }
  std::string pointer = ctx.pointer;
  Json target = j["target"];
  // Both b and ctx are captured by reference, so they must stay where they are until the deferred
  // call has run.
  ctx.defer([&b, target, &ctx, pointer]() {
    ctx.pointer = pointer + "/target";
    bool named = target.contains("component");
    Component* c = resolveComponentRef(target, ctx, "component with a handler \"" + b.handler + "\"",
                                       [&b, named](Component* c) {
                                         // Without a "component" key, only a component that has
                                         // this handler matches; with one, a missing handler is
                                         // reported below.
                                         return named || (c->type() && c->type()->handler(b.handler));
                                       });
    const HandlerInfo* h = c->type() ? c->type()->handler(b.handler) : nullptr;
    if (!h)
      throw ContentError(pointer + "/handler", c->typeName() + " has no handler \"" + b.handler + "\"");
    // Checked only for explicit arguments: one value for a two-argument handler fails here and not
    // when the event fires.
    if (b.args && static_cast<int>(b.args->values.size()) != h->arity)
      throw ContentError(pointer + "/args", c->typeName() + "." + b.handler + " takes " + std::to_string(h->arity) +
                                                " argument" + (h->arity == 1 ? "" : "s") + ", got " +
                                                std::to_string(b.args->values.size()));
    b.target = c->refAs<Component>();
  });
}

// The target goes through the clone map; if that yields nothing, the reference is empty and invoke
// does nothing. Copies share the arguments, which are const.
void FieldTraits<EventBinding>::copy(EventBinding& to, const EventBinding& from, const CloneMap& map) {
  Component* c = remapComponent(from.target.get(), map);
  to.target = c ? c->refAs<Component>() : Ref<Component>{};
  to.handler = from.handler;
  to.args = from.args;
}

void UiEventBase::fireErased(ValueWriter write, const void* packed, const char* what) const {
  EventValues values;
  write(packed, values);
  // Copies: a handler may bind, subscribe or clear while the event is being delivered.
  std::vector<EventBinding> bound(bindings.begin(), bindings.end());
  std::vector<Listener> listening = listeners_;
  for (auto& b : bound) b.invoke(values);
  for (auto& l : listening) {
    Component* c = l.owner.get();
    // Tested at its turn, so an owner destroyed by an earlier handler of this same event is
    // skipped.
    if (!c || c->destroyed()) continue;
    c->world().guarded(*c, what, [&] { l.call(packed); });
  }
}

}  // namespace ly
