#pragma once
// The truck crane's superstructure: slewing turret, luffing boom, four telescoping sections, the
// hoist rope, the four outriggers and the hook's cables. On-screen hold buttons set flags that the
// frame step acts on; bound keys act while crane power is on (and, for the crane motions, while
// the hook is out). Every motion pulls the crane truck's engine pitch up and moves the HUD along.
#include <string>

#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/core/GameObject.h"
#include "host/input/Keys.h"
#include "host/physics/RigidBody.h"
#include "host/render/Polyline.h"

namespace ly {

class AudioSource;
class KeyController;
class InfoPanelCrane;
class CarControllerCrane;
class HookCrane;
class LoadMomentIndicator;
class ONOFFTruckCrane;
enum class CraneMotion;

class CraneController : public Component {
 public:
  Ref<KeyController> keyControllerScript;
  Ref<ONOFFTruckCrane> oNOFFTruckCraneScripr;  // told every frame whether the hook is stowed
  Ref<InfoPanelCrane> InfoPanelCraneScript;
  Ref<CarControllerCrane> carControllerCraneScript;
  Ref<Transform> rotationCrane;
  float speedRotationCrane = 0.f;  // degrees per second
  float panelRotation = 0.f;       // signed seconds of slewing, right positive
  Ref<Transform> arrow0;
  float minValueArrow0 = 0.f;  // degrees of local X, in [0, 360)
  float maxValueArrow0 = 0.f;
  float speedArrow0 = 0.f;  // degrees per second

 private:
  Vec3 myRotationArrow0{0.f};

 public:
  Ref<Transform> pisA;
  Ref<Transform> pisB;
  List<Ref<Transform>> arrowFor;
  Vec3 forArrow_0{0.f}, backArrow_0{0.f};
  Vec3 forArrow_1{0.f}, backArrow_1{0.f};
  Vec3 forArrow_2{0.f}, backArrow_2{0.f};
  Vec3 forArrow_3{0.f}, backArrow_3{0.f};
  float speedArrowFor = 0.f;  // local units per second, every section alike

 private:
  bool arrowFor_Bool = true;  // true: sections travel toward their extended positions

 public:
  bool onHook_Bool = true;  // the hook sits stowed on its rest point
  Ref<RigidBody> arrowToHook;  // the boom-tip body the rope joint hangs from
  Ref<GameObject> dopCable;
  Ref<GameObject> hook;
  Ref<Transform> onHookPoint;
  float limitHook = 0.f;  // rope payout in metres: the hook joint's linear limit

 private:
  bool stopHook = true;  // limitHook is not negative, so hauling in may go on

 public:
  float speedHoock = 0.f;  // metres per second
  Ref<HookCrane> hookCraneScript;

 private:
  bool startArrow_Bool = false;  // the hook is out, so the crane keys work

 public:
  Ref<Transform> rackFL;
  Vec3 uPRackFL{0.f}, downRackFL{0.f};

 private:
  bool rackFL_Bool = true;

 public:
  Ref<Transform> rackFR;
  Vec3 uPRackFR{0.f}, downRackFR{0.f};

 private:
  bool rackFR_Bool = true;

 public:
  Ref<Transform> rackBL;
  Vec3 uPRackBL{0.f}, downRackBL{0.f};

 private:
  bool rackBL_Bool = true;

 public:
  Ref<Transform> rackBR;
  Vec3 uPRackBR{0.f}, downRackBR{0.f};

 private:
  bool rackBR_Bool = true;

 public:
  Ref<Transform> supportFL;
  Vec3 forSupportFL{0.f}, backSupportFL{0.f};

 private:
  bool supportFL_Bool = true;

 public:
  Ref<Transform> supportFR;
  Vec3 forSupportFR{0.f}, backSupportFR{0.f};

 private:
  bool supportFR_Bool = true;

 public:
  Ref<Transform> supportBL;
  Vec3 forSupportBL{0.f}, backSupportBL{0.f};

 private:
  bool supportBL_Bool = true;

 public:
  Ref<Transform> supportBR;
  Vec3 forSupportBR{0.f}, backSupportBR{0.f};

 private:
  bool supportBR_Bool = true;

 public:
  float speedRack = 0.f;     // local units per second
  float speedSupport = 0.f;  // local units per second
  bool onOffCrane_Bool = false;  // crane power, switched by the power component
  Ref<Polyline> cableArrow1;
  Ref<Polyline> cableHook1, cableHook2, cableHook3, cableHook4;
  Ref<Transform> pointCable_1A, pointCable_2A;
  Ref<Transform> pointHook1A, pointHook2A, pointHook1B, pointHook2B;
  Ref<Transform> pointHook1C, pointHook2C, pointHook1D, pointHook2D;

 private:
  bool kolindir = false, kolkaldir = false, kabinsag = false, kabinsol = false;
  bool halatindir = false, halatkaldir = false, koluzat = false, kolkisalt = false;
  bool ayaklarac = false, ayaklarkapat = false, ayakgenislet = false, ayakdaralt = false;

 public:
  static void describe(TypeBuilder<CraneController>& t);

  // The sounds of the work, each optional: the hydraulics loop while any crane or outrigger
  // motion runs, its pitch rising with the number of motions at once; the winch while the rope
  // moves. Their sources' clips and loop flags come from the scene.
  Ref<AudioSource> hydraulicSound;
  Ref<AudioSource> winchSound;
  // Optional: the load moment indicator, whose limiter may stop a motion that would overload.
  Ref<LoadMomentIndicator> loadMomentIndicatorScript;

  void onFirstFrame() override;
  void onFrame() override;
  void onLateFrame() override;

  // Hold buttons: press sets the flag, release clears it. A held motion runs under the same gates
  // as its key (crane power on and, for all but the outriggers, the hook out); a press that
  // cannot move anything says why.
  void kabinsagac() {
    kabinsag = true;
    sayWhyNot(true);
  }
  void kabinsagacdur() { kabinsag = false; }
  void kabinsolac() {
    kabinsol = true;
    sayWhyNot(true);
  }
  void kabinsolacdur() { kabinsol = false; }
  void kolukaldir() {
    kolkaldir = true;
    sayWhyNot(true);
  }
  void kolkaldirdur() { kolkaldir = false; }
  void koluindir() {
    kolindir = true;
    sayWhyNot(true);
  }
  void kolindirdur() { kolindir = false; }
  void koluzatac() {
    koluzat = true;
    sayWhyNot(true);
  }
  void koluzaltdur() { koluzat = false; }
  void kolkisaltac() {
    kolkisalt = true;
    sayWhyNot(true);
  }
  void kolkisaltdur() { kolkisalt = false; }
  void halatindirac() {
    halatindir = true;
    sayWhyNot(true);
  }
  void halatindiracdur() { halatindir = false; }
  void halatkaldirac() {
    halatkaldir = true;
    sayWhyNot(true);
  }
  void halatkaldiracdur() { halatkaldir = false; }
  void ayaklariactir() {
    ayaklarac = true;
    sayWhyNot(false);
  }
  void ayaklaractirdur() { ayaklarac = false; }
  void ayaklarikapattir() {
    ayaklarkapat = true;
    sayWhyNot(false);
  }
  void ayaklarkapattirdur() { ayaklarkapat = false; }
  void ayakgenisac() {
    ayakgenislet = true;
    sayWhyNot(false);
  }
  void ayakgenisacdur() { ayakgenislet = false; }
  void ayakdaraltkapat() {
    ayakdaralt = true;
    sayWhyNot(false);
  }
  void ayakdaraltkapatdur() { ayakdaralt = false; }

  // Crane motions, one frame's worth each.
  void kabinsagcalistir();
  void kabinsolcalistir();
  void kolsistemkaldir();
  void kolsistemindir();
  void kolsistemuzat();
  void kolsistemkisalt();
  void halatsistemindir();
  void halatsistemkaldir();
  void Arron0UP();
  void Arron0DOWN();
  void ArrowFor();
  void SoundPitchCraneON();

  // Outriggers: all four together, or one part at a time.
  void ayaksistemac();
  void ayaksistemkapat();
  void ayaksistemgenislet();
  void ayaksistemdaralt();
  void RackFL();
  void RackFR();
  void RackBL();
  void RackBR();
  void SupportFL();
  void SupportFR();
  void SupportBL();
  void SupportBR();

  // The hook: released onto its rope joint under the boom tip, or stowed on its rest point.
  // OnOffHook moves the hook by onHook_Bool and changes no flag. The buttons do what the hook key
  // does, with its gates: hokac lets the hook out with crane power on, hokkapat stows it with the
  // HUD at its home reading; either way the crane keys follow.
  void OnOffHook();
  void hokac();
  void hokkapat();

  // Why a crane motion cannot run now (the crane truck's engine, crane power, and for all but the
  // outriggers the hook), or empty when it can.
  std::string refusal(bool needsHookOut) const;

  // The hook's share of the frame step.
  void CheckIsKin();
  void ArrowCableLine();
  void HookCableLine1();
  void HookCableLine2();
  void HookCableLine3();
  void HookCableLine4();
  void OnOffHookKey();

 private:
  void runHolds();
  void workSounds();
  bool limited(CraneMotion motion);
  int motionsThisFrame_ = 0;
  bool ropeMovedThisFrame_ = false;
  void releaseHook();
  void stowHook();
  void sayWhyNot(bool needsHookOut);
  // The key went down this frame with its chord held, or the chord with the key held.
  bool started(KeyCode key, KeyCode chord) const;
  void craneKeys();
  void outriggerKeys();
  bool held(KeyCode key) const;
  // One part's key group: the chord with the first key sends it toward its first position, the
  // chord with the second key toward its second; the first pair wins.
  void outriggerKeyGroup(KeyCode towardFirst, KeyCode towardSecond, KeyCode chord, bool& direction,
                         void (CraneController::*step)());
  void slide(Ref<Transform>& part, Vec3 first, Vec3 second, bool towardFirst, float speed);
  void openRack(bool& direction, void (CraneController::*step)(), bool open);
};

}  // namespace ly
