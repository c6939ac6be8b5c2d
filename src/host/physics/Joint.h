#pragma once
// The base of the joints: ties the body on this object to `connectedBody`. Without a connected
// body a joint holds nothing.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/physics/RigidBody.h"

namespace ly {

class PhysicsWorld;
namespace physics_detail {
struct JointRecord;
}

class Joint : public Component {
 public:
  Ref<RigidBody> connectedBody;
  Vec3 anchor{0.f};             // on this object, local
  Vec3 connectedAnchor{0.f};    // on the connected body's object, local
  // The connected anchor is placed where the anchor is whenever the joint is made or connected.
  bool autoConfigureConnectedAnchor = true;

  void setConnectedBody(Ref<RigidBody> body);
  void clearConnectedBody() { setConnectedBody({}); }
  // The body on this object.
  RigidBody* body() const;
  // The force the joint put on this object's body over the last physics step, world, newtons; the
  // connected body took the opposite (a rope's pull on what it hangs from). Zero while it holds
  // nothing.
  Vec3 reactionForce() const;

  void onActiveChanged(bool active) override;
  void onDestroy() override;

 protected:
  template <class C>
  static void describeCommon(TypeBuilder<C>& t) {
    // The members live on this base, so the field type is named for the derived builder.
    t.template field<Ref<RigidBody>>("connectedBody", &C::connectedBody)
            .about("the other body; none holds to the world")
        .template field<Vec3>("anchor", &C::anchor).about("anchor on this object, local", "m")
        .template field<Vec3>("connectedAnchor", &C::connectedAnchor)
            .about("anchor on the connected body's object, local", "m")
        .template field<bool>("autoConfigureConnectedAnchor", &C::autoConfigureConnectedAnchor)
            .about("place the connected anchor where the anchor is now");
  }

 private:
  friend class PhysicsWorld;
  physics_detail::JointRecord* record_ = nullptr;
};

}  // namespace ly
