#pragma once
// A cargo piece the crane can lift: while the hook is inside its trigger volume the tie icon and
// button show, and the cargo key or the button ties it rigidly to the hook; while tied a four-sling
// harness is drawn from the hook to its corners. Tying rigs it as a slinger would: the hook comes
// upright over the middle of the four corners, its sling point `slingRise` above them, so the load
// hangs level under it. That can lift the hook out of the trigger volume: tied, it still counts as
// over the load, so the key lets the load go, and once let go it is out. A stowed hook resting over
// the load is not offered it: tied to that, the load would hang off the truck. A hook that already
// carries another load is not offered this one either (its Tie button stays hidden, and the key that
// lets the other load go does not tie this one in the same press): it shows only what it can do.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/core/GameObject.h"
#include "host/render/Material.h"

namespace ly {

class Image;
class KeyController;
class RigidBody;

class Props : public Component {
 public:
  static void describe(TypeBuilder<Props>& t);

  void onFrame() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerLeave(Collider& other) override;

  // On-screen buttons: tie to the hook, release from it.
  void bagla();
  void kes();
  void LineHook();
  void LineHookOf();

  Ref<KeyController> keyControllerScript;
  Ref<Image> imageHook;
  bool cargoCapture_Bool = true;  // the cargo is free

 private:
  bool onKey = false;  // the hook is inside the trigger volume
  bool hookLeftWhileTied_ = false;  // the tied hook sits out of the volume, on its slings
  bool offerWithheld_ = false;      // the hook is inside but carries another load: no Tie offered
  int64_t tiedFrame_ = -1;          // the frame this load was tied in
  int64_t releasedFrame_ = -1;      // the frame this load was let go in

 public:
  Ref<RigidBody> hookCraneR;
  Ref<GameObject> pointHook;  // carries the sling line while tied
  Ref<Transform> pointHookCargo;
  Ref<Transform> pointCargo1;
  Ref<Transform> pointCargo2;
  Ref<Transform> pointCargo3;
  Ref<Transform> pointCargo4;

 private:
  bool lineHook_Bool = false;  // tied: the slings are drawn

 public:
  MaterialPtr matLineRen;
  Ref<GameObject> butonac;  // the on-screen tie button
  float slingRise = 0.7f;   // m, from the middle of the corners up to the hook's sling point

 private:
  // Brings the hook upright over the load's corners, so the load hangs level from it.
  void rigHookOverLoad();
  bool hookCarriesOtherLoad() const;
  void offerTie(bool offered);
  void hookArrived();
  void hookGone();
};

}  // namespace ly
