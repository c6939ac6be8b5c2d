#pragma once
// The electrics of the crane scene's two vehicles: starting and stopping each engine (only one
// runs at a time), crane power that hands the crane truck from driving to crane work, the swap
// between the orbit and the cabin camera, the headlights and the turn indicators.
#include "host/audio/AudioClip.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"
#include "host/core/GameObject.h"
#include "host/render/Material.h"

namespace ly {

class AudioSource;
class Camera;
class CameraOrbitCar;
class CarControllerCrane;
class CarControllerTruck;
class CraneController;
class Image;
class InfoPanelCrane;
class KeyController;
class Light;
class Trailer;

class ONOFFTruckCrane : public Component {
 public:
  static void describe(TypeBuilder<ONOFFTruckCrane>& t);

  void onFrame() override;

  // On-screen buttons.
  void StartTruck();
  void StartCrane();
  // Button (and the hook camera key): the hook camera, or from it back to the orbit camera.
  void kameraKanca();
  void vincaktif();
  void vinckapali();

  void HeadlightsON();
  void HeadlightsOFF();
  void TurnIndicatorIEOn();
  void CheckONHook();
  // On-screen buttons: swap the semi-trailer set-up for the second trailer body and back; show or
  // hide the trailer icon.
  void OnTrailer2();
  void OnImageOnTraile();
  bool craneEngineRunning() const { return !startCrane_Bool; }
  bool truckEngineRunning() const { return !startTruck_Bool; }
  bool headlightsOn() const { return !keyHeadlights_Bool; }
  bool indicatorsOn() const { return !keyTurnIndicator_Bool; }
  Routine StartEngineIE();
  Routine TurnIndicatorIE();

  Ref<KeyController> keyControllerScript;
  Clip startEngine;
  Clip stopEngine;

 private:
  bool startEngineIE_Bool = true;  // the start routine still has to play its sounds

 public:
  Ref<Camera> cameraCranTruck;  // orbit camera; its audio source plays the start, stop and tick sounds
  Ref<Camera> camCabine;
  // Optional: the hook camera. With it the swap runs orbit, cabin, hook and back to the orbit, and
  // its own key and button go straight to it (and back to the orbit).
  Ref<Camera> camHook;
  KeyCode hookCameraKey = KeyCode::None;
  Ref<CameraOrbitCar> cameraOrbitCarScript;
  MaterialPtr materialTruck;
  List<Ref<Light>> headlights_Truck;
  List<Ref<Light>> turnIndicatorTruck;
  Ref<CarControllerTruck> carControllerTruck;
  Ref<AudioSource> sound_Truck;

 private:
  bool startEngineIE_Sound_Truck = false;  // the truck engine runs

 public:
  bool startTruck_Bool = true;  // the truck engine is off

 private:
  bool onBlockTruck_Bool = true;  // the truck engine is off, so the crane truck may start

 public:
  Ref<GameObject> com1;  // its box collider is active only while the truck engine runs
  Ref<GameObject> dop1;  // dop1 and dop2: the truck's semi-trailer set-up
  Ref<GameObject> dop2;
  Ref<GameObject> trailer2;  // the second trailer body

 private:
  bool OnTrailer2_Bool = true;  // the second trailer body is not in use

 public:
  Ref<Trailer> trailerTruck;  // the semi-trailer's coupling
  Ref<Image> trailer2Image;
  Ref<Image> iconFrame;

 private:
  bool OnImageOnTraile2 = true;  // the trailer icon is hidden

 public:
  MaterialPtr materialCrane;
  List<Ref<Light>> headlights_Crane;
  List<Ref<Light>> turnIndicatorCrane;
  Ref<CarControllerCrane> carControllerCrane;
  Ref<AudioSource> sound_Crane;

 private:
  bool startEngineIE_Sound_Crane = false;  // the crane-truck engine runs
  bool startCrane_Bool = true;             // the crane-truck engine is off
  bool onBlockCrane_Bool = true;           // the crane-truck engine is off, so the truck may start
  bool keyOnCrane_Bool = true;             // the power key's next press switches crane power on

 public:
  Ref<CraneController> craneControllerScript;

 private:
  bool onCameraCabine_Bool = true;  // the orbit camera is the one rendering
  bool onCameraHook_ = false;       // the hook camera is the one rendering

 public:
  bool checkOoOffCraneTruck = true;  // the hook is stowed; written every frame by the crane
  Ref<Image> headlightsImage;
  Ref<Image> turnIndicatorImage;

 private:
  bool keyHeadlights_Bool = true;     // the headlight key's next press switches the lights on
  bool keyTurnIndicator_Bool = true;  // the indicator key's next press starts the blinking

 public:
  Clip turnIndicatorSound;

 private:
  bool turnIndicatorIE_Bool = true;         // the next blink phase is the lit one
  bool turnIndicatorIE_Start_Bool = false;  // an engine runs, so blinking may start

 public:
  Ref<CraneController> craneController;
  Ref<InfoPanelCrane> InfoPanelCraneScript;

 private:
  AudioSource& cameraAudio() const;
  void setCom1Collider(bool enabled);
  void cameraKey();
  void showCamera(Camera* shown);
  void headlightKey();
  void indicatorKey();
  void powerKey();
};

}  // namespace ly
