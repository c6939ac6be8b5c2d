/*
 * Holds one node of the scene together with the components it owns, and answers lookups over them.
 * Components enter through adoptComponent, whichever addComponent is used, so attaching and
 * registering happen in one place. Lookups skip components already marked destroyed, and the child
 * search follows the Transform tree. The template bodies come after the include of Component.h,
 * because dynamic_cast needs the complete type.
 */
#pragma once
// A scene object: a name, one tag, an active flag, a node and its components.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "host/core/Ref.h"
#include "host/core/Transform.h"

namespace ly {

class Component;
class World;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Ref<GameObject> ref() { return {slot_, generation_, this}; }
  // Shares the object's slot and generation, so a node handle goes missing together with the
  // object's own handle.
  Ref<Transform> nodeRef() { return {slot_, generation_, &transform_}; }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(const std::string& t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  // False when this object or any parent is inactive.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool destroyed() const { return destroyPending_; }

  template <class T>
  T& addComponent();
  // Adds a component of a registered type by name; nullptr when the type is unknown.
  Component* addComponent(const std::string& typeName);
  // Takes ownership; c must not be null, since it is dereferenced at once.
  void adoptComponent(std::unique_ptr<Component> c);

  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  Component* getComponent(const std::string& typeName) const;
  // Unlike the lookups, this list still holds components marked destroyed until removeComponent
  // erases them.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Host internals.
  void refreshActiveInHierarchy();
  // Only sets the flag. Handles stay valid until the destructor frees the slot.
  void markDestroyed() { destroyPending_ = true; }
  void removeComponent(Component* c);

 private:
  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  // Built from *this before the members below it are initialised, so its constructor must not rely
  // on them.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace ly

#include "host/core/Component.h"

namespace ly {

template <class T>
T& GameObject::addComponent() {
  auto c = std::make_unique<T>();
  T& ref = *c;
  adoptComponent(std::move(c));
  return ref;
}

template <class T>
T* GameObject::getComponent() const {
  // dynamic_cast also accepts classes derived from T; the earliest added match wins.
  for (auto& c : components_)
    if (!c->destroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->destroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  // An inactive object ends the search of its whole branch, since nothing below it can be active
  // in the hierarchy. Otherwise the object itself is tried first, then each child's subtree in
  // order, depth first.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

}  // namespace ly
