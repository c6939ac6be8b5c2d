/*
 * Runs a small state machine over step_: each frame it asks stepDone whether the crane's state
 * meets the present step, and if so moves on and shows the next line. The steps only read the
 * crane, the power switch, the jacks and the loads; nothing here operates them. Reaching Done
 * records the guide as seen and starts a countdown, after which the panel hides and the component
 * switches itself off. Skip takes a shorter way to the same end, without the closing line.
 */
#include "crane/GuidedLift.h"

#include "crane/CraneController.h"
#include "crane/KeyController.h"
#include "crane/KeyHint.h"
#include "crane/ONOFFTruckCrane.h"
#include "crane/Props.h"
#include "host/core/Log.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/store/PreferenceKeys.h"
#include "host/store/Preferences.h"
#include "host/store/SaveStore.h"
#include "host/ui/Text.h"

namespace ly {

namespace {
// Named as the buttons' key hints name them ("1", "PgDn"), not by their code names.
std::string key(KeyCode k) { return KeyHint::capName(k); }
}  // namespace

void GuidedLift::describe(TypeBuilder<GuidedLift>& t) {
  t.about("The first lift in free mode talked through step by step, shown once and skippable.");
  t.field("keyControllerScript", &GuidedLift::keyControllerScript).about("the key bindings the lines name")
      .field("power", &GuidedLift::power).about("the power switch whose crane-truck engine the first step starts")
      .field("crane", &GuidedLift::crane).about("the crane whose power, hook and loads the steps watch")
      .field("cargo", &GuidedLift::cargo).about("the loads the lift may be made with")
      .field("outriggerJacks", &GuidedLift::outriggerJacks).about("the outrigger jacks the third step lowers")
      .field("jackDrop", &GuidedLift::jackDrop).about("how far each jack must be lowered, local", "m").range(0, 10)
      .field("liftHeight", &GuidedLift::liftHeight).about("how far a tied load must rise to count as lifted", "m")
          .range(0, 20)
      .field("text", &GuidedLift::text).about("the text the step's line shows in")
      .field("panel", &GuidedLift::panel).about("shown while the guide runs")
      .field("doneSeconds", &GuidedLift::doneSeconds).about("how long the closing line stays", "s").range(0, 30)
      .field("skipKey", &GuidedLift::skipKey).about("the key that ends the guide, as the Skip button does")
      .field("step", &GuidedLift::step_)
          .about("the step shown: 0 engine, 1 power, 2 jacks, 3 hook, 4 tie, 5 lift, 6 set down, 7 done")
          .runtime()
      .handler("Skip", &GuidedLift::Skip).about("button: end the guide for good");
}

void GuidedLift::onFirstFrame() {
  // Any stored value other than zero counts as seen. The step is set to Done as well, so step()
  // reports the guide as over.
  if (preferences(world()).get(pref::guidedLiftDone) != 0) {
    step_ = Done;
    panel->setActive(false);
    setEnabled(false);
    return;
  }
  show();
}

void GuidedLift::onFrame() {
  if (step_ == Done) {
    // Counted in unscaled time, so slowed or stopped game time does not hold the closing line on
    // the screen.
    doneLeft_ -= world().time().unscaledDelta;
    if (doneLeft_ <= 0.f) {
      panel->setActive(false);
      setEnabled(false);
    }
    return;
  }
  // Looked at before the step's own test, so a skip wins over a step met in the same frame. During
  // the closing line the key is no longer read.
  if (world().input().pressed(skipKey)) {
    Skip();
    return;
  }
  if (!stepDone()) return;
  // One step at most per frame. A player who is already ahead, with power on and the jacks down,
  // passes through those steps in successive frames.
  ++step_;
  // Tests the step just entered, so the height is taken once, in the frame the tie is noticed, and
  // the Lift step measures from it.
  if (Props* load = tiedLoad(); step_ == Lift && load) liftedFrom_ = load->transform().position().y;
  if (step_ == Done) finish();
  show();
}

bool GuidedLift::stepDone() {
  switch (step_) {
    case Engine: return power->craneEngineRunning();
    case Power: return crane->onOffCrane_Bool;
    // The drop is measured from the jack's local zero, not from where it stood at the start: with
    // jackDrop 0.3 a jack at -0.29 holds the step and one at -0.30 passes. An empty list passes at
    // once.
    case Jacks:
      for (const Ref<Transform>& jack : outriggerJacks)
        if (jack->localPosition().y > -jackDrop) return false;
      return true;
    case Hook: return !crane->onHook_Bool;
    case Tie: return tiedLoad() != nullptr;
    // From a tied height of 1.2 m and a liftHeight of 0.5 m, the load must get above 1.7 m.
    // Untying on the way does not go back to the Tie step; the step waits, and the starting height
    // stays as it was.
    case Lift: {
      const Props* load = tiedLoad();
      return load && load->transform().position().y > liftedFrom_ + liftHeight;
    }
    // Letting go is what ends this step; the load's height plays no part.
    case SetDown: return tiedLoad() == nullptr;
    default: return false;
  }
}

// The flag reads the other way round from what one might expect: a load counts as tied while its
// cargoCapture_Bool is false. With several tied, the first in the list's order is returned; with
// none, null.
Props* GuidedLift::tiedLoad() const {
  for (const Ref<Props>& load : cargo)
    if (!load->cargoCapture_Bool) return load.get();
  return nullptr;
}

std::string GuidedLift::line() const {
  // The bindings are read when a line is built, which happens on entering a step, so a key changed
  // in the middle of a step is named from the next line on.
  const KeyController& k = *keyControllerScript;
  switch (step_) {
    case Engine: return "Start the crane truck's engine: its switch, Crane truck (top right)";
    case Power: return "Switch crane power on: " + key(k.onOffCrane) + ", or the Crane switch (top right)";
    case Jacks:
      // Names the first and last chord keys as a range and the front-left lowering key for all
      // four jacks, so the wording relies on neighbouring chord keys and a shared lowering key.
      return "Lower the four outrigger jacks: hold " + key(k.supportsFL_AB) + " to " + key(k.supportsBR_AB) + " with " +
             key(k.supportsFL_A) + ", or Jacks \u25bc";
    case Hook: return "Let the hook out: " + key(k.onOffHook) + ", or the Hook switch";
    case Tie:
      return "Lower the hook onto a crate (" + key(k.hook_AB) + " + " + key(k.hookUp_A) + "), then tie it: " +
             key(k.cargoCapture);
    case Lift:
      return "Lift it: haul the rope in (" + key(k.hook_AB) + " + " + key(k.hookDown_B) + ") or raise the boom (" +
             key(k.arrowUp) + ")";
    case SetDown: return "Swing it round (" + key(k.rotationCraneLeft) + " / " + key(k.rotationCraneRight) +
                         "), set it down and untie it: " + key(k.cargoCapture);
    default: return "Well done: that is a lift. F1 lists every control";
  }
}

void GuidedLift::show() {
  // step_ counts from zero and Done is the last of the enum, so its value is also the number of
  // real steps: the first line begins "Step 1 of 7". A step added before Done raises the total by
  // itself.
  const std::string shown = step_ == Done ? line()
                                          : "Step " + std::to_string(step_ + 1) + " of " + std::to_string(int(Done)) +
                                                ": " + line();
  text->text = shown;
  panel->setActive(true);
  Log::info("guide", shown);
}

void GuidedLift::finish() {
  // Recorded on reaching the end rather than when the closing line goes, so leaving during those
  // seconds still counts as finished.
  preferences(world()).set(pref::guidedLiftDone, 1);
  doneLeft_ = doneSeconds;
}

void GuidedLift::Skip() {
  preferences(world()).set(pref::guidedLiftDone, 1);
  step_ = Done;
  panel->setActive(false);
  setEnabled(false);
}

}  // namespace ly
