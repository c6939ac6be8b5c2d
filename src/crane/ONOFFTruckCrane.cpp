/*
 * Switches two vehicles' engines, crane power, cameras, lights and the trailer body, from keys
 * polled every frame and from button handlers. Many flags are inverted: they are true while the
 * thing is off, or say what the next press will do. The onBlock flags keep the engines exclusive,
 * as each start clears its own flag and the other start tests it. The startEngineIE_Sound flags
 * tell the start routine, headlights and indicators which vehicle is running. A timed routine
 * plays the engine sounds and another does the blinking.
 */
#include "crane/ONOFFTruckCrane.h"

#include "cameras/CameraOrbitCar.h"
#include "crane/CraneController.h"
#include "crane/InfoPanelCrane.h"
#include "crane/KeyController.h"
#include "host/audio/AudioSource.h"
#include "host/audio/ClipField.h"
#include "host/core/Log.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/MaterialField.h"
#include "host/ui/Image.h"
#include "shell/HintLine.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerTruck.h"
#include "vehicles/Trailer.h"

namespace ly {

namespace {
const Color kLit{255, 255, 255, 255};
// The same white at an alpha of 50 out of 255, about a fifth of full opacity.
const Color kDim{255, 255, 255, 50};
constexpr float kRunningSoundDelay = 0.5f;  // seconds from the start sound to the running sound
constexpr float kBlinkPhase = 0.35f;        // seconds
constexpr float kCraneWorkIdlePitch = 0.75f;
constexpr float kDrivingIdlePitch = 1.f;

void enableLamps(List<Ref<Light>>& lamps, bool enabled) {
  for (Ref<Light>& lamp : lamps) lamp->setEnabled(enabled);
}

// Elements 0 and 1 are the two headlights of a vehicle.
void enableHeadlights(List<Ref<Light>>& lights, bool enabled) {
  // The list must hold at least two lamps; further ones are left as they are.
  lights[0]->setEnabled(enabled);
  lights[1]->setEnabled(enabled);
}

void setEmission(const MaterialPtr& material, bool on) {
  // HeadlightsOFF passes both vehicles' materials whichever one runs, so a scene needs both set.
  if (!material) throw MissingReference("material is not set");
  if (on)
    material->enableKeyword(kEmissionKeyword);
  else
    material->disableKeyword(kEmissionKeyword);
}
}  // namespace

void ONOFFTruckCrane::describe(TypeBuilder<ONOFFTruckCrane>& t) {
  t.about(
      "The electrics of a crane scene's vehicles: engine start and stop (one runs at a time), crane power (vinc), the camera swap, headlights and turn indicators.");
  using C = ONOFFTruckCrane;
  t.field("keyControllerScript", &C::keyControllerScript).about("the key bindings record")
      .field("startEngine", &C::startEngine).about("clip played when an engine starts")
      .field("stopEngine", &C::stopEngine).about("clip played when an engine stops")
      .field("startEngineIE_Bool", &C::startEngineIE_Bool)
          .about("the start routine still has to play its sounds").runtime()
      .field("cameraCranTruck", &C::cameraCranTruck)
          .about("the orbit camera; its audio source plays the start, stop and tick sounds")
      .field("camCabine", &C::camCabine).about("the cabin camera the swap turns on")
      .field("camHook", &C::camHook)
          .about("optional: the hook camera, next in the swap after the cabin and on its own key and button")
      .field("hookCameraKey", &C::hookCameraKey).about("the hook camera's own key: to it, or from it back to the orbit camera")
      .field("onCameraHook_", &C::onCameraHook_).about("the hook camera is the one rendering").runtime()
      .field("cameraOrbitCarScript", &C::cameraOrbitCarScript)
          .about("the orbit camera component whose target follows the running vehicle")
      .field("materialTruck", &C::materialTruck).about("the truck's lamp material, lit with the truck's headlights")
      .field("headlights_Truck", &C::headlights_Truck).about("the truck's headlight beams")
      .field("turnIndicatorTruck", &C::turnIndicatorTruck).about("the truck's indicator lamps")
      .field("carControllerTruck", &C::carControllerTruck).about("the truck's drive, enabled while its engine runs")
      .field("sound_Truck", &C::sound_Truck).about("the truck's engine sound")
      .field("startEngineIE_Sound_Truck", &C::startEngineIE_Sound_Truck).about("the truck engine runs").runtime()
      .field("startTruck_Bool", &C::startTruck_Bool).about("the truck engine is off").runtime()
      .field("onBlockTruck_Bool", &C::onBlockTruck_Bool)
          .about("the truck engine is off, so the crane truck may start").runtime()
      .field("com1", &C::com1)
          .about("the truck's fifth-wheel object; its collider is on only while the truck engine runs")
      .field("dop1", &C::dop1).about("part of the truck's semi-trailer set-up, put away for the second trailer body")
      .field("dop2", &C::dop2).about("the other part of the semi-trailer set-up")
      .field("trailer2", &C::trailer2).about("the second trailer body, brought in by the swap")
      .field("OnTrailer2_Bool", &C::OnTrailer2_Bool).about("the second trailer body is not in use").runtime()
      .field("trailerTruck", &C::trailerTruck)
          .about("the semi-trailer's coupling: the swap waits until it is uncoupled")
      .field("trailer2Image", &C::trailer2Image).about("the trailer icon")
      .field("iconFrame", &C::iconFrame).about("the frame of the trailer icon")
      .field("OnImageOnTraile2", &C::OnImageOnTraile2).about("the trailer icon is hidden").runtime()
      .field("materialCrane", &C::materialCrane).about("the crane truck's lamp material")
      .field("headlights_Crane", &C::headlights_Crane).about("the crane truck's headlight beams")
      .field("turnIndicatorCrane", &C::turnIndicatorCrane).about("the crane truck's indicator lamps")
      .field("carControllerCrane", &C::carControllerCrane).about("the crane truck's drive")
      .field("sound_Crane", &C::sound_Crane).about("the crane truck's engine sound")
      .field("startEngineIE_Sound_Crane", &C::startEngineIE_Sound_Crane).about("the crane-truck engine runs").runtime()
      .field("startCrane_Bool", &C::startCrane_Bool).about("the crane-truck engine is off").runtime()
      .field("onBlockCrane_Bool", &C::onBlockCrane_Bool)
          .about("the crane-truck engine is off, so the truck may start").runtime()
      .field("keyOnCrane_Bool", &C::keyOnCrane_Bool)
          .about("the power key's next press switches crane power on").runtime()
      .field("craneControllerScript", &C::craneControllerScript).about("the crane whose power this switches")
      .field("onCameraCabine_Bool", &C::onCameraCabine_Bool).about("the orbit camera is the one rendering").runtime()
      .field("checkOoOffCraneTruck", &C::checkOoOffCraneTruck)
          .about("the hook is stowed; written every frame by the crane").runtime()
      .field("headlightsImage", &C::headlightsImage).about("HUD icon lit with the headlights")
      .field("turnIndicatorImage", &C::turnIndicatorImage).about("HUD icon blinking with the indicators")
      .field("keyHeadlights_Bool", &C::keyHeadlights_Bool)
          .about("the headlight key's next press switches the lights on").runtime()
      .field("keyTurnIndicator_Bool", &C::keyTurnIndicator_Bool)
          .about("the indicator key's next press starts the blinking").runtime()
      .field("turnIndicatorSound", &C::turnIndicatorSound).about("clip of the indicator tick")
      .field("turnIndicatorIE_Bool", &C::turnIndicatorIE_Bool).about("the next blink phase is the lit one").runtime()
      .field("turnIndicatorIE_Start_Bool", &C::turnIndicatorIE_Start_Bool)
          .about("an engine runs, so blinking may start").runtime()
      .field("craneController", &C::craneController).about("the crane the HUD and power hand over to")
      .field("InfoPanelCraneScript", &C::InfoPanelCraneScript).about("the crane HUD panel shown with crane power")
      .handler("StartTruck", &C::StartTruck).about("button: start or stop the truck's engine")
      .handler("StartCrane", &C::StartCrane).about("button: start or stop the crane truck's engine")
      .handler("kameraKanca", &C::kameraKanca).about("button: the hook camera, or from it back to the orbit camera")
      .handler("vincaktif", &C::vincaktif)
          .about("button: crane power on (vinc aktif), with the crane-truck engine running")
      .handler("vinckapali", &C::vinckapali).about("button: crane power off (vinc kapali)")
      .handler("OnTrailer2", &C::OnTrailer2)
          .about("button: swap the semi-trailer for the second trailer body (engine running, trailer uncoupled), or back")
      .handler("OnImageOnTraile", &C::OnImageOnTraile)
          .about("button: show the trailer icon and its frame (engine running), or hide them");
}

// The engine start and stop sounds and the indicator tick share this one source. It is looked up
// at each call, and a missing one is reported by name.
AudioSource& ONOFFTruckCrane::cameraAudio() const {
  AudioSource* source = cameraCranTruck->getComponent<AudioSource>();
  if (!source) throw MissingReference("the orbit camera has no audio source");
  return *source;
}

void ONOFFTruckCrane::setCom1Collider(bool enabled) {
  BoxCollider* box = com1->getComponent<BoxCollider>();
  if (!box) throw MissingReference("com1 has no box collider");
  box->setEnabled(enabled);
}

// One button both starts and stops, with three outcomes. With both engines off it starts the truck
// and clears onBlockTruck_Bool, so StartCrane then ends in its hint. With the truck running it
// stops it, without looking at the other engine. With the truck off and the crane truck running it
// only shows the hint.
void ONOFFTruckCrane::StartTruck() {
  if (startTruck_Bool && onBlockCrane_Bool) {
    // The routine may be started before the next line sets the running flag, because it reads that
    // flag only after its half-second wait.
    startRoutine("StartEngineIE", StartEngineIE());
    startEngineIE_Sound_Truck = true;
    onBlockTruck_Bool = false;
    carControllerTruck->setEnabled(true);
    // The collider of com1 follows the engine: on here, off again in the stopping branch.
    setCom1Collider(true);
    carControllerTruck->keyHorn_Bool = true;
    startTruck_Bool = false;
    // Tells the orbit camera which vehicle to follow: true for the truck, false in StartCrane for
    // the crane truck.
    cameraOrbitCarScript->cameraCraneTruck = true;
    turnIndicatorIE_Start_Bool = true;
  } else if (!startTruck_Bool) {
    carControllerTruck->setEnabled(false);
    startEngineIE_Sound_Truck = false;
    // Re-arms the start routine, which clears this flag when it finishes; without this the next
    // start would make no sound.
    startEngineIE_Bool = true;
    setCom1Collider(false);
    sound_Truck->stop();
    cameraAudio().playOneShot(stopEngine, 1.f);
    // Gives the crane truck leave to start again.
    onBlockTruck_Bool = true;
    carControllerTruck->keyHorn_Bool = false;
    startTruck_Bool = true;
    turnIndicatorIE_Start_Bool = false;
  } else {
    HintLine::show(world(), "crane", "One engine runs at a time: stop the crane truck's engine first");
  }
}

// Mirrors StartTruck with the roles swapped, and also drives the crane panel and crane power. It
// needs onBlockTruck_Bool, which is false from the truck's start until its stop.
void ONOFFTruckCrane::StartCrane() {
  if (startCrane_Bool && onBlockTruck_Bool) {
    startRoutine("StartEngineIE", StartEngineIE());
    startEngineIE_Sound_Crane = true;
    onBlockCrane_Bool = false;
    carControllerCrane->setEnabled(true);
    carControllerCrane->keyHorn_Bool = true;
    turnIndicatorIE_Start_Bool = true;
    cameraOrbitCarScript->cameraCraneTruck = false;
    InfoPanelCraneScript->PanelCrane();
    InfoPanelCraneScript->IconPanelCrane();
    // Crane power can come on together with the engine, depending on the hook flag.
    CheckONHook();
    startCrane_Bool = false;
  } else if (!startCrane_Bool) {
    carControllerCrane->setEnabled(false);
    startEngineIE_Sound_Crane = false;
    startEngineIE_Bool = true;
    sound_Crane->stop();
    cameraAudio().playOneShot(stopEngine, 1.f);
    onBlockCrane_Bool = true;
    carControllerCrane->keyHorn_Bool = false;
    turnIndicatorIE_Start_Bool = false;
    // Power is dropped with the engine, because powerKey refuses to work while the engine is off.
    craneController->onOffCrane_Bool = false;
    InfoPanelCraneScript->PanelCrane();
    InfoPanelCraneScript->IconPanelCrane();
    startCrane_Bool = true;
  } else {
    HintLine::show(world(), "crane", "One engine runs at a time: stop the truck's engine first");
  }
}

// Can only switch power on. If onHook_Bool is set, the power flag is left at whatever it was.
void ONOFFTruckCrane::CheckONHook() {
  if (!craneControllerScript->onHook_Bool) craneControllerScript->onOffCrane_Bool = true;
}

// Serves both vehicles: the start sound is common, and the running sound is chosen by the flags
// after the wait. The delay lets the start sound be heard before the running sound joins it.
Routine ONOFFTruckCrane::StartEngineIE() {
  // The flag is true when the routine still has its sounds to play, so a run that finds it false
  // ends at once.
  if (!startEngineIE_Bool) co_return;
  cameraAudio().playOneShot(startEngine, 1.f);
  co_await WaitSeconds{kRunningSoundDelay};
  if (startEngineIE_Sound_Truck) sound_Truck->play();
  if (startEngineIE_Sound_Crane) sound_Crane->play();
  startEngineIE_Bool = false;
}

// Power is written through both crane references, so both must be set. powerKey tests the engine
// and the hook before it calls this.
void ONOFFTruckCrane::vincaktif() {
  craneControllerScript->onOffCrane_Bool = true;
  // blockCarController is written with the opposite value of the power flag, here and in
  // vinckapali.
  carControllerCrane->blockCarController = false;
  // minPitch goes from 1 to 0.75 for crane work, and vinckapali puts 1 back.
  carControllerCrane->minPitch = kCraneWorkIdlePitch;
  craneController->onOffCrane_Bool = true;
  InfoPanelCraneScript->StartCraneText();
  // Makes the next press of the power key call vinckapali, also when this call came from a button.
  keyOnCrane_Bool = false;
}

// Undoes vincaktif step by step; a setting added to one of them needs its counterpart in the
// other.
void ONOFFTruckCrane::vinckapali() {
  craneControllerScript->onOffCrane_Bool = false;
  carControllerCrane->blockCarController = true;
  carControllerCrane->minPitch = kDrivingIdlePitch;
  craneController->onOffCrane_Bool = false;
  InfoPanelCraneScript->StartCraneText();
  keyOnCrane_Bool = true;
}

// OnTrailer2_Bool is true while the second body is put away, so the first branch brings it in.
// That way has two conditions, a running truck engine and an uncoupled trailer, while the way back
// has none.
void ONOFFTruckCrane::OnTrailer2() {
  if (OnTrailer2_Bool) {
    if (startTruck_Bool) {
      HintLine::show(world(), "vehicles", "Start the truck's engine first");
      // Leaving before the flag changes means the next press tries the same swap again.
      return;
    }
    // key_joinTrailer_Bool is read here as true when the trailer is uncoupled. The hint takes the
    // key's name from the bindings record, so it follows a rebinding.
    if (!trailerTruck->key_joinTrailer_Bool) {
      HintLine::show(world(), "vehicles",
                     "Uncouple the trailer (" + std::string(keyName(keyControllerScript->joinTrailer)) + ") first");
      return;
    }
    dop1->setActive(false);
    dop2->setActive(false);
    trailer2->setActive(true);
    // Must change along with the three objects above, since it alone decides which way the next
    // press goes.
    OnTrailer2_Bool = false;
    Log::info("vehicles", "acti");
  } else {
    dop1->setActive(true);
    dop2->setActive(true);
    trailer2->setActive(false);
    OnTrailer2_Bool = true;
    Log::info("vehicles", "kapatti");
  }
}

// Showing the icon needs the truck's engine and otherwise does nothing, without a hint; hiding it
// works at any time.
void ONOFFTruckCrane::OnImageOnTraile() {
  if (OnImageOnTraile2) {
    if (startTruck_Bool) return;
    trailer2Image->setEnabled(true);
    iconFrame->setEnabled(true);
    OnImageOnTraile2 = false;
  } else {
    trailer2Image->setEnabled(false);
    iconFrame->setEnabled(false);
    OnImageOnTraile2 = true;
  }
}

// Each step tests its own key and returns if it was not pressed, so several keys pressed in one
// frame all take effect.
void ONOFFTruckCrane::onFrame() {
  cameraKey();
  headlightKey();
  indicatorKey();
  powerKey();
}

void ONOFFTruckCrane::cameraKey() {
  // Handled before the swap key, so if both are pressed in one frame the swap starts from the
  // camera this has just chosen.
  if (world().input().pressed(hookCameraKey)) kameraKanca();
  if (!world().input().pressed(keyControllerScript->cameraCraneA_B)) return;
  // The swap key goes round from orbit to cabin to hook and back to orbit. The orbit view can be
  // left this way only while the truck's engine is off; with it running, no branch matches and the
  // press does nothing. Returning to orbit has no such condition.
  if (onCameraCabine_Bool && onBlockTruck_Bool) {
    cameraCranTruck->setEnabled(false);
    camCabine->setEnabled(true);
    onCameraCabine_Bool = false;
  } else if (!onCameraCabine_Bool && !onCameraHook_ && camHook) {
    showCamera(camHook.get());
  } else if (!onCameraCabine_Bool) {
    showCamera(cameraCranTruck.get());
  }
}

void ONOFFTruckCrane::kameraKanca() {
  if (!camHook) return;
  // From the cabin this goes to the hook camera, but from the hook it goes to the orbit camera,
  // not back to the cabin.
  showCamera(onCameraHook_ ? cameraCranTruck.get() : camHook.get());
}

// Sets all three cameras and both flags from one argument, so they cannot disagree. The argument
// must be one of the three cameras, otherwise all of them end up disabled.
void ONOFFTruckCrane::showCamera(Camera* shown) {
  cameraCranTruck->setEnabled(shown == cameraCranTruck.get());
  camCabine->setEnabled(shown == camCabine.get());
  if (Camera* hookView = camHook.get()) hookView->setEnabled(shown == hookView);
  onCameraCabine_Bool = shown == cameraCranTruck.get();
  // Testing camHook first keeps the flag false in a scene without a hook camera.
  onCameraHook_ = camHook && shown == camHook.get();
}

void ONOFFTruckCrane::headlightKey() {
  if (!world().input().pressed(keyControllerScript->headlinghts)) return;
  if (keyHeadlights_Bool) {
    HeadlightsON();
    keyHeadlights_Bool = false;
  } else {
    HeadlightsOFF();
    keyHeadlights_Bool = true;
  }
}

void ONOFFTruckCrane::indicatorKey() {
  if (!world().input().pressed(keyControllerScript->turning)) return;
  // Starting needs a running engine, but stopping does not, so the indicators can still be
  // switched off after the engine has stopped.
  if (keyTurnIndicator_Bool && turnIndicatorIE_Start_Bool) {
    startRoutine("TurnIndicatorIE", TurnIndicatorIE());
    AudioSource& audio = cameraAudio();
    // The tick is set as the source's clip, and stop() in the other branch ends it.
    audio.clip = turnIndicatorSound;
    audio.play();
    keyTurnIndicator_Bool = false;
  } else if (!keyTurnIndicator_Bool) {
    // The routine is stopped first so that no later phase relights the lamps. They are then
    // switched off by hand, since the routine may have been stopped in its lit phase.
    stopRoutine("TurnIndicatorIE");
    turnIndicatorImage->color = kDim;
    cameraAudio().stop();
    enableLamps(turnIndicatorTruck, false);
    enableLamps(turnIndicatorCrane, false);
    keyTurnIndicator_Bool = true;
  }
}

// The engine is tested before the hook, so if both conditions fail the player is told about the
// engine. Both tests come before the choice of direction and so apply to switching off as well.
void ONOFFTruckCrane::powerKey() {
  if (!world().input().pressed(keyControllerScript->onOffCrane)) return;
  if (startCrane_Bool) {
    HintLine::show(world(), "crane", "Start the crane truck's engine first");
    return;
  }
  // The crane has to report the hook as stowed for the key to act.
  if (!checkOoOffCraneTruck) {
    HintLine::show(world(), "crane",
                   "Stow the hook (" + std::string(keyName(keyControllerScript->onOffHook)) + ") before switching crane power");
    return;
  }
  if (keyOnCrane_Bool)
    vincaktif();
  else
    vinckapali();
}

// Lights only the vehicle whose engine runs, and the icon only together with it. With no engine
// running, nothing is lit.
void ONOFFTruckCrane::HeadlightsON() {
  if (startEngineIE_Sound_Truck) {
    enableHeadlights(headlights_Truck, true);
    setEmission(materialTruck, true);
    headlightsImage->color = kLit;
  }
  if (startEngineIE_Sound_Crane) {
    enableHeadlights(headlights_Crane, true);
    setEmission(materialCrane, true);
    headlightsImage->color = kLit;
  }
}

// Switches off both vehicles without asking which one runs, so lamps lit before an engine was
// stopped go out too.
void ONOFFTruckCrane::HeadlightsOFF() {
  enableHeadlights(headlights_Truck, false);
  enableHeadlights(headlights_Crane, false);
  setEmission(materialTruck, false);
  setEmission(materialCrane, false);
  headlightsImage->color = kDim;
}

// Has no end of its own and runs until indicatorKey stops it by name, so the name must match in
// both calls. Changing the lamps before waiting makes the first press act at once, and two phases
// of 0.35 s make a blink of 0.7 s.
Routine ONOFFTruckCrane::TurnIndicatorIE() {
  while (true) {
    TurnIndicatorIEOn();
    co_await WaitSeconds{kBlinkPhase};
  }
}

// Each call does one phase and flips the flag for the next. The lit phase chooses lamps by running
// engine, but the dark phase clears both vehicles, so a lamp does not stay lit when its engine
// stops between two phases.
void ONOFFTruckCrane::TurnIndicatorIEOn() {
  if (turnIndicatorIE_Bool) {
    turnIndicatorImage->color = kDim;
    if (startEngineIE_Sound_Truck) enableLamps(turnIndicatorTruck, true);
    if (startEngineIE_Sound_Crane) enableLamps(turnIndicatorCrane, true);
    turnIndicatorIE_Bool = false;
  } else {
    turnIndicatorImage->color = kLit;
    enableLamps(turnIndicatorTruck, false);
    enableLamps(turnIndicatorCrane, false);
    turnIndicatorIE_Bool = true;
  }
}

}  // namespace ly
