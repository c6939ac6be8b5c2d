#include "crane/ONOFFTruckCrane.h"

#include "cameras/CameraOrbitCar.h"
#include "crane/CraneController.h"
#include "crane/InfoPanelCrane.h"
#include "crane/KeyController.h"
#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/ui/Image.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerTruck.h"

namespace ly {

namespace {
const Color kLit{255, 255, 255, 255};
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
  lights[0]->setEnabled(enabled);
  lights[1]->setEnabled(enabled);
}

void setEmission(const MaterialPtr& material, bool on) {
  if (!material) throw MissingReference("material is not set");
  if (on)
    material->enableKeyword(kEmissionKeyword);
  else
    material->disableKeyword(kEmissionKeyword);
}
}  // namespace

void ONOFFTruckCrane::describe(TypeBuilder<ONOFFTruckCrane>& t) {
  using C = ONOFFTruckCrane;
  t.field("keyControllerScript", &C::keyControllerScript)
      .field("startEngine", &C::startEngine)
      .field("stopEngine", &C::stopEngine)
      .field("startEngineIE_Bool", &C::startEngineIE_Bool)
      .field("cameraCranTruck", &C::cameraCranTruck)
      .field("camCabine", &C::camCabine)
      .field("cameraOrbitCarScript", &C::cameraOrbitCarScript)
      .field("materialTruck", &C::materialTruck)
      .field("headlights_Truck", &C::headlights_Truck)
      .field("turnIndicatorTruck", &C::turnIndicatorTruck)
      .field("carControllerTruck", &C::carControllerTruck)
      .field("sound_Truck", &C::sound_Truck)
      .field("startEngineIE_Sound_Truck", &C::startEngineIE_Sound_Truck)
      .field("startTruck_Bool", &C::startTruck_Bool)
      .field("onBlockTruck_Bool", &C::onBlockTruck_Bool)
      .field("com1", &C::com1)
      .field("materialCrane", &C::materialCrane)
      .field("headlights_Crane", &C::headlights_Crane)
      .field("turnIndicatorCrane", &C::turnIndicatorCrane)
      .field("carControllerCrane", &C::carControllerCrane)
      .field("sound_Crane", &C::sound_Crane)
      .field("startEngineIE_Sound_Crane", &C::startEngineIE_Sound_Crane)
      .field("startCrane_Bool", &C::startCrane_Bool)
      .field("onBlockCrane_Bool", &C::onBlockCrane_Bool)
      .field("keyOnCrane_Bool", &C::keyOnCrane_Bool)
      .field("craneControllerScript", &C::craneControllerScript)
      .field("onCameraCabine_Bool", &C::onCameraCabine_Bool)
      .field("checkOoOffCraneTruck", &C::checkOoOffCraneTruck)
      .field("headlightsImage", &C::headlightsImage)
      .field("turnIndicatorImage", &C::turnIndicatorImage)
      .field("keyHeadlights_Bool", &C::keyHeadlights_Bool)
      .field("keyTurnIndicator_Bool", &C::keyTurnIndicator_Bool)
      .field("turnIndicatorSound", &C::turnIndicatorSound)
      .field("turnIndicatorIE_Bool", &C::turnIndicatorIE_Bool)
      .field("turnIndicatorIE_Start_Bool", &C::turnIndicatorIE_Start_Bool)
      .field("craneController", &C::craneController)
      .field("InfoPanelCraneScript", &C::InfoPanelCraneScript)
      .handler("StartTruck", &C::StartTruck)
      .handler("StartCrane", &C::StartCrane)
      .handler("vincaktif", &C::vincaktif)
      .handler("vinckapali", &C::vinckapali);
}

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

void ONOFFTruckCrane::StartTruck() {
  if (startTruck_Bool && onBlockCrane_Bool) {
    startRoutine("StartEngineIE", StartEngineIE());
    startEngineIE_Sound_Truck = true;
    onBlockTruck_Bool = false;
    carControllerTruck->setEnabled(true);
    setCom1Collider(true);
    carControllerTruck->keyHorn_Bool = true;
    startTruck_Bool = false;
    cameraOrbitCarScript->cameraCraneTruck = true;
    turnIndicatorIE_Start_Bool = true;
  } else if (!startTruck_Bool) {
    carControllerTruck->setEnabled(false);
    startEngineIE_Sound_Truck = false;
    startEngineIE_Bool = true;
    setCom1Collider(false);
    sound_Truck->stop();
    cameraAudio().playOneShot(stopEngine, 1.f);
    onBlockTruck_Bool = true;
    carControllerTruck->keyHorn_Bool = false;
    startTruck_Bool = true;
    turnIndicatorIE_Start_Bool = false;
  }
}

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
    craneController->onOffCrane_Bool = false;
    InfoPanelCraneScript->PanelCrane();
    InfoPanelCraneScript->IconPanelCrane();
    startCrane_Bool = true;
  }
}

void ONOFFTruckCrane::CheckONHook() {
  if (!craneControllerScript->onHook_Bool) craneControllerScript->onOffCrane_Bool = true;
}

Routine ONOFFTruckCrane::StartEngineIE() {
  if (!startEngineIE_Bool) co_return;
  cameraAudio().playOneShot(startEngine, 1.f);
  co_await WaitSeconds{kRunningSoundDelay};
  if (startEngineIE_Sound_Truck) sound_Truck->play();
  if (startEngineIE_Sound_Crane) sound_Crane->play();
  startEngineIE_Bool = false;
}

void ONOFFTruckCrane::vincaktif() {
  craneControllerScript->onOffCrane_Bool = true;
  carControllerCrane->blockCarController = false;
  carControllerCrane->minPitch = kCraneWorkIdlePitch;
  craneController->onOffCrane_Bool = true;
  InfoPanelCraneScript->StartCraneText();
  keyOnCrane_Bool = false;
}

void ONOFFTruckCrane::vinckapali() {
  craneControllerScript->onOffCrane_Bool = false;
  carControllerCrane->blockCarController = true;
  carControllerCrane->minPitch = kDrivingIdlePitch;
  craneController->onOffCrane_Bool = false;
  InfoPanelCraneScript->StartCraneText();
  keyOnCrane_Bool = true;
}

void ONOFFTruckCrane::onFrame() {
  cameraKey();
  headlightKey();
  indicatorKey();
  powerKey();
}

void ONOFFTruckCrane::cameraKey() {
  if (!world().input().pressed(keyControllerScript->cameraCraneA_B)) return;
  if (onCameraCabine_Bool && onBlockTruck_Bool) {
    cameraCranTruck->setEnabled(false);
    camCabine->setEnabled(true);
    onCameraCabine_Bool = false;
  } else if (!onCameraCabine_Bool) {
    cameraCranTruck->setEnabled(true);
    camCabine->setEnabled(false);
    onCameraCabine_Bool = true;
  }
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
  if (keyTurnIndicator_Bool && turnIndicatorIE_Start_Bool) {
    startRoutine("TurnIndicatorIE", TurnIndicatorIE());
    AudioSource& audio = cameraAudio();
    audio.clip = turnIndicatorSound;
    audio.play();
    keyTurnIndicator_Bool = false;
  } else if (!keyTurnIndicator_Bool) {
    stopRoutine("TurnIndicatorIE");
    turnIndicatorImage->color = kDim;
    cameraAudio().stop();
    enableLamps(turnIndicatorTruck, false);
    enableLamps(turnIndicatorCrane, false);
    keyTurnIndicator_Bool = true;
  }
}

void ONOFFTruckCrane::powerKey() {
  if (!world().input().pressed(keyControllerScript->onOffCrane)) return;
  if (startCrane_Bool || !checkOoOffCraneTruck) return;
  if (keyOnCrane_Bool)
    vincaktif();
  else
    vinckapali();
}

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

void ONOFFTruckCrane::HeadlightsOFF() {
  enableHeadlights(headlights_Truck, false);
  enableHeadlights(headlights_Crane, false);
  setEmission(materialTruck, false);
  setEmission(materialCrane, false);
  headlightsImage->color = kDim;
}

Routine ONOFFTruckCrane::TurnIndicatorIE() {
  while (true) {
    TurnIndicatorIEOn();
    co_await WaitSeconds{kBlinkPhase};
  }
}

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
