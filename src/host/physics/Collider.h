#pragma once
// The base of every collider. A solid collider belongs to the nearest body at or above its object
// (static when there is none); a trigger reports what overlaps it instead of touching it.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/physics/CollisionLayers.h"
#include "host/physics/PhysicsSetting.h"

namespace ly {

class PhysicsWorld;
class RigidBody;
namespace physics_detail {
struct ColliderRecord;
}

// What a collider looks like in its object's local space, before the node's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Cylinder, Plane };
  Kind kind = Kind::Box;
  Vec3 halfExtents{0.5f};  // box
  float radius = 0.5f;     // sphere, capsule, cylinder
  float height = 2.f;      // capsule and cylinder, end to end
  int direction = 1;       // capsule and cylinder axis: 0 X, 1 Y, 2 Z
};

class Collider : public Component {
 public:
  PhysicsSetting<Vec3> center = Vec3(0.f);  // local, before scale
  PhysicsSetting<bool> isTrigger = false;
  PhysicsSetting<float> friction = 0.6f;     // two surfaces meet with the geometric mean of theirs
  PhysicsSetting<float> bounciness = 0.f;    // 0 to 1, combined the same way
  // The layer it is on and the layers it meets, when it stands on its own (a trigger, or a solid
  // without a body); a solid of a body takes its body's.
  PhysicsSetting<CollisionLayer> layer;
  PhysicsSetting<CollisionMask> mask;

  virtual ColliderShape shape() const = 0;

  // The body this collider moves with, or nullptr for a static one.
  RigidBody* attachedRigidBody() const;

  void onActiveChanged(bool active) override;
  void onDestroy() override;

 protected:
  template <class C>
  static void describeCommon(TypeBuilder<C>& t) {
    // The members live on this base, so the field type is named for the derived builder.
    t.template field<PhysicsSetting<Vec3>>("center", &C::center).about("centre of the shape, local", "m")
        .template field<PhysicsSetting<bool>>("isTrigger", &C::isTrigger)
            .about("a trigger volume: reports visitors, stops nothing")
        .template field<PhysicsSetting<float>>("friction", &C::friction).about("surface friction").range(0, 10)
        .template field<PhysicsSetting<float>>("bounciness", &C::bounciness).about("restitution").range(0, 1)
        .template field<PhysicsSetting<CollisionLayer>>("layer", &C::layer)
            .about("collision layer when it stands alone (a trigger or a solid without a body)")
        .template field<PhysicsSetting<CollisionMask>>("mask", &C::mask)
            .about("the layers it meets when it stands alone (\"Everything\" by default)");
  }

 private:
  friend class PhysicsWorld;
  physics_detail::ColliderRecord* record_ = nullptr;
};

}  // namespace ly
