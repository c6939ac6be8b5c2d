/*
 * Builds the crane's info panel in code and lets a test reach registered fields by name.
 * buildPanel registers the components first, then hangs one image or text child under the panel
 * object for each reference it fills, and last sets the numeric fields. FieldAccess finds a field
 * through the component's own type, so the same calls work on other registered components too.
 */
#pragma once
// The crane HUD built in code: the panel with its images and texts, as the crane scene lays it out.
#include <string>

#include "app/Components.h"
#include "crane/InfoPanelCrane.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace ly {

inline constexpr float kFrame = 1.f / 60.f;

// Reads and writes registered fields by name, as a scene file or the runner would.
struct FieldAccess : LoadContext {
  // No scene stands behind this context, so an object name looked up through it gives null.
  GameObject* resolve(const std::string&) override { return nullptr; }
  // Runs the work at once, so whatever a field defers is done before set returns.
  void defer(std::function<void()> fn) override { fn(); }
  static const FieldInfo& info(Component& c, const std::string& name) {
    const FieldInfo* f = c.type()->field(name);
    // An unknown name throws with that name in the message, instead of dereferencing null.
    if (!f) throw std::runtime_error("no field " + name);
    return *f;
  }
  static void set(Component& c, const std::string& name, const Json& value) {
    FieldAccess ctx;
    info(c, name).set(c, value, ctx);
  }
  static Json get(Component& c, const std::string& name) { return info(c, name).get(c); }
};

// The panel belongs to the given world, which must outlive the returned reference.
inline InfoPanelCrane& buildPanel(World& world) {
  registerAllComponents();
  GameObject& o = world.createObject("Panel");
  InfoPanelCrane* panel = &o.addComponent<InfoPanelCrane>();
  auto image = [&](const char* name) {
    return world.createObject(name, &o.transform()).addComponent<Image>().refAs<Image>();
  };
  auto text = [&](const char* name) {
    Text& t = world.createObject(name, &o.transform()).addComponent<Text>();
    t.text = "0";
    return t.refAs<Text>();
  };
  panel->panelCraneIm = image("Background");
  panel->panelCraneRot = image("Slew");
  panel->panelArrowPos1 = image("Extension");
  panel->panelArrowPos2 = image("Angle");
  panel->panelCraneImage = image("Icon");
  panel->panelCraneBot = image("IconBottom");
  panel->textRotation = text("SlewText");
  panel->textPosition1 = text("ExtensionText");
  panel->textPosition2 = text("AngleText");
  panel->textStartCrane = text("PowerText");
  panel->speesRotation = 30.f;
  panel->arrowPos1 = 208.3227f;
  panel->speesArrowPos1 = 20.f;
  panel->arrowPos2 = 87.3f;
  panel->speesArrowPos2 = 20.f;
  return *panel;
}

}  // namespace ly
