#pragma once
// A scene node: local pose relative to its parent, world pose derived.
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/core/Math.h"

namespace ly {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  // Local Euler angles, each read back in [0, 360).
  Vec3 localEuler() const { return quatToEuler(localRotation_); }
  void setLocalEuler(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 euler() const { return quatToEuler(rotation()); }
  void setEuler(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }
  // World scale, ignoring any shear from rotated parents.
  Vec3 lossyScale() const;
  // World pose in one walk up the parents.
  void worldPose(Vec3& position, Quat& rotation, Vec3& scale) const;
  Mat4 localToWorld() const;

  Vec3 up() const { return rotation() * kUp; }
  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }

  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void translate(Vec3 offset, Space space = Space::Self);
  void lookAt(Vec3 target, Vec3 upHint = kUp);

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  Transform* parent() const { return parent_; }
  // keepWorldPose keeps the world pose; otherwise the local pose is kept.
  void setParent(Transform* parent, bool keepWorldPose = true);
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by "a/b/c" path of names; nullptr when absent.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;
  // "Root/Child/Grandchild".
  std::string path() const;

  // Grows whenever this node or any parent is moved from code; physics uses it to see that a
  // body's pose was set by the game.
  uint64_t hierarchyStamp() const;
  uint64_t localStamp() const { return stamp_; }

 private:
  friend class World;
  void touch() {
    ++stamp_;
    if (!inMoveLog_) noteMoved();
  }
  void noteMoved();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
  uint64_t stamp_ = 0;
  bool inMoveLog_ = false;  // listed in the world's log of moved nodes
};

}  // namespace ly
