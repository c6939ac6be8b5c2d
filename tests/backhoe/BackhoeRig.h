#pragma once
// The backhoe loader's working parts built in code: a world ticked by hand with exact frame
// deltas, nodes to move, the hydraulic sound, keys held and handlers called as buttons would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Components.h"
#include "crane/PanelRig.h"
#include "host/audio/AudioSource.h"
#include "host/core/Log.h"
#include "host/core/World.h"

namespace ly {

// A frame delta a power of two, so that speeds of whole numbers give exact steps.
inline constexpr float kStep = 0.125f;

struct BackhoeRig {
  World world;
  GameObject& machine;
  AudioSource& sound;

  BackhoeRig()
      : machine((registerAllComponents(), world.createObject("Loader"))), sound(machine.addComponent<AudioSource>()) {
    sound.pitch = kUntouchedPitch;
  }

  // A pitch no rule sets, to tell "left alone" from "set to 1".
  static constexpr float kUntouchedPitch = 0.5f;

  Transform& node(const std::string& name, Vec3 localPosition = Vec3(0.f), Vec3 localEuler = Vec3(0.f)) {
    Transform& t = world.createObject(name, &machine.transform()).transform();
    t.setLocalPosition(localPosition);
    t.setLocalEuler(localEuler);
    return t;
  }
  static Ref<Transform> ref(Transform& t) { return t.gameObject().nodeRef(); }

  // Calls a handler by name, as a bound on-screen button does.
  static void call(Component& c, const std::string& handler) {
    const HandlerInfo* h = c.type()->handler(handler);
    if (!h) throw std::runtime_error("no handler " + handler);
    h->call(c, Json::array());
  }
  static void set(Component& c, const std::string& field, const Json& value) { FieldAccess::set(c, field, value); }
  static Json get(Component& c, const std::string& field) { return FieldAccess::get(c, field); }
  static float getX(Component& c, const std::string& field) { return get(c, field)[0].get<float>(); }
  static float getZ(Component& c, const std::string& field) { return get(c, field)[2].get<float>(); }

  void hold(KeyCode k) { world.input().setKey(k, true); }
  void let(KeyCode k) { world.input().setKey(k, false); }
  void hold(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) hold(k);
  }
  void frame() { world.tick(kStep); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
};

}  // namespace ly
