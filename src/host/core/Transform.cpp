/*
 * Keeps each node's pose relative to its parent and works out world poses by walking up the parent
 * chain. World-space setters turn their argument into local values and end in the three local
 * setters, which mark the node as touched so the world can log the move. Nothing derived is
 * cached, so a moved parent shows in its children at the next read.
 */
#include "host/core/Transform.h"

#include <algorithm>
#include <string>

#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace ly {

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  touch();
}

void Transform::setLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  touch();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  touch();
}

// Recurses to the root, then applies scale, rotation and offset on the way back. With an unrotated
// parent at x 10 scaled by 2, local x 1 gives 10 + 2 * 1 = 12.
void Transform::worldPose(Vec3& position, Quat& rotation, Vec3& scale) const {
  if (!parent_) {
    position = localPosition_;
    rotation = localRotation_;
    scale = localScale_;
    return;
  }
  Vec3 pp, ps;
  Quat pr;
  parent_->worldPose(pp, pr, ps);
  position = pp + pr * (ps * localPosition_);
  rotation = pr * localRotation_;
  scale = ps * localScale_;
}

Vec3 Transform::position() const {
  Vec3 p, s;
  Quat r;
  worldPose(p, r, s);
  return p;
}

Quat Transform::rotation() const {
  Quat r = localRotation_;
  for (Transform* t = parent_; t; t = t->parent_) r = t->localRotation_ * r;
  return r;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

Mat4 Transform::localToWorld() const {
  Vec3 p, s;
  Quat r;
  worldPose(p, r, s);
  Mat4 m = glm::mat4_cast(r);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(p, 1.f);
  return m;
}

namespace {
// A zero scale has no inverse, so that axis yields 0 instead of infinity or NaN.
Vec3 safeDivide(Vec3 v, Vec3 s) {
  auto d = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
}  // namespace

void Transform::setPosition(Vec3 p) {
  if (!parent_) {
    setLocalPosition(p);
    return;
  }
  // Undoes worldPose in reverse order: offset, rotation, then scale.
  Vec3 pp, ps;
  Quat pr;
  parent_->worldPose(pp, pr, ps);
  setLocalPosition(safeDivide(glm::inverse(pr) * (p - pp), ps));
}

void Transform::setRotation(Quat q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  // Self multiplies on the right, turning about the node's own axes; World multiplies the world
  // rotation on the left.
  Quat delta = angleAxis(degrees, axis);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * delta);
  else
    setRotation(delta * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat delta = angleAxis(degrees, axis);
  setPosition(point + delta * (position() - point));
  setRotation(delta * rotation());
}

void Transform::translate(Vec3 offset, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::lookAt(Vec3 target, Vec3 upHint) {
  Vec3 dir = target - position();
  // A target at the node's own position gives no direction, so the rotation stays as it was.
  if (glm::length(dir) < 1e-9f) return;
  setRotation(lookRotation(dir, upHint));
}

Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 p, s;
  Quat r;
  worldPose(p, r, s);
  return p + r * (s * local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 p, s;
  Quat r;
  worldPose(p, r, s);
  return safeDivide(glm::inverse(r) * (world - p), s);
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  // Refusing itself and its own descendants keeps the tree free of cycles, which would make the
  // walks up the parents endless.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
  Vec3 p, s;
  Quat r;
  // Must be read before parent_ changes, since it depends on the old chain.
  if (keepWorldPose) worldPose(p, r, s);
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    setPosition(p);
    setRotation(r);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
    setLocalScale(safeDivide(s, ps));
  }
  // Needed even when the local pose is kept, because the world pose may now differ.
  touch();
  owner_->world().structureChanged();
  owner_->refreshActiveInHierarchy();
}

// Takes the first child matching each name and doesn't back up to try a namesake. An empty path
// returns this node.
Transform* Transform::find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* c : node->children_)
      if (c->gameObject().name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    node = next;
  }
  return const_cast<Transform*>(node);
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (Transform* t = parent_; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

std::string Transform::path() const {
  std::string p = owner_->name();
  for (Transform* t = parent_; t; t = t->parent_) p = t->gameObject().name() + "/" + p;
  return p;
}

void Transform::noteMoved() {
  World& world = owner_->world();
  if (!world.logsMoves()) return;
  // Set so touch() skips further calls until takeMoveLog clears it, which keeps one entry per
  // node.
  inMoveLog_ = true;
  world.logMove(owner_->nodeRef());
}

// With unchanged parents, equal sums mean no move: stamps 3 and 5 give 8, and moving either gives
// 9.
uint64_t Transform::hierarchyStamp() const {
  uint64_t sum = 0;
  for (const Transform* t = this; t; t = t->parent_) sum += t->stamp_;
  return sum;
}

}  // namespace ly
