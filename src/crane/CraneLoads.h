#pragma once
// What the crane's work puts on the crane truck's body. The rope hangs from a boom-tip body the
// boom carries, so its pull would otherwise stop there: each physics step the rope's pull on the
// boom tip is put on the truck's body at the tip, and the weights of the boom and the turret's
// counterweight act where they are now. The truck's mass already holds the superstructure as it
// stands at the start (stowed), so those two weights act as the shift from there: driving and a
// stowed crane feel no change, and a heavy load far out over a side lifts the wheels on the
// other side unless the outriggers carry it.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/core/GameObject.h"
#include "host/physics/RigidBody.h"

namespace ly {

class CraneLoads : public Component {
 public:
  Ref<RigidBody> truckBody;   // the crane truck's body, which stands on the wheels and the jacks
  Ref<GameObject> hook;       // the hook block; its rope joint, while it has one, pulls the boom tip
  Ref<Transform> boomTip;     // where the rope hangs from the boom
  Ref<Transform> boomRoot;    // the boom's pivot; the boom's weight acts halfway to the tip
  float boomMass = 0.f;       // kg
  Ref<Transform> counterweight;
  float counterweightMass = 0.f;  // kg

  static void describe(TypeBuilder<CraneLoads>& t);

  void onFirstFrame() override;
  void onPhysicsStep() override;

  // The rope's pull on the boom tip, world, N; zero while the hook is stowed or the rope is slack.
  // The boom tip holds the rope rigidly, so every shake of the truck jerks the load; the pull is
  // the rope's own force evened out over half a second, straight down and never more than twice
  // the weight of what hangs on it, so those jerks do not feed back into the truck.
  Vec3 ropePull() const { return {0.f, -pull_, 0.f}; }
  static constexpr float kPullSettleSeconds = 0.5f;
  static constexpr float kMostPullPerWeight = 2.f;

 private:
  float pull_ = 0.f;  // N
  Vec3 boomMiddle() const;
  // Where the boom's and the counterweight's weights stood at the start, in the truck body's axes.
  Vec3 boomRest_{0.f};
  Vec3 counterweightRest_{0.f};
  bool rested_ = false;
};

}  // namespace ly
