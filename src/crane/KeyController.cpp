/*
 * Holds one record of key bindings that starts with the scene's keys and is overlaid with the
 * player's saved ones when the component is created. The scene's keys are set aside first, then
 * the saved text is parsed, its problems are logged, and what could be read is written into the
 * same fields. Components that read the fields afterwards get the player's choice without knowing
 * that there are two sources.
 */
#include "crane/KeyController.h"

#include "host/core/Log.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/store/SaveStore.h"

namespace ly {

// Ties each member to the name a scene uses for it. A name changed here no longer matches the
// scenes that set it, so a new binding needs its own entry and an old one keeps its spelling, odd
// or not.
void KeyController::describe(TypeBuilder<KeyController>& t) {
  t.about(
      "The key bindings record: every keyboard-driven component of a scene reads its keys here. None means no key.");
  // Telescope, rope, jacks and beams are described in groups of three: the _AB key is held as a
  // chord while _A or _B picks the direction, so supportsFL_AB with supportsFL_A lowers the
  // front-left jack. This lets groups share direction keys as long as their chord keys differ.
  // Take care with the rope: hookUp_A pays it out, which lowers the hook, and hookDown_B hauls it
  // in. The guide's lines count on the same directions, so swapping the two means changing its
  // wording as well.
  t.field("cameraOnMouse", &KeyController::cameraOnMouse)
          .about("hold: the orbit and cabin cameras stop following the mouse")
      .field("cameraCraneA_B", &KeyController::cameraCraneA_B).about("swap the orbit and the cabin camera")
      .field("beepSound", &KeyController::beepSound).about("sound the horn")
      .field("handBrake", &KeyController::handBrake).about("hold: hand brake on the rear wheels")
      .field("headlinghts", &KeyController::headlinghts)
          .about("headlights on / off (the spelling is kept: scenes name the field)")
      .field("turning", &KeyController::turning).about("turn indicators on / off")
      .field("uPTruckLift", &KeyController::uPTruckLift).about("hold: raise the truck's body on its wheels")
      .field("downTruckLift", &KeyController::downTruckLift).about("hold: lower the truck's body")
      .field("rotationCraneLeft", &KeyController::rotationCraneLeft)
          .about("hold: slew the turret clockwise seen from above (as the Slew ► button)")
      .field("rotationCraneRight", &KeyController::rotationCraneRight).about("hold: slew the turret anticlockwise seen from above (as the Slew ◄ button)")
      .field("arrowUp", &KeyController::arrowUp).about("hold: raise the boom")
      .field("arrowDown", &KeyController::arrowDown).about("hold: lower the boom")
      .field("arrowForward_A", &KeyController::arrowForward_A).about("with arrow_AB held: extend the boom")
      .field("arrowBack_B", &KeyController::arrowBack_B).about("with arrow_AB held: retract the boom")
      .field("arrow_AB", &KeyController::arrow_AB).about("chord key of the telescope keys")
      .field("hookUp_A", &KeyController::hookUp_A).about("with hook_AB held: pay the rope out")
      .field("hookDown_B", &KeyController::hookDown_B).about("with hook_AB held: haul the rope in")
      .field("hook_AB", &KeyController::hook_AB).about("chord key of the rope keys")
      .field("onOffHook", &KeyController::onOffHook).about("release the hook, or stow it with the HUD at home")
      .field("cargoCapture", &KeyController::cargoCapture).about("tie the cargo under the hook, or let it go")
      .field("rotationHookLeft", &KeyController::rotationHookLeft)
          .about("turn the hook anticlockwise (unused by the crane today)")
      .field("rotationHookRight", &KeyController::rotationHookRight).about("turn the hook clockwise (unused today)")
      .field("onOffCrane", &KeyController::onOffCrane).about("crane power on / off")
      .field("supportsFL_A", &KeyController::supportsFL_A).about("with supportsFL_AB held: lower the front-left jack")
      .field("supportsFL_B", &KeyController::supportsFL_B).about("with supportsFL_AB held: raise the front-left jack")
      .field("supportsFL_AB", &KeyController::supportsFL_AB).about("chord key of the front-left jack")
      .field("supportsFR_A", &KeyController::supportsFR_A).about("with supportsFR_AB held: lower the front-right jack")
      .field("supportsFR_B", &KeyController::supportsFR_B).about("with supportsFR_AB held: raise the front-right jack")
      .field("supportsFR_AB", &KeyController::supportsFR_AB).about("chord key of the front-right jack")
      .field("supportsBL_A", &KeyController::supportsBL_A).about("with supportsBL_AB held: lower the back-left jack")
      .field("supportsBL_B", &KeyController::supportsBL_B).about("with supportsBL_AB held: raise the back-left jack")
      .field("supportsBL_AB", &KeyController::supportsBL_AB).about("chord key of the back-left jack")
      .field("supportsBR_A", &KeyController::supportsBR_A).about("with supportsBR_AB held: lower the back-right jack")
      .field("supportsBR_B", &KeyController::supportsBR_B).about("with supportsBR_AB held: raise the back-right jack")
      .field("supportsBR_AB", &KeyController::supportsBR_AB).about("chord key of the back-right jack")
      .field("supportsLiftFL_A", &KeyController::supportsLiftFL_A)
          .about("with supportsLiftFL_AB held: slide the front-left beam out")
      .field("supportsLiftFL_B", &KeyController::supportsLiftFL_B)
          .about("with supportsLiftFL_AB held: slide the front-left beam in")
      .field("supportsLiftFL_AB", &KeyController::supportsLiftFL_AB).about("chord key of the front-left beam")
      .field("supportsLiftFR_A", &KeyController::supportsLiftFR_A)
          .about("with supportsLiftFR_AB held: slide the front-right beam out")
      .field("supportsLiftFR_B", &KeyController::supportsLiftFR_B)
          .about("with supportsLiftFR_AB held: slide the front-right beam in")
      .field("supportsLiftFR_AB", &KeyController::supportsLiftFR_AB).about("chord key of the front-right beam")
      .field("supportsLiftBL_A", &KeyController::supportsLiftBL_A)
          .about("with supportsLiftBL_AB held: slide the back-left beam out")
      .field("supportsLiftBL_B", &KeyController::supportsLiftBL_B)
          .about("with supportsLiftBL_AB held: slide the back-left beam in")
      .field("supportsLiftBL_AB", &KeyController::supportsLiftBL_AB).about("chord key of the back-left beam")
      .field("supportsLiftBR_A", &KeyController::supportsLiftBR_A)
          .about("with supportsLiftBR_AB held: slide the back-right beam out")
      .field("supportsLiftBR_B", &KeyController::supportsLiftBR_B)
          .about("with supportsLiftBR_AB held: slide the back-right beam in")
      .field("supportsLiftBR_AB", &KeyController::supportsLiftBR_AB).about("chord key of the back-right beam")
      .field("joinTrailer", &KeyController::joinTrailer).about("couple or uncouple the trailer")
      .field("openTrailer", &KeyController::openTrailer).about("open or close the trailer");
}

// Done at creation rather than on the first frame, so that components which look up their keys
// from their first frame on find the final bindings.
void KeyController::onCreate() {
  // Has to come before apply, which writes over the fields this reads; afterwards the scene's own
  // keys could no longer be told from the player's.
  sceneKeys_ = PlayerKeys::of(*this);
  // Gathers what parse could not use, so that one bad entry neither stops the start nor costs the
  // player the other bindings.
  std::vector<std::string> problems;
  PlayerKeys::Keys mine = PlayerKeys::parse(preferences(world()).get(pref::keyBindings), &problems);
  // One warning for each problem, so several bad entries can be told apart in the log. With
  // nothing to report the loop writes nothing.
  for (const std::string& p : problems) Log::warning("crane", "the saved key bindings: " + p + "; that one is left out");
  // Writes into this object's own fields, so whoever holds a reference to the record sees the new
  // keys with no further call. A component that had copied a key out before this point would keep
  // the scene's.
  PlayerKeys::apply(*this, mine);
}

}  // namespace ly
