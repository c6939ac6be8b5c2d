// Triggers: overlaps collected after a step and delivered as enter, stay and leave.
#include <algorithm>

#include "host/physics/PhysicsImpl.h"

namespace ly {

using namespace physics_detail;

// Compares the sorted pairs kept from the last step with those touching now. Kept pairs are worked
// through even when no trigger remains, so that their leave events still go out.
void PhysicsWorld::Impl::deliverTriggers() {
  if (!anyTriggers && pairs.empty()) return;
  std::vector<TriggerPair> now;
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (!((o0->getUserIndex() | o1->getUserIndex()) & kTriggerObject)) continue;
    // The broad phase pairs boxes around shapes; only a contact the narrow phase found counts.
    int touching = -1;
    for (int p = 0; p < m->getNumContacts() && touching < 0; ++p)
      if (m->getContactPoint(p).getDistance() <= 0.f) touching = p;
    if (touching < 0) continue;
    const btManifoldPoint& point = m->getContactPoint(touching);
    Collider* c0 = colliderOf(o0, point.m_index0);
    Collider* c1 = colliderOf(o1, point.m_index1);
    if (!c0 || !c1 || !c0->record_ || !c1->record_) continue;
    // At least one object is a trigger here, so if the first is not, the second is; the swap puts
    // the trigger in c0.
    if (!(o0->getUserIndex() & kTriggerObject)) std::swap(c0, c1);
    // Two triggers meet once, in a fixed order.
    if (c1->isTrigger && c1->record_->order < c0->record_->order) std::swap(c0, c1);
    now.push_back({c0->refAs<Collider>(), c1->refAs<Collider>(), c0->record_->order, c1->record_->order});
  }
  auto less = [](const TriggerPair& a, const TriggerPair& b) {
    return a.triggerOrder != b.triggerOrder ? a.triggerOrder < b.triggerOrder : a.otherOrder < b.otherOrder;
  };
  auto same = [](const TriggerPair& a, const TriggerPair& b) {
    return a.triggerOrder == b.triggerOrder && a.otherOrder == b.otherOrder;
  };
  std::sort(now.begin(), now.end(), less);
  // unique drops only neighbouring duplicates, so the sort must come first. The merge below relies
  // on the same order.
  now.erase(std::unique(now.begin(), now.end(), same), now.end());

  std::vector<std::pair<TriggerPair, int>> events;  // 0 enter, 1 stay, 2 leave
  size_t i = 0, k = 0;
  // Walks both sorted lists together. With 1-4 and 2-5 kept and 2-5 and 3-6 found now, 1-4 leaves,
  // 2-5 stays and 3-6 enters.
  while (i < pairs.size() || k < now.size()) {
    if (k == now.size() || (i < pairs.size() && less(pairs[i], now[k]))) {
      events.push_back({pairs[i++], 2});
    } else if (i == pairs.size() || less(now[k], pairs[i])) {
      events.push_back({now[k++], 0});
    } else {
      events.push_back({now[k++], 1});
      ++i;
    }
  }
  // Stored before any hook runs: a hook may lead to leaveAllPairsOf, which must find the current
  // pairs. The events are copies and are not disturbed by that.
  pairs = std::move(now);
  for (auto& [pair, kind] : events) deliver(pair, kind);
}

// Tells both sides, the trigger's object first. The references are resolved at the moment of
// sending, so a collider destroyed since the pair was recorded ends the delivery quietly.
void PhysicsWorld::Impl::deliver(const TriggerPair& pair, int kind) {
  auto send = [&](const Ref<Collider>& at, const Ref<Collider>& other) {
    Collider* target = at.get();
    Collider* with = other.get();
    if (!target || !with) return;
    GameObject& object = target->gameObject();
    if (!object.activeInHierarchy() || object.destroyed()) return;
    // Hooks may add or remove components; walk a copy, and skip what went away.
    std::vector<Ref<Component>> listeners;
    for (auto& c : object.components())
      if (c->created && !c->destroyed()) listeners.push_back(c->refAs<Component>());
    for (auto& ref : listeners) {
      Component* c = ref.get();
      // Looked up again for each listener, since the hook before it may have destroyed the other
      // collider.
      Collider* otherNow = other.get();
      if (!c || c->destroyed() || !otherNow) continue;
      const char* hook = kind == 0 ? "trigger enter" : kind == 1 ? "trigger stay" : "trigger leave";
      world.guarded(*c, hook, [&] {
        if (kind == 0) c->onTriggerEnter(*otherNow);
        else if (kind == 1) c->onTriggerStay(*otherNow);
        else c->onTriggerLeave(*otherNow);
      });
    }
  };
  send(pair.trigger, pair.other);
  send(pair.other, pair.trigger);
}

// Ends the collider's pairs at once instead of after the next step. They are erased from the kept
// list, so deliverTriggers does not send a second leave for them.
void PhysicsWorld::Impl::leaveAllPairsOf(Collider& c) {
  if (!c.record_) return;
  const uint64_t order = c.record_->order;
  std::vector<TriggerPair> leaving;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->triggerOrder == order || it->otherOrder == order) {
      leaving.push_back(*it);
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  // Delivered after the loop, because a hook that changes the pairs would invalidate its iterator.
  for (auto& p : leaving) deliver(p, 2);
}

}  // namespace ly
