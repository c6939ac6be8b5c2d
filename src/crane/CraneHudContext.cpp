/*
 * Picks which HUD controls are visible and which state each switch shows, working from the crane's
 * flags and the power component's engine and light queries. Nothing is remembered between frames:
 * each late frame reads the state afresh and pushes it out through three small helpers, so a
 * change made elsewhere needs no notification. The helpers skip unset references, but the crane
 * and power references are used unchecked and must both be set.
 */
#include "crane/CraneHudContext.h"

#include "crane/CraneController.h"
#include "crane/ONOFFTruckCrane.h"
#include "crane/Props.h"
#include "crane/ToggleLook.h"
#include "host/core/Registry.h"

namespace ly {

namespace {

// Writes only on a difference, so calling this every frame does not reactivate objects that are
// already right. An empty list does nothing.
void showAll(const List<Ref<GameObject>>& objects, bool shown) {
  for (const Ref<GameObject>& object : objects)
    if (object && object->activeSelf() != shown) object->setActive(shown);
}

void show(const Ref<GameObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->setActive(shown);
}

void look(const Ref<ToggleLook>& toggle, bool on) {
  if (toggle) toggle->show(on);
}

}  // namespace

void CraneHudContext::describe(TypeBuilder<CraneHudContext>& t) {
  t.about("Shows the driving controls while driving and the crane controls while crane power is on, and each switch's state.");
  t.field("power", &CraneHudContext::power).about("the electrics whose engines and crane power pick the controls")
      .field("crane", &CraneHudContext::crane).about("the crane whose power and hook the switches show")
      .field("drivingControls", &CraneHudContext::drivingControls).about("shown while crane power is off")
      .field("craneControls", &CraneHudContext::craneControls).about("shown while crane power is on")
      .field("craneReadyControls", &CraneHudContext::craneReadyControls)
          .about("shown while the crane truck's engine runs and crane power is off")
      .field("truckControls", &CraneHudContext::truckControls).about("shown while the truck's engine runs")
      .field("stowedHookControls", &CraneHudContext::stowedHookControls)
          .about("shown while crane power is on and the hook is stowed")
      .field("hangingHookControls", &CraneHudContext::hangingHookControls)
          .about("shown while crane power is on and the hook is out")
      .field("craneTruckEngine", &CraneHudContext::craneTruckEngine)
          .about("the crane truck's engine switch, hidden while the truck's engine runs")
      .field("truckEngine", &CraneHudContext::truckEngine)
          .about("the truck's engine switch, hidden while the crane truck's engine runs")
      .field("cargo", &CraneHudContext::cargo).about("the loads the hook may carry")
      .field("tiedControls", &CraneHudContext::tiedControls).about("shown while one of the cargo hangs tied")
      .field("craneTruckEngineLook", &CraneHudContext::craneTruckEngineLook).about("shows the crane truck's engine")
      .field("truckEngineLook", &CraneHudContext::truckEngineLook).about("shows the truck's engine")
      .field("lightsLook", &CraneHudContext::lightsLook).about("shows the headlights")
      .field("indicatorsLook", &CraneHudContext::indicatorsLook).about("shows the turn indicators");
}

// A load counts as tied when its cargoCapture_Bool is false, the reverse of what the flag's name
// suggests. Unset entries are skipped, and an empty list gives false.
bool CraneHudContext::anyTied() const {
  for (const Ref<Props>& load : cargo)
    if (load && !load->cargoCapture_Bool) return true;
  return false;
}

void CraneHudContext::onLateFrame() {
  const bool craneWork = crane->onOffCrane_Bool;
  const bool hookOut = !crane->onHook_Bool;
  const bool craneEngine = power->craneEngineRunning();
  const bool truckEngineOn = power->truckEngineRunning();
  // These calls run in order and each sets its objects outright, so an object put in two lists
  // follows the later call whenever their conditions differ.
  showAll(drivingControls, !craneWork);
  showAll(craneControls, craneWork);
  showAll(craneReadyControls, craneEngine && !craneWork);
  showAll(truckControls, truckEngineOn);
  // With power on and onHook_Bool true, hookOut is false, so the stowed set shows and the hanging
  // set hides. With power off both sets hide, wherever the hook is.
  showAll(stowedHookControls, craneWork && !hookOut);
  showAll(hangingHookControls, craneWork && hookOut);
  // Each engine switch depends on the other engine: with both stopped both switches show, and once
  // one engine runs only its own switch stays.
  show(craneTruckEngine, !truckEngineOn);
  show(truckEngine, !craneEngine);
  showAll(tiedControls, anyTied());
  look(craneTruckEngineLook, craneEngine);
  look(truckEngineLook, truckEngineOn);
  look(lightsLook, power->headlightsOn());
  look(indicatorsLook, power->indicatorsOn());
}

}  // namespace ly
