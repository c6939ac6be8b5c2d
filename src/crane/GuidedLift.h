#pragma once
// The first lift in free mode, talked through one step at a time: start the crane truck's engine,
// switch crane power on, lower the outrigger jacks, let the hook out, tie a load, lift it and set it
// down again. Each step's line names its keys and buttons and moves on when the player has done it.
// It is shown once: finishing or skipping it is kept in the saved preferences.
#include <string>

#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/core/GameObject.h"
#include "host/input/Keys.h"

namespace ly {

class CraneController;
class KeyController;
class ONOFFTruckCrane;
class Props;
class Text;

class GuidedLift : public Component {
 public:
  static void describe(TypeBuilder<GuidedLift>& t);

  Ref<KeyController> keyControllerScript;
  Ref<ONOFFTruckCrane> power;
  Ref<CraneController> crane;
  List<Ref<Props>> cargo;             // the loads the lift may be made with
  List<Ref<Transform>> outriggerJacks;
  float jackDrop = 0.3f;              // m each jack must be lowered, local
  float liftHeight = 0.5f;            // m a tied load must rise to count as lifted
  Ref<Text> text;                     // the step's line
  Ref<GameObject> panel;              // shown while the guide runs
  float doneSeconds = 4.f;            // how long the closing line stays, real seconds
  KeyCode skipKey = KeyCode::None;    // ends the guide, as the Skip button does

  void onFirstFrame() override;
  void onFrame() override;
  // Button: ends the guide for good.
  void Skip();

  int step() const { return step_; }

 private:
  enum Step { Engine, Power, Jacks, Hook, Tie, Lift, SetDown, Done };
  bool stepDone();
  std::string line() const;
  void show();
  void finish();
  Props* tiedLoad() const;

  int step_ = Engine;
  float liftedFrom_ = 0.f;  // m, the tied load's height when it was tied
  float doneLeft_ = 0.f;    // s the closing line still shows
};

}  // namespace ly
