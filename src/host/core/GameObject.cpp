/*
 * Ties a scene object's lifetime to a slot in the shared handle table and keeps its cached active
 * state in step with its parents. Construction takes the slot and destruction gives it back, at
 * which point handles to the object go missing. A change of the active flag notifies the world,
 * then recomputes the cached state down the tree.
 */
#include "host/core/GameObject.h"

#include <algorithm>

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {
  slot_ = detail::allocateSlot(this, &generation_);
}

GameObject::~GameObject() {
  // Components die while the slot is still held, so handles to this object still resolve in their
  // destructors.
  components_.clear();
  detail::freeSlot(slot_);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->structureChanged();
  refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
  Transform* p = transform_.parent();
  // Uses the parent's cached flag, so a parent must be updated before its children, as the
  // recursion below does.
  activeInHierarchy_ = activeSelf_ && (!p || p->gameObject().activeInHierarchy());
  for (size_t i = 0; i < components_.size(); ++i) world_->componentActiveMaybeChanged(*components_[i]);
  for (size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->gameObject().refreshActiveInHierarchy();
}

Component* GameObject::addComponent(const std::string& typeName) {
  const TypeInfo* t = Registry::instance().find(typeName);
  if (!t) return nullptr;
  auto c = t->create();
  Component* raw = c.get();
  adoptComponent(std::move(c));
  return raw;
}

void GameObject::adoptComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // typeid of the reference gives the runtime class, which the base pointer alone would not; an
  // unregistered class passes a null TypeInfo.
  ref.attach(*this, Registry::instance().find(std::type_index(typeid(ref))));
  components_.push_back(std::move(c));
  world_->registerComponent(ref);
}

Component* GameObject::getComponent(const std::string& typeName) const {
  for (auto& c : components_)
    if (!c->destroyed() && c->typeName() == typeName) return c.get();
  return nullptr;
}

void GameObject::removeComponent(Component* c) {
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                    components_.end());
}

}  // namespace ly
